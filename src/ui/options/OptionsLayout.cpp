// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the options window: the notebook and the controls of its five
// pages, at their design positions (pixels, relative to the page or group box).
#include "ui/common/GameFiles.h"
#include "ui/common/Guarded.h"
#include "ui/common/Icons.h"
#include "ui/common/Named.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/Credits.h"
#include "ui/options/CreditsBox.h"
#include "ui/options/LevelAccessible.h"
#include "ui/options/OptionsWindow.h"

#include "game/Level.h"
#include "kvarnis/Version.h"

#include <QAccessible>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

using kvarnis::ui::ColourPicker;
using kvarnis::ui::CreditsBox;

// Each family once. The database names a family that several foundries make
// "Family [Foundry]", once per foundry; a font asked for by its family takes
// one of them all the same.
QStringList fontFamilies() {
    // A foundry mark is cut where the last " [" begins, but only when the name also ends in "]".
    // "Helvetica [Adobe]" has it at index 9, so left(9) gives "Helvetica". The test for > 0 keeps
    // a name that starts with the mark from being cut to nothing.
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        const qsizetype foundry = family.lastIndexOf(QStringLiteral(" ["));
        families.append(foundry > 0 && family.endsWith(QLatin1Char(']')) ? family.left(foundry)
                                                                         : family);
    }
    // Cutting the marks is what makes equal names, one for each foundry. The first of them stays
    // in its place, so the order the database gave is kept.
    families.removeDuplicates();
    return families;
}

// Places a caption at its design position and lets the text decide its size, so a longer
// translation widens the label to the right instead of being cut.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y,
              bool bold = false) {
    auto* l = named(new QLabel(text, parent), name);
    if (bold) {
        // A widget's font can't be changed in place: the copy is altered and then set back.
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }
    l->move(x, y);
    // This must follow the font change, since bold text is wider and the label has no layout that
    // would resize it later.
    l->adjustSize();
    return l;
}

// The default size suits the short captions; a longer one passes its own width, as the 195 pixel
// save button does. The parent owns the button, so the returned pointer needs no delete.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y,
                    int width = 75, int height = 25) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setGeometry(x, y, width, height);
    return b;
}

// The width of 89 matters to buildFontPage, which sets the label 96 pixels right of the picker's
// left edge and so leaves a gap of 7.
ColourPicker* picker(QWidget* parent, const char* name, int x, int y) {
    auto* p = named(new ColourPicker(parent), name);
    p->setGeometry(x, y, 89, 22);
    return p;
}

// A group box whose etched frame line runs through its caption, so that the
// caption takes no room of its own and the controls keep their design places.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* box = named(new QGroupBox(caption, parent), name);
    box->setGeometry(at);
    // The factory returns null when it has no such style, and the box then keeps the style it has.
    // setStyle takes no ownership, so the box is made the parent of the style, which is then
    // deleted along with it.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(box);
        box->setStyle(classic); // the box only: its controls keep the window's style
    }
    return box;
}

// A group's caption as the name of the control it holds: " Интеллект " is "Интеллект".
QString spokenCaption(const QGroupBox* group) {
    // The spaces go first, or the one after the colon would hide it from the test: " Количество
    // клеток по вертикали и горизонтали: " loses its outer spaces and then its ":".
    QString caption = group->title().trimmed();
    if (caption.endsWith(QLatin1Char(':'))) {
        caption.chop(1);
    }
    return caption;
}

// A size in pixels keeps the letters in proportion to the fixed design positions, where a size in
// points would grow with the screen's resolution.
QFont comicFont(int pixelHeight) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace

