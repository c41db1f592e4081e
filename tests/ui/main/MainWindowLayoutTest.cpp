// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's components, captions, menu, fonts and icons.
#include "../UiTestSupport.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Icons.h"
#include "ui/main/BoardView.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

#include <optional>
#include <utility>

// The main window with what it needs, without the options window, started
// from the settings' built-in values as the program starts it.
struct MainWindowAlone {
    // The members, the form among them, are already built when this body runs. The program folder
    // is located before start() so that the form starts with settings that know it.
    MainWindowAlone() {
        settings.locateProgramFolder();
        form.start();
    }
    // Members are built in the order of declaration and destroyed in reverse. The form holds
    // references to the other two, so it has to stay last.
    AppSettings settings;
    GameSession session;
    MainWindow form{session, settings};
};

// What a component shows of itself: a label's text, a group box's title, or
// else its hint.
QString shownText(const QWidget& component) {
    // qobject_cast gives null for any other type, so the checks fall through from label to group
    // box to hint. A label is judged by its text even if it also has a hint.
    if (const auto* label = qobject_cast<const QLabel*>(&component)) {
        return label->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&component)) {
        return box->title();
    }
    return component.toolTip();
}

// Each test that needs a window builds its own MainWindowAlone, so scores, fonts and sizes changed
// in one test do not reach another.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void windowFrame() {
        MainWindowAlone alone;
        MainWindow& form = alone.form;
        form.show();
        // The frame belongs to the window manager, so its size is known only once the window is on
        // screen. Before that the frame could measure zero.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Кварнис."));
        // The limit is of the whole window, frame included.
        const QSize frame = form.frameGeometry().size() - form.size();
        // Qt's minimum size leaves the frame out, so it is added back. With a frame of 8 by 30 the
        // minimum size itself would be 125 by 370.
        QCOMPARE(form.minimumSize() + frame, QSize(133, 400));
        // The design's client area, stretched only as far as the minimum height asks.
        QCOMPARE(form.centralWidget()->width(), 574);
        // The design's client area is 347 high. With a menu bar of 22 and a frame of 30 that makes
        // 399, so the minimum of 400 decides; with a menu bar of 25 it makes 402 and the design
        // decides.
        QCOMPARE(form.frameGeometry().height(),
                 std::max(400, 347 + form.menuBar()->height() + frame.height()));
    }

    // One table drives the whole check: each row names a component, and the loop compares only the
    // properties that the row gives.
    void components() {
        MainWindowAlone alone;
        MainWindow& form = alone.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The height is read from the window because it depends on the menu bar and the frame. The
        // width is fixed at 574, split into 448 for the board's side and 126 for the right panel.
        const int height = form.centralWidget()->height();
        // A null string, which is different from an empty one: null means the text is not
        // compared, while an empty string would demand that the component shows nothing.
        const QString none;
        // Place in the parent and size, the text as shownText gives it, and
        // whether it shows; what is absent, invalid or null is not checked.
        const struct {
            const char* name;
            // Relative to the parent, not to the window. The score values have no fixed place
            // here; the loop after this one checks them against their captions.
            std::optional<QPoint> at;
            // A default QSize() is -1 by -1 and so invalid, which marks the size as not checked.
            // Labels use it because their size follows the font.
            QSize size;
            QString text;
            // Whether the component would show once the window does; rows with false are built
            // with the window but stay hidden at the start.
            bool visible;
        } expected[] = {
            {"Posn", QPoint(0, 0), QSize(574 - 126, height), none, true},
            {"StringGrid1", std::nullopt, QSize(), none, true},
            {"Pright", QPoint(574 - 126, 0), QSize(126, height), none, true},
            {"GB1", QPoint(8, 8), QSize(113, 81), QStringLiteral(" Статистика игры "), true},
            {"Label2", QPoint(8, 24), QSize(), QStringLiteral("Компьютер = "), true},
            {"LabCom", std::nullopt, QSize(), QStringLiteral("0"), true},
            {"Label3", QPoint(8, 40), QSize(), QStringLiteral("Игрок = "), true},
            {"labPl", std::nullopt, QSize(), QStringLiteral("0"), true},
            {"Label4", QPoint(8, 56), QSize(), QStringLiteral("Матчей ="), true},
            {"LabMat", std::nullopt, QSize(), QStringLiteral("0"), true},
            {"Panel1", QPoint(8, 96), QSize(113, 22), none, true},
            {"PBT1", QPoint(4, 6), QSize(105, 10), QStringLiteral("Индикатор раздумий компьютера"),
             true},
            {"PanelNew", QPoint(6, 128), QSize(115, 81), none, false},
            {"Label1", QPoint(8, 8), QSize(), QStringLiteral("Игра закончилась.\nНачать заново?"),
             false},
            {"SBNY", QPoint(48, 48), QSize(23, 22), QStringLiteral("Начать новую игру"), false},
            {"SBNN", QPoint(80, 48), QSize(23, 22), QStringLiteral("Нажмешь и пожалеешь..."),
             false},
            {"DEBAG", QPoint(8, 232), QSize(113, 105), QStringLiteral(" DEBAGER "), false},
            {"Label5", QPoint(16, 20), QSize(), none, false},
            {"Label6", QPoint(16, 36), QSize(), none, false},
            {"Label7", QPoint(16, 52), QSize(), none, false},
            {"Label8", QPoint(16, 68), QSize(), none, false},
            {"GB2", QPoint(8, 160), QSize(113, 57), QStringLiteral(" Параметры игры "), false},
            {"Label9", QPoint(8, 16), QSize(), QStringLiteral("Поле ="), false},
            {"LabSyze", QPoint(48, 16), QSize(), QStringLiteral("15x15"), false},
            {"Label10", QPoint(8, 32), QSize(), QStringLiteral("Время игры ="), false},
        };
        for (const auto& e : expected) {
            const auto* component = widget<QWidget>(form, e.name);
            // An absent place passes at once. The component's name is the message, since the
            // expression alone would not tell which row failed.
            QVERIFY2(!e.at || component->pos() == *e.at, e.name);
            QVERIFY2(!e.size.isValid() || component->size() == e.size, e.name);
            if (!e.text.isNull()) {
                QCOMPARE(shownText(*component), e.text);
            }
            // isVisibleTo also looks at the parents up to the form, so a child of a hidden panel
            // counts as hidden even if it was never hidden itself.
            QVERIFY2(component->isVisibleTo(&form) == e.visible, e.name);
        }

        // Values never overlap their captions, whatever font stands in.
        for (auto [caption, value] : {std::pair{"Label2", "LabCom"}, std::pair{"Label3", "labPl"},
                                      std::pair{"Label4", "LabMat"}}) {
            // The caption is measured without its outer spaces, so a value may begin within the
            // blank after the "=". A caption at x = 8 with 70 pixels of text allows its value from
            // x = 78 on.
            const QLabel* left = widget<QLabel>(form, caption);
            QVERIFY2(widget<QLabel>(form, value)->x() >=
                         left->x() + left->fontMetrics().horizontalAdvance(left->text().trimmed()),
                     value);
        }
        const auto* progress = widget<QProgressBar>(form, "PBT1");
        QCOMPARE(progress->minimum(), 0);
        QCOMPARE(progress->maximum(), 100);

        const struct {
            const char* name;
            ImageIndex icon;
        } buttons[] = {{"SBNY", ImageIndex::Tick}, {"SBNN", ImageIndex::Cross}};
        for (const auto& b : buttons) {
            const auto* button = widget<QToolButton>(form, b.name);
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(button->autoRaise());
            // QIcon has no comparison of its own, so both icons are rendered at 16 pixels and
            // compared as images.
            QCOMPARE(button->icon().pixmap(16).toImage(),
                     imageListIcon(b.icon).pixmap(16).toImage());
        }
    }

    // One to four digits. Labels of a fixed width might hold the short numbers and cut the long
    // ones.
    void scoresOfAnyLengthStayWhole_data() {
        QTest::addColumn<int>("value");
        for (int value : {0, 9, 12, 123, 9999}) {
            QTest::newRow(qPrintable(QString::number(value))) << value;
        }
    }
    void scoresOfAnyLengthStayWhole() {
        QFETCH(int, value);
        MainWindowAlone alone;
        MainWindow& form = alone.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The numbers go in through the session and not into the labels, so the test also covers
        // the window following the session's state.
        editMatch(alone.session, [&](kvarnis::MatchState& s) { s.scores = {value, value, value}; });
        // The right edge of the group box inside its frame, in the box's own coordinates.
        // QRect::right() is the last column that belongs to the rectangle, on both sides of the
        // comparison, so equality still fits.
        const int inside = widget<QGroupBox>(form, "GB1")->contentsRect().right();
        for (QLabel* label : {widget<QLabel>(form, "LabCom"), widget<QLabel>(form, "labPl"),
                              widget<QLabel>(form, "LabMat")}) {
            QCOMPARE(label->text(), QString::number(value));
            // The width comes from the label's own font, so the check holds for whatever family
            // stands in for the requested one.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(label->width() >= needed, qPrintable(label->objectName()));
            // Each single arg() fills the lowest place number still open, so after the name and
            // the family the values go to %3, %4, %5 and %6 in turn, though the text shows them in
            // another order.
            QVERIFY2(label->geometry().right() <= inside,
                     qPrintable(QStringLiteral("%1 %2 x %5 w %6 right %3 > %4")
                                    .arg(label->objectName(), QFontInfo(label->font()).family())
                                    .arg(label->geometry().right())
                                    .arg(inside)
                                    .arg(label->x())
                                    .arg(label->width())));
        }
    }

    void titleBarIsKeptWithinReach_data() {
        // bar is the title bar's rectangle on the desktop and placed the top left corner expected
        // for it. The size is never changed.
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QPoint>("placed");
        // Two screens side by side, the right one lower and smaller.
        QTest::newRow("on a screen") << QRect(100, 100, 500, 20) << QPoint(100, 100);
        // Any overlap with a screen is enough to leave the bar alone, even at negative
        // coordinates.
        QTest::newRow("partly above, kept") << QRect(-50, -10, 500, 20) << QPoint(-50, -10);
        // The smallest overlap there is: the bar covers x from -499 to 0 and y from -19 to 0, so
        // just the pixel (0, 0) is on a screen.
        QTest::newRow("only a corner shows") << QRect(-499, -19, 500, 20) << QPoint(-499, -19);
        // Only the direction that is out of reach is corrected: y moves to the top edge and x
        // stays at 300.
        QTest::newRow("wholly above") << QRect(300, -500, 500, 20) << QPoint(300, 0);
        // The right screen ends at 1920 + 800 = 2720 and 256 + 1280 = 1536. Taking off the bar's
        // size gives (2220, 1516), the last place where all of it shows.
        QTest::newRow("far right and below")
            << QRect(5000, 5000, 500, 20) << QPoint(2720 - 500, 1536 - 20);
        QTest::newRow("left of everything") << QRect(-900, 300, 500, 20) << QPoint(0, 300);
        // The bar ends 20 pixels left of the right screen and starts 164 below its bottom edge,
        // while the left screen ended 620 pixels higher. It goes to the nearer one, the right.
        QTest::newRow("in the gap under the right screen")
            << QRect(1500, 1700, 400, 20) << QPoint(1920, 1536 - 20);
        // A bar 3000 wide cannot fit into 1920, and aligning its right edge would put x at -1080.
        // The left edge wins, so the start of the title shows.
        QTest::newRow("wider than the screen") << QRect(-5000, 50, 3000, 20) << QPoint(0, 50);
    }
    // titleBarOnScreen gets the screens as an argument, so the cases need neither a window nor a
    // real pair of displays.
    void titleBarIsKeptWithinReach() {
        QFETCH(QRect, bar);
        QFETCH(QPoint, placed);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 256, 800, 1280)};
        QCOMPARE(titleBarOnScreen(bar, screens), placed);
    }

    // QFont::family() returns the name that was asked for, not the font found for it, so this
    // passes on systems that have neither family.
    void fontsAreRequestedByName() {
        MainWindowAlone alone;
        MainWindow& form = alone.form;
        QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form.font().pointSize(), 8);
        QCOMPARE(widget<QLabel>(form, "LabCom")->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form.menuBar()->font().family(), QStringLiteral("Verdana"));
        // A menu is a popup window and does not simply inherit the font of the widget it belongs
        // to, so each one is checked by itself.
        for (const char* name : {"MGame", "MOptions", "MHelp"}) {
            const QMenu* menu = widget<QMenu>(form, name);
            QCOMPARE(menu->font().family(), QStringLiteral("Verdana"));
            QCOMPARE(menu->font().pointSize(), 8);
        }
        // Until the settings give one, the board uses the window font.
        QCOMPARE(widget<BoardView>(form, "StringGrid1")->boardFont().family(),
                 QStringLiteral("MS Sans Serif"));
    }

    void menuItems() {
        MainWindowAlone alone;
        MainWindow& form = alone.form;
        QCOMPARE(form.menuBar()->objectName(), QStringLiteral("Menu"));
        QCOMPARE(widget<QMenu>(form, "MGame")->title(), QStringLiteral("Игра"));
        QCOMPARE(widget<QMenu>(form, "MOptions")->title(), QStringLiteral("Настройки"));
        QCOMPARE(widget<QMenu>(form, "MHelp")->title(), QStringLiteral("Помощь"));
        // The bar holds exactly these three menus, so an additional one has to be entered here.
        QCOMPARE(form.menuBar()->actions().size(), 3);

        // The classic items in their order; the turns' commands come before
        // "Выход", each other menu's additions after its classic items.
        const struct {
            const char* menu;
            // The position among the menu's actions, counted from 0 with separators included, so
            // inserting an item shifts every row after it.
            int at;
            const char* name;
            QString caption; // null: a separator
            QKeySequence shortcut;
            // An index into the image list, or -1 for an action that must have no icon.
            int icon;
        } items[] = {
            {"MGame", 0, "N1", QStringLiteral("Новая игра"), QKeySequence(Qt::CTRL | Qt::Key_N), 9},
            {"MGame", 1, "N4", QString(), QKeySequence(), -1},
            {"MGame", 2, "N2", QStringLiteral("Загрузить игру"), QKeySequence(Qt::CTRL | Qt::Key_O),
             3},
            {"MGame", 3, "N3", QStringLiteral("Сохранить игру") + QString(11, QLatin1Char(' ')),
             QKeySequence(Qt::CTRL | Qt::Key_S), 5},
            {"MGame", 4, "SeparatorTurns", QString(), QKeySequence(), -1},
            {"MGame", 5, "actionUndo", QStringLiteral("Отменить ход"),
             QKeySequence(Qt::CTRL | Qt::Key_Z), -1},
            {"MGame", 6, "actionRedo", QStringLiteral("Вернуть ход"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), -1},
            {"MGame", 7, "actionHint", QStringLiteral("Подсказка"),
             QKeySequence(Qt::CTRL | Qt::Key_H), -1},
            {"MGame", 8, "actionDemo", QStringLiteral("Демонстрация"), QKeySequence(), -1},
            {"MGame", 9, "actionReplay", QStringLiteral("Просмотр партии"),
             QKeySequence(Qt::CTRL | Qt::Key_R), -1},
            {"MGame", 10, "N6", QString(), QKeySequence(), -1},
            {"MGame", 11, "N5", QStringLiteral("Выход"), QKeySequence(), 10},
            {"MOptions", 0, "N11", QStringLiteral("Настройки I"), QKeySequence(), 4},
            {"MOptions", 1, "N12", QStringLiteral("Настройки II"), QKeySequence(), 4},
            {"MOptions", 2, "SeparatorSwitches", QString(), QKeySequence(), -1},
            {"MHelp", 0, "N9", QStringLiteral("Правила игры"), QKeySequence(), 7},
            {"MHelp", 1, "N8", QStringLiteral("Об авторе..."), QKeySequence(), 8},
        };
        for (const auto& item : items) {
            auto* action = widget<QAction>(form, item.name);
            // The action found by name must be the very object at that position. QList::value()
            // gives null past the end, so a menu that is too short fails the comparison instead of
            // reading out of range.
            QCOMPARE(widget<QMenu>(form, item.menu)->actions().value(item.at), action);
            QCOMPARE(action->isSeparator(), item.caption.isNull());
            // For a separator only the place and the kind count; it has no caption, shortcut or
            // icon to compare.
            if (!item.caption.isNull()) {
                QCOMPARE(action->text(), item.caption);
                QCOMPARE(action->shortcut(), item.shortcut);
                // This works in both directions: an icon that is missing fails, and so does one on
                // an item listed with -1.
                QCOMPARE(action->icon().isNull(), item.icon < 0);
                if (item.icon >= 0) {
                    QCOMPARE(action->icon().pixmap(16).toImage(),
                             imageListIcon(item.icon).pixmap(16).toImage());
                }
            }
        }
        // The rows above cover all twelve places of this menu. The other two menus may hold more
        // after their listed items, so their length is not fixed here.
        QCOMPARE(widget<QMenu>(form, "MGame")->actions().size(), 12);
        // Without an options window the commands that open it do nothing.
        ErrorCollector errors;
        // The collector above has to exist before the first trigger, so that a message raised by
        // any of these commands is caught.
        for (const char* name : {"N2", "N3", "N11", "N12", "N9", "N8"}) {
            widget<QAction>(form, name)->trigger();
        }
        QVERIFY(errors.messages.isEmpty());
        QCOMPARE(QApplication::topLevelWidgets().count(&form), 1);
    }

    void iconsAreDrawn() {
        // Every valid index is rendered, so an image added to the list is checked without a change
        // here.
        for (int n = 0; n < kImageCount; ++n) {
            const QImage image =
                imageListIcon(n).pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            // Counts the fully opaque pixels out of 16 * 16 = 256. At least 12 are asked for, so
            // that an icon that renders blank or nearly so fails.
            int opaque = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
                }
            }
            QVERIFY2(opaque >= 12, qPrintable(QStringLiteral("icon %1").arg(n)));
            // The black square is the one image that fills its whole area. Each of the others must
            // leave at least one pixel not fully opaque, or it would sit on menus and buttons as a
            // solid block.
            if (n == static_cast<int>(ImageIndex::BlackSquare)) {
                QCOMPARE(opaque, 256);
                QCOMPARE(image.pixel(7, 7), qRgb(0, 0, 0));
            } else {
                QVERIFY2(opaque < 256, qPrintable(QStringLiteral("icon %1 has no mask").arg(n)));
            }
            // Scalable: a large rendering is as sharp as a small one, not blown up.
            QCOMPARE(imageListIcon(n).pixmap(64).size(), QSize(64, 64));
        }
        // The count is one past the last valid index, which must give a null icon.
        QVERIFY(imageListIcon(kImageCount).isNull());
        for (int side : {16, 24, 32, 48}) {
            // The same reasoning applies to the program's icon, at the sizes that desktops
            // commonly ask for.
            QCOMPARE(applicationIcon().pixmap(side).size(), QSize(side, side));
        }
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void applicationIdentity() {
        // Task bars read the name from the desktop entry that the program names
        // as its own; window titles stay bare.
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(KVARNIS_DESKTOP_FILE)).fileName());
        // Left unset, the display name falls back to the application name. One that is set
        // explicitly would be added by Qt to the window titles on some platforms.
        QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
        QFile entry(QStringLiteral(KVARNIS_DESKTOP_FILE));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // Desktop entries are UTF-8, and the Cyrillic name below matches only when they are
        // decoded that way.
        const QString text = QString::fromUtf8(entry.readAll());
        // English by default, the game's own Russian name as its translation.
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Whole lines are compared, so a longer value or a key that merely ends in "Name" does not
        // pass.
        QVERIFY(lines.contains(QStringLiteral("Name=Kvarn")));
        QVERIFY(lines.contains(QStringLiteral("Name[ru]=Кварн")));
    }

    // The board's geometry comes from the font alone, and each size is set on the same view, so a
    // side kept from the previous font would fail.
    void boardCellSideFollowsFont() {
        MainWindowAlone alone;
        MainWindow& form = alone.form;
        for (int points : {8, 12, 20}) {
            const QFont font(QStringLiteral("Arial"), points);
            widget<BoardView>(form, "StringGrid1")->setBoardFont(font);
            QCOMPARE(widget<BoardView>(form, "StringGrid1")->boardFont().family(),
                     QStringLiteral("Arial"));
            // The metrics are taken from an equal QFont, so both sides resolve to the same
            // installed font.
            QCOMPARE(widget<BoardView>(form, "StringGrid1")->cellSide(),
                     QFontMetrics(font).height());
            const QRect first = widget<BoardView>(form, "StringGrid1")->cellRect({0, 0});
            const QRect next = widget<BoardView>(form, "StringGrid1")->cellRect({1, 1});
            // The cell's height must equal its width.
            QCOMPARE(first.size(), QSize(first.width(), first.width()));
            // Neighbouring cells are one side plus the two pixels of grid line apart. With a side
            // of 18, cell (1, 1) starts 20 pixels right of and below cell (0, 0).
            QCOMPARE(next.topLeft() - first.topLeft(),
                     QPoint(first.width() + 2, first.width() + 2));
        }
    }
};

// As this class is defined in a .cpp file, its moc output has to be included after it, or the
// slots could not be found and run as tests.
KVARNIS_UI_TEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
