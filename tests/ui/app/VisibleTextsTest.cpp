// SPDX-License-Identifier: GPL-3.0-or-later
// Every text a player can read in both windows, in one table, and every one
// of them whole on the screen.
#include "../UiTestSupport.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/Credits.h"
#include "ui/options/NamedColours.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>

#include <span>

namespace {

// Checks the captions, labels, hints and shortcuts of the main and options windows against tables
// of expected strings, and checks that the captions have room on the screen. Each table row names
// a window, an object and which of its strings to read; compareTexts finds the object, textOf
// reads the string, and the two are compared exactly. captionsFit measures shown windows with
// their own font metrics instead of using the tables. The language belongs to the one application
// object that the tests share, so it has to be set before a test builds its windows and put back
// to Russian afterwards.
enum class Window { Main, Options };

// Splits a picker's entries in captionsFit: those with a lower index must fit in the closed
// picker, the later ones need only a whole hint. This relies on the pickers listing the named
// colours first.
const int kNamedColours = static_cast<int>(kvarnis::ui::namedColours().size());
// An object can appear once per kind: N1 has a Text row for its caption and a Shortcut row for
// Ctrl+N.
enum class What { Text, Title, Hint, Shortcut };

// The window is part of the key because object names repeat between the two: Label1 is the
// end-of-game question in the main window and the ordinary cross's caption in the options window.
struct VisibleText {
    Window window;
    const char* object; // the object's name
    What what;
    const char* text; // UTF-8, exactly as shown
};

// One-letter names keep each table row on one line; C stands for a title, H for a hint and K for a
// shortcut.
constexpr Window M = Window::Main;
constexpr Window O = Window::Options;
constexpr What T = What::Text;
constexpr What C = What::Title;
constexpr What H = What::Hint;
constexpr What K = What::Shortcut;

// clang-format off
const VisibleText kTexts[] = {
    // The main window
    {M, "Form1",     C, "Кварнис."},
    {M, "GB1",       C, " Статистика игры "},
    {M, "Label2",    T, "Компьютер = "},
    {M, "LabCom",    T, "0"},
    {M, "Label3",    T, "Игрок = "},
    {M, "labPl",     T, "0"},
    {M, "Label4",    T, "Матчей ="},
    {M, "LabMat",    T, "0"},
    {M, "PBT1",      H, "Индикатор раздумий компьютера"},
    {M, "Label1",    T, "Игра закончилась.\nНачать заново?"},
    {M, "SBNY",      H, "Начать новую игру"},
    {M, "SBNN",      H, "Нажмешь и пожалеешь..."},
    {M, "DEBAG",     C, " DEBAGER "},
    {M, "Label5",    T, "_"},
    {M, "Label6",    T, "_"},
    {M, "Label7",    T, "_"},
    {M, "Label8",    T, "_"},
    {M, "GB2",       C, " Параметры игры "},
    {M, "Label9",    T, "Поле ="},
    {M, "LabSyze",   T, "15x15"},
    {M, "Label10",   T, "Время игры ="},
    {M, "MGame",     C, "Игра"},
    {M, "N1",        T, "Новая игра"},
    {M, "N1",        K, "Ctrl+N"},
    {M, "N2",        T, "Загрузить игру"},
    {M, "N2",        K, "Ctrl+O"},
    {M, "N3",        T, "Сохранить игру           "},
    {M, "N3",        K, "Ctrl+S"},
    {M, "N5",        T, "Выход"},
    {M, "N5",        K, ""},
    {M, "MOptions",  C, "Настройки"},
    {M, "N11",       T, "Настройки I"},
    {M, "N12",       T, "Настройки II"},
    {M, "MHelp",     C, "Помощь"},
    {M, "N9",        T, "Правила игры"},
    {M, "N8",        T, "Об авторе..."},
    // The options window
    {O, "FOpt",      C, "Настройки"},
    {O, "TabSheet1", C, "Настройки I"},
    {O, "TabSheet2", C, "Настройки II"},
    {O, "TabSheet3", C, "Загрузка и Сохранение"},
    {O, "TabSheet4", C, "Правила игры"},
    {O, "TabSheet5", C, "Об авторе"},
    {O, "GroupBox2", C, " Количество клеток по вертикали и горизонтали: "},
    {O, "ESize",     H, "Размер квадратного игрового поля."},
    {O, "SBPR",      H, "Принять размер"},
    {O, "Label4",    T, "Внимание! При добавлении клеток данные исчезают."},
    {O, "Label5",    T, "Также не следует забывать, что при увеличении количества клеток затрудняется "},
    {O, "Label6",    T, "контроль за игровой областью и компьютер дольше соображает."},
    {O, "GBAI",      C, " Интеллект "},
    {O, "PAI",       T, "Компетентный. Знает все приемы."},
    {O, "BSALL",     T, "Сохранить параметры настройки"},
    {O, "Button1",   T, "Ok"},
    {O, "GroupBox1", C, " Шрифтец "},
    {O, "Label21",   T, "Тут можно поменять параметры шрифта"},
    {O, "Label1",    T, "Обычный крестик"},
    {O, "Label22",   T, "Обычный нолик"},
    {O, "Label23",   T, "Вычеркнутый крестик"},
    {O, "Label24",   T, "Вычеркнутый нолик"},
    {O, "Button3",   T, "Ok"},
    {O, "Button2",   T, "Отмена"},
    {O, "Label2",    T, "Внимание! При загрузке ранее сохраненной игры поле очищается."},
    {O, "ButtonLoad", T, "Загрузка"},
    {O, "ButtonSave", T, "Сохранение"},
    {O, "Label3",    T, "Имя последнего файла с которым работали:"},
    {O, "ENAME",     T, " > "},
    {O, "BOK",       T, "Ok"},
    {O, "BNO",       T, "Отмена"},
    {O, "Label7",    T, "Немного описания:"},
    {O, "Label8",    T, "Распространенная игра кварнис (х5)."},
    {O, "Label9",    T, "Некоторые правила:"},
    {O, "Label10",   T, "На игровом поле нужно ткнуть мышкой чтобы поставить x ( типа крестик )."},
    {O, "Label11",   T, "Компутер думает и ставит \"о\". Общая задача - составить ряд из минимум"},
    {O, "Label12",   T, "пяти \"своих\" букв. В этом случае ряд \"вычеркивается\" и его элементы в дальнейшей"},
    {O, "Label15",   T, "игре участия не принимают. Победит тот у кого рядов будет больше."},
    {O, "Label16",   T, "Сознательно нарушаемые правила и особенности AI:"},
    {O, "Label17",   T, "Один раз из четырех поддается (в среднем)."},
    {O, "Label18",   T, "Не замечает пересечения с закрытыми областями (только по диагонали)."},
    {O, "Label19",   T, "Хреново играет по \"границам\" (особенно снизу и справа)."},
    {O, "Button4",   T, "Ok"},
    {O, "Label13",   T, "Кварнис"},
    {O, "Label14",   T, "ver. 1.5"},
    {O, "Button5",   T, "Ok"},
};

// The main window in English: the same texts, translated.
const VisibleText kEnglishTexts[] = {
    {M, "Form1",     C, "Kvarnis."},
    {M, "GB1",       C, " Game statistics "},
    {M, "Label2",    T, "Computer = "},
    {M, "LabCom",    T, "0"},
    {M, "Label3",    T, "Player = "},
    {M, "labPl",     T, "0"},
    {M, "Label4",    T, "Matches ="},
    {M, "LabMat",    T, "0"},
    {M, "PBT1",      H, "How far the computer's thinking is"},
    {M, "Label1",    T, "The game is over.\nStart again?"},
    {M, "SBNY",      H, "Start a new game"},
    {M, "SBNN",      H, "Press it and you'll be sorry..."},
    {M, "GB2",       C, " Game parameters "},
    {M, "Label9",    T, "Board ="},
    {M, "LabSyze",   T, "15x15"},
    {M, "Label10",   T, "Game time ="},
    {M, "MGame",     C, "Game"},
    {M, "N1",        T, "New game"},
    {M, "N1",        K, "Ctrl+N"},
    {M, "N2",        T, "Load game"},
    {M, "N2",        K, "Ctrl+O"},
    {M, "N3",        T, "Save game           "},
    {M, "N3",        K, "Ctrl+S"},
    {M, "N5",        T, "Exit"},
    {M, "actionUndo", T, "Undo move"},
    {M, "actionRedo", T, "Redo move"},
    {M, "actionHint", T, "Hint"},
    {M, "MOptions",  C, "Settings"},
    {M, "N11",       T, "Settings I"},
    {M, "N12",       T, "Settings II"},
    {M, "actionMarkComputerMove", T, "Mark the computer's move"},
    {M, "actionResumeMatch", T, "Resume an interrupted match"},
    {M, "actionSound", T, "Sound"},
    {M, "actionFitBoard", T, "Fit board to window"},
    {M, "MTheme",    C, "Theme"},
    {M, "actionThemeClassic", T, "Classic"},
    {M, "actionThemeStones", T, "Stones on a board"},
    {M, "actionThemeContrast", T, "High contrast"},
    {M, "MLanguage", C, "Language"},
    {M, "actionLanguageRussian", T, "Русский"},
    {M, "actionLanguageEnglish", T, "English"},
    {M, "actionLanguageDesktop", T, "As the desktop"},
    {M, "MHelp",     C, "Help"},
    {M, "N9",        T, "Rules of the game"},
    {M, "N8",        T, "About the author..."},
    {M, "actionStatistics", T, "Statistics"},
    {M, "actionHandbook", T, "Handbook"},
    {M, "actionHandbook", K, "F1"},
    {M, "actionQuit", K, "Ctrl+Q"},
    // A few of the options window's, the rules among them.
    {O, "FOpt",      C, "Settings"},
    {O, "TabSheet4", C, "Rules of the game"},
    {O, "PAI",       T, "Competent. Knows every trick."},
    {O, "Label8",    T, "The well-known game of kvarnis (x5)."},
    {O, "Label13",   T, "Kvarnis"},
    {O, "Label14",   T, "ver. 1.5"},
};

// The credits lines the program has always had: number from 1, x, dy, text.
const struct { int line; int x; int dy; const char* text; } kCredits[] = {
    {1, 170, 0, "Кварнис. ver 1.5"},
    {2, 10, 14, "Распространенная среди двоечников игра."},
    {4, 10, 42, "За возможные лаги-баги просьба не матюкать."},
    {5, 10, 72, "Активное участие в создании и тестировании программы принимали:"},
    {6, 30, 86, "* Собственно сам автор - идея, интерфейс, интеллект."},
    {7, 30, 100, "* Группа двоечников школы №3 - дельные советы по улучшению интеллекта."},
    {8, 30, 114, "* Родной институт - предоставление свободного рабочего времени."},
    {9, 30, 128, "* Хорошая громкая музыка - подогревание энтузиазма."},
    {11, 10, 158, "Внешние бетта-тестеры (идеи и советы):"},
};
// clang-format on

// The program speaks a language while it lives; Russian again afterwards.
class SpeakingFor {
  public:
    // Create this before the windows under test, so that they are built with the language already
    // chosen.
    explicit SpeakingFor(const QString& language) { app()->useLanguage(language); }
    // Runs also when a failed check returns early from the test, so the next test still starts in
    // Russian. It sets Russian whatever was spoken before, so these guards do not nest.
    ~SpeakingFor() { app()->useLanguage(QStringLiteral("ru")); }
    // A copy would switch the program back to Russian when it died, while the first guard was
    // still in use.
    SpeakingFor(const SpeakingFor&) = delete;
    SpeakingFor& operator=(const SpeakingFor&) = delete;