// Creates the controls that the rest of the constructor relies on: showSettings fills them and
// connectControls wires them, so both have to run after this. No setting is read into a control
// here.
void OptionsWindow::buildWindow() {
    tabs_ = named(new QTabWidget(this), "Pap");
    tabs_->setGeometry(8, 8, 493, 249);
    // Names and captions go by page number, and the OptionsTab values index the same pages below.
    // A tab that is moved or added has to change in both arrays and in the enum together.
    const char* const pageNames[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                     "TabSheet5"};
    const QString captions[] = {tr("Настройки I"), tr("Настройки II"), tr("Загрузка и Сохранение"),
                                tr("Правила игры"), tr("Об авторе")};
    QWidget* pages[5]{};
    for (int i = 0; i < 5; ++i) {
        // The page is made without a parent because addTab hands it to the notebook, which owns it
        // from then on.
        pages[i] = named(new QWidget, pageNames[i]);
        tabs_->addTab(pages[i], captions[i]);
    }
    buildSizePage(pages[static_cast<int>(OptionsTab::Size)]);
    buildFontPage(pages[static_cast<int>(OptionsTab::Font)]);
    buildFilesPage(pages[static_cast<int>(OptionsTab::Files)]);
    buildRulesPage(pages[static_cast<int>(OptionsTab::Rules)]);
    buildAboutPage(pages[static_cast<int>(OptionsTab::About)]);
    // currentChanged has no handler until connectControls has run, so this choice does not start
    // the credits; openOnTab does that.
    selectTab(OptionsTab::About);

    // The timer is set up but not started here. Once it runs, each timeout, ten a second, calls
    // scrollCredits.
    creditsTimer_ = named(new QTimer(this), "ScrollText");
    creditsTimer_->setInterval(100);
}

// Every "Ok" and "Отмена" only hides the window: each change took effect at once.
void OptionsWindow::closeButton(QWidget* page, const char* name, const QString& text, int x) {
    // The row lies at y = 192 on each page. A button is 75 wide, so a pair at x = 320 and x = 400
    // leaves 5 pixels between them (320 + 75 = 395).
    connect(button(page, name, text, x, 192), &QPushButton::clicked, this,
            guarded(this, [this] { hide(); }));
}

// The box, the tick button and the slider get their handlers in connectControls, after
// showSettings has given them their first values. The save and "Ok" buttons need no such order and
// are connected on the spot.
void OptionsWindow::buildSizePage(QWidget* page) {
    auto* panel = named(new QWidget(page), "Panel1");
    panel->setGeometry(0, 0, 481, 81);
    QGroupBox* sizeGroup =
        groupBox(panel, "GroupBox2", tr(" Количество клеток по вертикали и горизонтали: "),
                 QRect(8, 0, 469, 74));

    sizeBox_ = named(new QLineEdit(sizeGroup), "ESize");
    sizeBox_->setGeometry(17, 17, 56, 21);
    sizeBox_->setToolTip(tr("Размер квадратного игрового поля."));
    // The group's title serves as the box's name because no label of its own stands beside the
    // box.
    sizeBox_->setAccessibleName(spokenCaption(sizeGroup));

    sizeButton_ = named(new QToolButton(sizeGroup), "SBPR");
    sizeButton_->setGeometry(75, 16, 23, 21);
    sizeButton_->setAutoRaise(true);
    sizeButton_->setCursor(Qt::PointingHandCursor);
    sizeButton_->setToolTip(tr("Принять размер"));
    sizeButton_->setAccessibleName(sizeButton_->toolTip()); // only a picture shows on it
    sizeButton_->setIcon(imageListIcon(ImageIndex::Tick));

    label(sizeGroup, "Label4", tr("Внимание! При добавлении клеток данные исчезают."), 141, 21);
    // One sentence runs over two labels, 13 pixels apart, so a translation has to be split at a
    // place that fits both lines.
    label(sizeGroup, "Label5",
          tr("Также не следует забывать, что при увеличении количества клеток затрудняется "), 17,
          41);
    label(sizeGroup, "Label6", tr("контроль за игровой областью и компьютер дольше соображает."),
          17, 54);

    QGroupBox* levelGroup = groupBox(page, "GBAI", tr(" Интеллект "), QRect(8, 88, 468, 51));
    levelSlider_ = named(new QSlider(Qt::Horizontal, levelGroup), "TBAI");
    levelSlider_->setGeometry(8, 15, 105, 25);
    // The range starts at 0, so a slider position is the level's number as it stands: showAiLevel
    // sets it from the settings and valueChanged hands it back to them unconverted.
    levelSlider_->setRange(0, kvarnis::Level::count() - 1); // weakest to strongest
    // With Qt's default page step of 10, Page Up or a click beside the thumb could jump over
    // levels; a step of 1 goes to the next one.
    levelSlider_->setPageStep(1);
    levelSlider_->setTickInterval(1);
    levelSlider_->setTickPosition(QSlider::TicksBelow);
    // The classic track bar: a pointed thumb over whole ticks, in the
    // group's own style.
    levelSlider_->setStyle(levelGroup->style());
    // A reader hears the level's description as its value (see showAiLevel).
    static const bool readable = [] {
        // The initialiser of a static local runs once in the process, so a second options window
        // would not install the factory again.
        QAccessible::installFactory(&LevelAccessible::factory);
        return true;
    }();
    (void)readable;
    levelSlider_->setAccessibleName(spokenCaption(levelGroup));
    levelCaption_ = named(new QLabel(levelGroup), "PAI");
    // The caption stays empty until showAiLevel writes the level's description into it.
    levelCaption_->setGeometry(120, 16, 337, 25);
    levelCaption_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    levelCaption_->setAlignment(Qt::AlignCenter);

    // The page does no saving itself: it emits saveSettingsRequested and leaves the work to the
    // receiver.
    QPushButton* save = button(page, "BSALL", tr("Сохранить параметры настройки"), 8, 192, 195);
    connect(save, &QPushButton::clicked, this,
            guarded(this, [this] { emit saveSettingsRequested(); }));
    closeButton(page, "Button1", QStringLiteral("Ok"), 400);
}

