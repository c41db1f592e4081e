// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the main window: the board, the right column with the
// statistics, the progress bar and the end-of-match panel, and the menu.
#include "game/Game.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Icons.h"
#include "ui/common/Named.h"
#include "ui/main/BoardView.h"
#include "ui/main/MenuStyle.h"
#include "ui/main/TForm1.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
constexpr int kRightColumnWidth = 126;

QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* l = named(new QLabel(text, parent), name);
    l->move(at);
    l->adjustSize();
    return l;
}
} // namespace

void TForm1::buildBoard() {
    Posn = named(new QFrame(centralWidget()), "Posn");
    Posn->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Posn->setLineWidth(1);
    auto* fill = new QVBoxLayout(Posn);
    fill->setContentsMargins(1, 1, 1, 1);
    StringGrid1 = named(new BoardView(session_.game().board(), Posn), "StringGrid1");
    showBoardFont();
    fill->addWidget(StringGrid1);
}

void TForm1::buildRightColumn() {
    Pright = named(new QFrame(centralWidget()), "Pright");
    Pright->setFixedWidth(kRightColumnWidth);
    Pright->setFrameShape(QFrame::NoFrame);

    GB1 = named(new QGroupBox(QStringLiteral(" Статистика игры "), Pright), "GB1");
    GB1->setGeometry(8, 8, 113, 81);
    Label2 = label(GB1, "Label2", QStringLiteral("Компьютер = "), {8, 24});
    LabCom = label(GB1, "LabCom", QStringLiteral("0"), {80, 24});
    Label3 = label(GB1, "Label3", QStringLiteral("Игрок = "), {8, 40});
    labPl = label(GB1, "labPl", QStringLiteral("0"), {56, 40});
    Label4 = label(GB1, "Label4", QStringLiteral("Матчей ="), {8, 56});
    LabMat = label(GB1, "LabMat", QStringLiteral("0"), {64, 56});
    // A substitute font may be wider than the design's: keep each value clear of its caption.
    for (auto [caption, value] :
         {std::pair{Label2, LabCom}, std::pair{Label3, labPl}, std::pair{Label4, LabMat}}) {
        const int clear = caption->x() + caption->fontMetrics().horizontalAdvance(
                                             caption->text().trimmed() + QLatin1Char(' '));
        value->move(std::max(value->x(), clear), value->y());
    }

    Panel1 = named(new QFrame(Pright), "Panel1");
    Panel1->setGeometry(8, 96, 113, 22);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PBT1 = named(new QProgressBar(Panel1), "PBT1");
    PBT1->setGeometry(4, 6, 105, 10);
    PBT1->setRange(0, 100);
    PBT1->setValue(0);
    PBT1->setTextVisible(false);
    PBT1->setToolTip(QStringLiteral("Индикатор раздумий компьютера"));

    PanelNew = named(new QFrame(Pright), "PanelNew");
    PanelNew->setGeometry(6, 128, 115, 81);
    PanelNew->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = label(PanelNew, "Label1", QStringLiteral("Игра закончилась.\nНачать заново?"), {8, 8});
    const auto speedButton = [this](const char* name, int x, const QString& hint) {
        auto* b = named(new QToolButton(PanelNew), name);
        b->setGeometry(x, 48, 23, 22);
        b->setAutoRaise(true);
        b->setIconSize({16, 16});
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(hint);
        return b;
    };
    SBNY = speedButton("SBNY", 48, QStringLiteral("Начать новую игру"));
    SBNN = speedButton("SBNN", 80, QStringLiteral("Нажмешь и пожалеешь..."));
    connect(SBNY, &QToolButton::clicked, this, guarded(this, [this] { SBNYClick(); }));
    connect(SBNN, &QToolButton::clicked, this, guarded(this, [this] { SBNNClick(); }));
    PanelNew->hide();

    // Kept for the move choice's notes and the size label; never shown.
    DEBAG = named(new QGroupBox(QStringLiteral(" DEBAGER "), Pright), "DEBAG");
    DEBAG->setGeometry(8, 232, 113, 105);
    Label5 = label(DEBAG, "Label5", QStringLiteral("_"), {16, 20});
    Label6 = label(DEBAG, "Label6", QStringLiteral("_"), {16, 36});
    Label7 = label(DEBAG, "Label7", QStringLiteral("_"), {16, 52});
    Label8 = label(DEBAG, "Label8", QStringLiteral("_"), {16, 68});
    DEBAG->hide();

    GB2 = named(new QGroupBox(QStringLiteral(" Параметры игры "), Pright), "GB2");
    GB2->setGeometry(8, 160, 113, 57);
    Label9 = label(GB2, "Label9", QStringLiteral("Поле ="), {8, 16});
    LabSyze = label(GB2, "LabSyze", QStringLiteral("15x15"), {48, 16});
    Label10 = label(GB2, "Label10", QStringLiteral("Время игры ="), {8, 32});
    Label10->hide();
    GB2->hide();
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu"));
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             void (TForm1::*slot)()) {
        return namedAction(this, menu, name, caption, [this, slot] { (this->*slot)(); });
    };
    const auto separator = [](QMenu* menu, const char* name) {
        return named(menu->addSeparator(), name);
    };

    MGame = named(bar->addMenu(QStringLiteral("Игра")), "MGame");
    N1 = item(MGame, "N1", QStringLiteral("Новая игра"), &TForm1::N1Click);
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    N4 = separator(MGame, "N4");
    N2 = item(MGame, "N2", QStringLiteral("Загрузить игру"), &TForm1::N2Click);
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    N3 = item(MGame, "N3", QStringLiteral("Сохранить игру           "), &TForm1::N3Click);
    N3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    N6 = separator(MGame, "N6");
    N5 = item(MGame, "N5", QStringLiteral("Выход"), &TForm1::N5Click);

    MOptions = named(bar->addMenu(QStringLiteral("Настройки")), "MOptions");
    N11 = item(MOptions, "N11", QStringLiteral("Настройки I"), &TForm1::N11Click);
    N12 = item(MOptions, "N12", QStringLiteral("Настройки II"), &TForm1::N12Click);

    MHelp = named(bar->addMenu(QStringLiteral("Помощь")), "MHelp");
    N9 = item(MHelp, "N9", QStringLiteral("Правила игры"), &TForm1::N9Click);
    N8 = item(MHelp, "N8", QStringLiteral("Об авторе..."), &TForm1::N8Click);

    // Shortcuts work from anywhere in the window without opening the menu.
    for (QAction* a : {N1, N2, N3}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    applyFlatMenuStyle(bar);
}

void TForm1::applyIcons() {
    SBNY->setIcon(imageListIcon(ImageIndex::Tick));
    SBNN->setIcon(imageListIcon(ImageIndex::Cross));
    N2->setIcon(imageListIcon(ImageIndex::TextSheet));
    N3->setIcon(imageListIcon(ImageIndex::SheetWithPen));
    N11->setIcon(imageListIcon(ImageIndex::Tools));
    N12->setIcon(imageListIcon(ImageIndex::Tools));
    N1->setIcon(imageListIcon(ImageIndex::BlankSheet));
    N9->setIcon(imageListIcon(ImageIndex::Question));
    N8->setIcon(imageListIcon(ImageIndex::Head));
    N5->setIcon(imageListIcon(ImageIndex::ExitSign));
}