  private:
    // The cast is unchecked: the running application object must really be a KvarnisApplication.
    static KvarnisApplication* app() {
        return static_cast<KvarnisApplication*>(QCoreApplication::instance());
    }
};

// Tries the types from the special to the general. Where nothing can be read it returns a marker
// in angle brackets, which matches no table row, so the comparison fails and shows why. A null
// object fails every cast and ends as "<not a widget>".
QString textOf(QObject* object, What what, const QTabWidget* tabs) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        // toString() gives the portable form by default, so "Ctrl+N" is expected in both
        // languages. An action without a shortcut gives an empty string, which is what the N5
        // shortcut row asks for.
        return what == What::Shortcut ? action->shortcut().toString() : action->text();
    }
    // A menu is a widget too, so it has to be caught before the widget branch, where a Title row
    // would read its window title instead.
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        return menu->title();
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return QStringLiteral("<not a widget>");
    }
    // Every widget can have a tooltip, so this needs no look at the widget's type.
    if (what == What::Hint) {
        return widget->toolTip();
    }
    if (what == What::Title) {
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            return box->title();
        }
        // A page's caption is held by the tab widget, not by the page. indexOf gives -1 for a
        // widget that is not a page, so other titles, those of the main window included, go on to
        // the window title.
        if (tabs != nullptr && tabs->indexOf(widget) >= 0) {
            return tabs->tabText(tabs->indexOf(widget));
        }
        return widget->windowTitle();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    return QStringLiteral("<no text>");
}