// Both boxes offer a list but accept typed text as well. Their texts go to the settings together
// through applyFontBoxes, whichever of the two was edited.
void OptionsWindow::buildFontPage(QWidget* page) {
    QGroupBox* fontGroup = groupBox(page, "GroupBox1", tr(" Шрифтец "), QRect(9, 4, 468, 117));
    label(fontGroup, "Label21", tr("Тут можно поменять параметры шрифта"), 11, 17);

    fontSizeBox_ = named(new QComboBox(fontGroup), "CBFONTS");
    fontSizeBox_->setGeometry(232, 12, 74, 21);
    fontNameBox_ = named(new QComboBox(fontGroup), "CBFONT");
    fontNameBox_->setGeometry(312, 12, 145, 21);
    for (QComboBox* box : {fontSizeBox_, fontNameBox_}) {
        // This comes first: a combo box has a line edit, and can take a completer, only while it
        // is editable. connectControls also needs that line edit for its textEdited signals.
        box->setEditable(true);
        // Typed text is applied as it stands: no completion, nothing added to the list.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    // These sizes are suggestions, not limits: a size that is not listed, such as 13, can be typed
    // and reaches the settings as text.
    fontSizeBox_->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                            QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                            QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                            QStringLiteral("22"), QStringLiteral("24")});
    // Adding to an empty combo box selects its first item, so for a moment the box shows the first
    // family; showSettings then writes the font's real name over it.
    fontNameBox_->addItems(fontFamilies());
    // One caption stands before both boxes; each says what it holds.
    fontSizeBox_->setAccessibleName(tr("Размер шрифта поля"));
    fontNameBox_->setAccessibleName(tr("Шрифт поля"));
    for (QComboBox* box : {fontSizeBox_, fontNameBox_}) {
        // On Linux a box's name is its text; the description says what it is.
        box->setAccessibleDescription(box->accessibleName());
    }

    // The list is never shown to the user. It exists to carry a font, which showFontSize keeps
    // equal to the one in the settings.
    measureList_ = named(new QListWidget(fontGroup), "LB");
    measureList_->setGeometry(456, 8, 97, 17);
    measureList_->addItem(QStringLiteral("43435434"));
    measureList_->hide();

    auto* bevel = named(new QFrame(fontGroup), "Bevel1");
    bevel->setGeometry(8, 40, 449, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    // By MarkKind: the picker and the label beside it.
    const struct {
        const char* name;
        QPoint at;
        const char* labelName;
        const char* caption;
    } marks[] = {
        {"CB_OB_X", {8, 52}, "Label1", QT_TRANSLATE_NOOP("OptionsWindow", "Обычный крестик")},
        {"CB_OB_O", {8, 80}, "Label22", QT_TRANSLATE_NOOP("OptionsWindow", "Обычный нолик")},
        {"CB_V_X", {224, 52}, "Label23", QT_TRANSLATE_NOOP("OptionsWindow", "Вычеркнутый крестик")},
        {"CB_V_O", {224, 80}, "Label24", QT_TRANSLATE_NOOP("OptionsWindow", "Вычеркнутый нолик")},
    };
    // The row order decides which colour a picker stands for: applyPickedColours stores picker i
    // as colour i, and showColours reads it back the same way. The table needs at least as many
    // rows as there are pickers.
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        const auto& mark = marks[i];
        pickers_[i] = picker(fontGroup, mark.name, mark.at.x(), mark.at.y());
        // The literal was only marked for translation in the table; tr looks it up here. For the
        // last row the picker covers x = 224 to 312, and its label starts at 320, 4 pixels lower
        // so that the text sits level with the picker.
        label(fontGroup, mark.labelName, tr(mark.caption), mark.at.x() + 96, mark.at.y() + 4)
            ->setBuddy(pickers_[i]);
    }

    closeButton(page, "Button3", QStringLiteral("Ok"), 320);
    closeButton(page, "Button2", tr("Отмена"), 400);
}

