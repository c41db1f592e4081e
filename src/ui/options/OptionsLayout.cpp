// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the options window: the notebook and the controls of its five
// pages, at their design positions (pixels, relative to the page or group box).
#include "ui/common/Named.h"
#include "ui/options/TFOpt.h"

#include "ui/options/ColourPicker.h"
#include "ui/options/CreditsBox.h"

#include "kvarnis/Version.h"

#include <QComboBox>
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

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y,
              bool bold = false) {
    auto* l = named(new QLabel(text, parent), name);
    if (bold) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y,
                    int width = 75, int height = 25) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setGeometry(x, y, width, height);
    return b;
}

ColourPicker* picker(QWidget* parent, const char* name, kvarnis::StoredColour colour, int x,
                     int y) {
    auto* p = named(new ColourPicker(parent), name);
    p->setGeometry(x, y, 89, 22);
    p->setColour(colour);
    return p;
}

// A group box whose etched frame line runs through its caption, so that the
// caption takes no room of its own and the controls keep their design places.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* box = named(new QGroupBox(caption, parent), name);
    box->setGeometry(at);
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(box);
        box->setStyle(classic); // the box only: its controls keep the window's style
    }
    return box;
}

QFont comicFont(int pixelHeight) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace

void TFOpt::buildWindow() {
    Pap = named(new QTabWidget(this), "Pap");
    Pap->setGeometry(8, 8, 493, 249);
    const char* const pageNames[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                     "TabSheet5"};
    const QString captions[] = {QStringLiteral("Настройки I"), QStringLiteral("Настройки II"),
                                QStringLiteral("Загрузка и Сохранение"),
                                QStringLiteral("Правила игры"), QStringLiteral("Об авторе")};
    QWidget* pages[5]{};
    for (int i = 0; i < 5; ++i) {
        pages[i] = named(new QWidget, pageNames[i]);
        Pap->addTab(pages[i], captions[i]);
    }
    buildSizePage(pages[static_cast<int>(OptionsTab::Size)]);
    buildFontPage(pages[static_cast<int>(OptionsTab::Font)]);
    buildFilesPage(pages[static_cast<int>(OptionsTab::Files)]);
    buildRulesPage(pages[static_cast<int>(OptionsTab::Rules)]);
    buildAboutPage(pages[static_cast<int>(OptionsTab::About)]);
    selectTab(OptionsTab::About);

    ScrollText = named(new QTimer(this), "ScrollText");
    ScrollText->setInterval(100);
}

void TFOpt::buildSizePage(QWidget* page) {
    auto* panel = named(new QWidget(page), "Panel1");
    panel->setGeometry(0, 0, 481, 81);
    GroupBox2 = groupBox(panel, "GroupBox2",
                         QStringLiteral(" Количество клеток по вертикали и горизонтали: "),
                         QRect(8, 0, 469, 74));

    ESize = named(new QLineEdit(GroupBox2), "ESize");
    ESize->setGeometry(17, 17, 56, 21);
    ESize->setToolTip(QStringLiteral("Размер квадратного игрового поля."));

    SBPR = named(new QToolButton(GroupBox2), "SBPR");
    SBPR->setGeometry(75, 16, 23, 21);
    SBPR->setAutoRaise(true);
    SBPR->setCursor(Qt::PointingHandCursor);
    SBPR->setToolTip(QStringLiteral("Принять размер"));

    Label4 = label(GroupBox2, "Label4",
                   QStringLiteral("Внимание! При добавлении клеток данные исчезают."), 141, 21);
    Label5 =
        label(GroupBox2, "Label5",
              QStringLiteral(
                  "Также не следует забывать, что при увеличении количества клеток затрудняется "),
              17, 41);
    Label6 = label(GroupBox2, "Label6",
                   QStringLiteral("контроль за игровой областью и компьютер дольше соображает."),
                   17, 54);

    GBAI = groupBox(page, "GBAI", QStringLiteral(" Интеллект "), QRect(8, 88, 468, 51));
    TBAI = named(new QSlider(Qt::Horizontal, GBAI), "TBAI");
    TBAI->setGeometry(8, 15, 105, 25);
    TBAI->setRange(0, 2);
    TBAI->setPageStep(1);
    TBAI->setTickInterval(1);
    TBAI->setTickPosition(QSlider::TicksBelow);
    TBAI->setValue(1);
    PAI = named(new QLabel(QStringLiteral("Компетентный. Знает все приемы."), GBAI), "PAI");
    PAI->setGeometry(120, 16, 337, 25);
    PAI->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PAI->setAlignment(Qt::AlignCenter);

    BSALL = button(page, "BSALL", QStringLiteral("Сохранить параметры настройки"), 8, 192, 195);
    Button1 = button(page, "Button1", QStringLiteral("Ok"), 400, 192);
}