// The widest line of a text in a font.
int widthOf(const QString& text, const QFontMetrics& metrics) {
    int width = 0;
    // Lines are measured one by one because a label draws them below each other: for "The game is
    // over.\nStart again?" only the wider half counts, not the sum. An empty text gives 0.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    return width;
}

} // namespace

// Qt Test runs every private slot as a test of its own, so the two shared helpers stand in the
// plain private section.
class VisibleTextsTest : public QObject {
    Q_OBJECT

  private:
    void compareTexts(std::span<const VisibleText> texts) {
        // New windows for each table, so the rows see starting values such as the scores of "0"
        // and the "15x15" board.
        KvarnisWindows w;
        for (const VisibleText& row : texts) {
            QWidget* window = row.window == Window::Main ? static_cast<QWidget*>(&w.form)
                                                         : static_cast<QWidget*>(&w.options);
            const QString name = QString::fromLatin1(row.object);
            // Form1 and FOpt are the windows themselves, so the window's own name is tried before
            // the search inside it.
            QObject* object =
                window->objectName() == name ? window : widget<QObject>(*window, name);
            // The tab widget always comes from the options window; for a main window row it simply
            // contains no match.
            QCOMPARE(textOf(object, row.what, widget<QTabWidget>(w.options, "Pap")),
                     QString::fromUtf8(row.text));
        }
        // The table is recognised by its address. The credits below are fixed in Russian, so the
        // English table stops here.
        if (texts.data() != kTexts) {
            return;
        }
        const auto lines = kvarnis::ui::creditsLines();
        // Checked before any indexing: a shorter list ends the test here instead of being read
        // past its end. Only nine of the 18 lines are fixed by kCredits.
        QCOMPARE(lines.size(), std::size_t{18});
        for (const auto& fixed : kCredits) {
            const kvarnis::ui::CreditsLine& line = lines[static_cast<std::size_t>(fixed.line - 1)];
            QCOMPARE(line.x, fixed.x);
            QCOMPARE(line.dy, fixed.dy);
            QCOMPARE(QString::fromUtf8(line.text), QString::fromUtf8(fixed.text));
            // As the scroller draws it.
            QCOMPARE(kvarnis::ui::creditsText(static_cast<std::size_t>(fixed.line - 1)),
                     QString::fromUtf8(fixed.text));
        }
    }