// Loading and saving go straight to files_, with this window handed over as the argument. The name
// shown below comes back separately, through the fileUsed signal.
void OptionsWindow::buildFilesPage(QWidget* page) {
    label(page, "Label2", tr("Внимание! При загрузке ранее сохраненной игры поле очищается."), 16,
          16);
    QPushButton* load = button(page, "ButtonLoad", tr("Загрузка"), 16, 40);
    connect(load, &QPushButton::clicked, this, guarded(this, [this] { files_.load(this); }));
    QPushButton* save = button(page, "ButtonSave", tr("Сохранение"), 16, 72);
    connect(save, &QPushButton::clicked, this, guarded(this, [this] { files_.save(this); }));
    QLabel* lastFileCaption =
        label(page, "Label3", tr("Имя последнего файла с которым работали:"), 8, 144);
    // The box starts with the bare prefix, which the fileUsed handler repeats in front of the
    // file's name.
    lastFileBox_ = named(new QLineEdit(QStringLiteral(" > "), page), "ENAME");
    lastFileCaption->setBuddy(lastFileBox_);
    lastFileBox_->setGeometry(8, 160, 470, 21);
    lastFileBox_->setReadOnly(true);
    // The field takes the button colour as its background, so that it looks like a display and not
    // like a box to type in.
    QPalette palette = lastFileBox_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    lastFileBox_->setPalette(palette);
    closeButton(page, "BOK", QStringLiteral("Ok"), 320);
    closeButton(page, "BNO", tr("Отмена"), 400);
}
void OptionsWindow::buildRulesPage(QWidget* page) {
    // One row for each line of text. The table holds source text marked for translation, since a
    // static table is filled once and must not fix the language.
    struct Line {
        const char* name;
        int x;
        int y;
        bool bold;
        const char* text;
    };
    // "(х5)" and "ставит "о"" hold Cyrillic letters; "поставить x" the Latin one.
    static const Line kLines[] = {
        {"Label7", 16, 8, true, QT_TRANSLATE_NOOP("OptionsWindow", "Немного описания:")},
        {"Label8", 24, 24, false,
         QT_TRANSLATE_NOOP("OptionsWindow", "Распространенная игра кварнис (х5).")},
        {"Label9", 16, 48, true, QT_TRANSLATE_NOOP("OptionsWindow", "Некоторые правила:")},
        {"Label10", 24, 64, false,
         QT_TRANSLATE_NOOP(
             "OptionsWindow",
             "На игровом поле нужно ткнуть мышкой чтобы поставить x ( типа крестик ).")},
        {"Label11", 24, 80, false,
         QT_TRANSLATE_NOOP(
             "OptionsWindow",
             "Компутер думает и ставит \"о\". Общая задача - составить ряд из минимум")},
        {"Label12", 24, 96, false,
         QT_TRANSLATE_NOOP(
             "OptionsWindow",
             "пяти \"своих\" букв. В этом случае ряд \"вычеркивается\" и его элементы в "
             "дальнейшей")},
        {"Label15", 24, 112, false,
         QT_TRANSLATE_NOOP("OptionsWindow",
                           "игре участия не принимают. Победит тот у кого рядов будет больше.")},
        {"Label16", 16, 136, true,
         QT_TRANSLATE_NOOP("OptionsWindow", "Сознательно нарушаемые правила и особенности AI:")},
        {"Label17", 24, 152, false,
         QT_TRANSLATE_NOOP("OptionsWindow", "Один раз из четырех поддается (в среднем).")},
        {"Label18", 24, 168, false,
         QT_TRANSLATE_NOOP("OptionsWindow",
                           "Не замечает пересечения с закрытыми областями (только по диагонали).")},
        {"Label19", 24, 184, false,
         QT_TRANSLATE_NOOP("OptionsWindow",
                           "Хреново играет по \"границам\" (особенно снизу и справа).")},
    };
    // Lines stand 16 pixels apart, and a heading 24 below the text before it (24 to 48, 112 to
    // 136). The positions are fixed, so a new line means moving the rows under it.
    for (const Line& line : kLines) {
        label(page, line.name, tr(line.text), line.x, line.y, line.bold);
    }
    closeButton(page, "Button4", QStringLiteral("Ok"), 400);
}