void TFOpt::buildFontPage(QWidget* page) {
    GroupBox1 = groupBox(page, "GroupBox1", QStringLiteral(" Шрифтец "), QRect(9, 4, 468, 117));
    Label21 =
        label(GroupBox1, "Label21", QStringLiteral("Тут можно поменять параметры шрифта"), 11, 17);

    CBFONTS = named(new QComboBox(GroupBox1), "CBFONTS");
    CBFONTS->setGeometry(232, 12, 74, 21);
    CBFONT = named(new QComboBox(GroupBox1), "CBFONT");
    CBFONT->setGeometry(312, 12, 145, 21);
    for (QComboBox* box : {CBFONTS, CBFONT}) {
        box->setEditable(true);
        // Typed text is applied as it stands: no completion, nothing added to the list.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    CBFONTS->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                       QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                       QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                       QStringLiteral("22"), QStringLiteral("24")});

    LB = named(new QListWidget(GroupBox1), "LB");
    LB->setGeometry(456, 8, 97, 17);
    LB->addItem(QStringLiteral("43435434"));
    LB->hide();

    auto* bevel = named(new QFrame(GroupBox1), "Bevel1");
    bevel->setGeometry(8, 40, 449, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    CB_OB_X = picker(GroupBox1, "CB_OB_X", kvarnis::StoredColour::rgb(0x80, 0, 0), 8, 52);
    Label1 = label(GroupBox1, "Label1", QStringLiteral("Обычный крестик"), 104, 56);
    CB_OB_O = picker(GroupBox1, "CB_OB_O", kvarnis::StoredColour::rgb(0, 0x80, 0), 8, 80);
    Label22 = label(GroupBox1, "Label22", QStringLiteral("Обычный нолик"), 104, 84);
    CB_V_X = picker(GroupBox1, "CB_V_X", kvarnis::StoredColour::rgb(0, 0, 0), 224, 52);
    Label23 = label(GroupBox1, "Label23", QStringLiteral("Вычеркнутый крестик"), 320, 56);
    CB_V_O = picker(GroupBox1, "CB_V_O", kvarnis::StoredColour::rgb(0, 0, 0), 224, 80);
    Label24 = label(GroupBox1, "Label24", QStringLiteral("Вычеркнутый нолик"), 320, 84);

    Button3 = button(page, "Button3", QStringLiteral("Ok"), 320, 192);
    Button2 = button(page, "Button2", QStringLiteral("Отмена"), 400, 192);
}

void TFOpt::buildFilesPage(QWidget* page) {
    Label2 = label(page, "Label2",
                   QStringLiteral("Внимание! При загрузке ранее сохраненной игры поле очищается."),
                   16, 16);
    ButtonLoad = button(page, "ButtonLoad", QStringLiteral("Загрузка"), 16, 40);
    ButtonSave = button(page, "ButtonSave", QStringLiteral("Сохранение"), 16, 72);
    Label3 =
        label(page, "Label3", QStringLiteral("Имя последнего файла с которым работали:"), 8, 144);
    ENAME = named(new QLineEdit(QStringLiteral(" > "), page), "ENAME");
    ENAME->setGeometry(8, 160, 470, 21);
    ENAME->setReadOnly(true);
    QPalette palette = ENAME->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    ENAME->setPalette(palette);
    BOK = button(page, "BOK", QStringLiteral("Ok"), 320, 192);
    BNO = button(page, "BNO", QStringLiteral("Отмена"), 400, 192);
}

void TFOpt::buildRulesPage(QWidget* page) {
    struct Line {
        const char* name;
        int x;
        int y;
        bool bold;
        const char* text;
    };
    // "(х5)" and "ставит "о"" hold Cyrillic letters; "поставить x" the Latin one.
    static const Line kLines[] = {
        {"Label7", 16, 8, true, "Немного описания:"},
        {"Label8", 24, 24, false, "Распространенная игра кварнис (х5)."},
        {"Label9", 16, 48, true, "Некоторые правила:"},
        {"Label10", 24, 64, false,
         "На игровом поле нужно ткнуть мышкой чтобы поставить x ( типа крестик )."},
        {"Label11", 24, 80, false,
         "Компутер думает и ставит \"о\". Общая задача - составить ряд из минимум"},
        {"Label12", 24, 96, false,
         "пяти \"своих\" букв. В этом случае ряд \"вычеркивается\" и его элементы в "
         "дальнейшей"},
        {"Label15", 24, 112, false,
         "игре участия не принимают. Победит тот у кого рядов будет больше."},
        {"Label16", 16, 136, true, "Сознательно нарушаемые правила и особенности AI:"},
        {"Label17", 24, 152, false, "Один раз из четырех поддается (в среднем)."},
        {"Label18", 24, 168, false,
         "Не замечает пересечения с закрытыми областями (только по диагонали)."},
        {"Label19", 24, 184, false, "Хреново играет по \"границам\" (особенно снизу и справа)."},
    };
    for (const Line& line : kLines) {
        label(page, line.name, QString::fromUtf8(line.text), line.x, line.y, line.bold);
    }
    Button4 = button(page, "Button4", QStringLiteral("Ok"), 400, 192);
}

void TFOpt::buildAboutPage(QWidget* page) {
    Image1 = named(new QSvgWidget(QStringLiteral(":/options/image1.svg"), page), "Image1");
    Image1->setGeometry(8, 16, 130, 60);

    Label13 = named(new QLabel(QStringLiteral("Кварнис"), page), "Label13");
    Label13->setGeometry(152, 16, 329, 45);
    Label13->setFont(comicFont(32));
    Label14 = named(new QLabel(QStringLiteral("ver. " KVARNIS_VERSION_SHORT), page), "Label14");
    Label14->setGeometry(416, 56, 57, 19);
    Label14->setFont(comicFont(13));
    Label14->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* bevel = named(new QFrame(page), "Bevel2");
    bevel->setGeometry(7, 87, 468, 99);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PSB = named(new CreditsBox(page), "PSB");
    PSB->setGeometry(8, 88, 466, 97);

    iblack = named(new QLabel(page), "iblack");
    iblack->setGeometry(152, 248, 25, 25);
    iblack->hide();

    Button5 = button(page, "Button5", QStringLiteral("Ok"), 400, 192);
}