    // Whatever faces stand in for the Windows ones, no caption runs out of
    // its place, and no colour name is cut short; in English too.
    void captionsFit() {
        KvarnisWindows w;
        // Both windows are opened before measuring, since Qt may settle the sizes of widgets only
        // when they are shown.
        w.form.show();
        w.options.openOnTab(OptionsTab::Size);
        for (QWidget* window :
             {static_cast<QWidget*>(&w.form), static_cast<QWidget*>(&w.options)}) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                // Empty labels and those that show a picture have no caption to measure.
                if (label->text().isEmpty() || label->pixmap().isNull() == false) {
                    continue;
                }
                const int needed = widthOf(label->text(), label->fontMetrics());
                QVERIFY2(label->width() >= needed, qPrintable(label->objectName()));
                // Both rectangles are in the parent's coordinates and can be compared directly. A
                // label at x 10 and 100 wide ends at 109, which fits a parent whose contents end
                // at 119.
                const QRect room = label->parentWidget()->contentsRect();
                QVERIFY2(label->geometry().right() <= room.right(),
                         qPrintable(label->objectName() + QStringLiteral(" leaves its parent")));
            }
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                // A button without a caption has nothing that could be cut off.
                if (button->text().isEmpty()) {
                    continue;
                }
                // Asks for 8 pixels beyond the text: a caption 92 wide needs a button of at least
                // 100.
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <=
                             button->width(),
                         qPrintable(button->objectName()));
            }
            for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
                // The title is measured with the spaces around it, as in " Game statistics ", and
                // 16 pixels are added: 84 of text need a box of 100.
                QVERIFY2(box->fontMetrics().horizontalAdvance(box->title()) + 16 <= box->width(),
                         qPrintable(box->objectName()));
            }
        }
        // A closed picker shows the whole name of every named colour; every
        // name, the desktop's long ones too, stands whole in its hint.
        for (auto* picker : w.options.findChildren<kvarnis::ui::ColourPicker*>()) {
            for (int i = 0; i < picker->count(); ++i) {
                // Each entry is selected in turn because the hint is expected to follow the
                // current choice.
                picker->setCurrentIndex(i);
                const QString name = picker->itemText(i);
                QCOMPARE(picker->toolTip(), name);
                if (i < kNamedColours) {
                    QVERIFY2(picker->nameFits(name),
                             qPrintable(picker->objectName() + ": " + name));
                }
            }
        }
    }

  private slots:
    // Sets no language itself, so it depends on the program speaking Russian when it runs.
    void everyTextAsItStands() { compareTexts(kTexts); }

    void everyTextInEnglish() {
        // The guard needs a name: an unnamed temporary would end with this statement, and the
        // windows would be built in Russian again.
        const SpeakingFor english(QStringLiteral("en"));
        compareTexts(kEnglishTexts);
        // The credits are drawn in the language too, the version kept.
        QCOMPARE(kvarnis::ui::creditsText(0), QStringLiteral("Kvarnis. ver 1.5"));
        QCOMPARE(kvarnis::ui::creditsText(16), QStringLiteral("The Kvarnis team"));
    }

    void everyCaptionFits() { captionsFit(); }
    void everyCaptionFitsInEnglish() {
        const SpeakingFor english(QStringLiteral("en"));
        captionsFit();
    }
};

// The application object made for this test must be a KvarnisApplication, or SpeakingFor's cast is
// invalid.
KVARNIS_UI_TEST_MAIN(VisibleTextsTest)
#include "VisibleTextsTest.moc"