void OptionsWindow::buildAboutPage(QWidget* page) {
    auto* picture = named(new QSvgWidget(QStringLiteral(":/options/image1.svg"), page), "Image1");
    picture->setGeometry(8, 16, 130, 60);
    picture->setAccessibleName(tr("Два компьютера за игрой в крестики-нолики"));

    auto* title = named(new QLabel(tr("Кварнис"), page), "Label13");
    title->setGeometry(152, 16, 329, 45);
    title->setFont(comicFont(32));
    // The compiler joins the two pieces into one literal, so KVARNIS_VERSION_SHORT has to be a
    // string literal itself, not a variable.
    auto* version =
        named(new QLabel(QStringLiteral("ver. " KVARNIS_VERSION_SHORT), page), "Label14");
    version->setGeometry(416, 56, 57, 19);
    version->setFont(comicFont(13));
    // Aligned to the right, a longer version number grows to the left and keeps its right edge.
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The frame is one pixel larger than the credits box on each side: 7, 87, 468 x 99 around 8,
    // 88, 466 x 97. It is created first, so the box lies above it and leaves just the sunken edge
    // in view.
    auto* bevel = named(new QFrame(page), "Bevel2");
    bevel->setGeometry(7, 87, 468, 99);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    creditsBox_ = named(new CreditsBox(page), "PSB");
    creditsBox_->setGeometry(8, 88, 466, 97);
    // The credits are only drawn: a reader gets them whole, as its description.
    creditsBox_->setAccessibleName(tr("Благодарности"));
    // The lines are joined into one text in their drawing order, a line break between each two.
    QStringList credits;
    for (std::size_t i = 0; i < kvarnis::ui::creditsLines().size(); ++i) {
        credits << kvarnis::ui::creditsText(i);
    }
    creditsBox_->setAccessibleDescription(credits.join(QLatin1Char('\n')));

    // The scroller's background is this black picture, stretched.
    blackPicture_ = named(new QLabel(page), "iblack");
    // The label is hidden below, so its place on the page has no effect; it serves as a holder for
    // the pixmap.
    blackPicture_->setGeometry(152, 248, 25, 25);
    blackPicture_->setPixmap(imageListIcon(ImageIndex::BlackSquare).pixmap(16, 16));
    blackPicture_->hide();

    closeButton(page, "Button5", QStringLiteral("Ok"), 400);
}
