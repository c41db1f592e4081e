// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the main window: the board, the right column with the
// statistics, the progress bar and the end-of-match panel, and the menu.
#include "game/Game.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Icons.h"
#include "ui/common/Named.h"
#include "ui/main/BoardView.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MenuStyle.h"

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
#include <functional>
#include <utility>

namespace {
// Builds the widgets of the main window and its menu bar, and ties buttons and items to the game
// session, to this window or to signals it emits. The builders keep pointers in members for later
// use: the labels, the progress bar, the end panel and its buttons, and the pairs of menu action
// and icon index. applyIcons needs buildRightColumn and buildMenu to have run, since it uses the
// two buttons of the one and the pairs of the other. Qt parents own the widgets, so nothing is
// deleted by hand.
constexpr int kRightColumnWidth = 126;

// Places a label by coordinates, outside any layout. Its size is fitted once, to the text given
// here; a longer text set later needs another adjustSize() to show in full.
QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* l = named(new QLabel(text, parent), name);
    l->move(at);
    l->adjustSize();
    return l;
}
} // namespace

// Returns the sunken frame for the caller to place. The layout makes the board view fill that
// frame, which owns it, while board_ only points to it.
QWidget* MainWindow::buildBoard() {
    auto* frame = named(new QFrame(centralWidget()), "Posn");
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    auto* fill = new QVBoxLayout(frame);
    fill->setContentsMargins(1, 1, 1, 1);
    board_ = named(new BoardView(session_.game().board(), frame), "StringGrid1");
    showBoardFont();
    fill->addWidget(board_);
    return frame;
}

// Children stand at fixed coordinates: most start at x 8 and are 113 wide, ending at 121 of the
// column's 126 pixels. The thinking label (y 128 to 160), the end panel (128 to 209) and the
// parameters box (160 to 217) share space, the panel overlapping both others. All three start
// hidden, and showing the panel together with either of them would cover one with the other.
QWidget* MainWindow::buildRightColumn() {
    auto* column = named(new QFrame(centralWidget()), "Pright");
    column->setFixedWidth(kRightColumnWidth);
    column->setFrameShape(QFrame::NoFrame);

    auto* statistics = named(new QGroupBox(tr(" Статистика игры "), column), "GB1");
    statistics->setGeometry(8, 8, 113, 81);
    // Each row names the member that receives its value label, so one loop can set all three. The
    // captions are only marked for translation here and pass through tr() in the loop; a caption
    // without the mark would not be picked up for translation.
    const struct {
        const char* captionName;
        const char* caption;
        QPoint captionAt;
        const char* valueName;
        QPoint valueAt;
        QLabel* MainWindow::*value;
    } rows[] = {
        {"Label2",
         QT_TRANSLATE_NOOP("MainWindow", "Компьютер = "),
         {8, 24},
         "LabCom",
         {80, 24},
         &MainWindow::computerScore_},
        {"Label3",
         QT_TRANSLATE_NOOP("MainWindow", "Игрок = "),
         {8, 40},
         "labPl",
         {56, 40},
         &MainWindow::playerScore_},
        {"Label4",
         QT_TRANSLATE_NOOP("MainWindow", "Матчей ="),
         {8, 56},
         "LabMat",
         {64, 56},
         &MainWindow::matches_},
    };
    for (const auto& row : rows) {
        QLabel* caption = label(statistics, row.captionName, tr(row.caption), row.captionAt);
        QLabel* value = label(statistics, row.valueName, QStringLiteral("0"), row.valueAt);
        // A substitute font may be wider than the design's: keep each value clear of its caption.
        const int clear = caption->x() + caption->fontMetrics().horizontalAdvance(
                                             caption->text().trimmed() + QLatin1Char(' '));
        // Trimming and adding one space evens out captions with and without a trailing one. If a
        // caption at x 8 measures 60 pixels with its space, `clear` is 68 and a value designed for
        // x 56 moves to 68; at 40 pixels `clear` is 48 and the value stays at 56.
        value->move(std::max(value->x(), clear), value->y());
        this->*row.value = value;
    }
    // The turn told to a screen reader: a label with no text and no size,
    // shown, so that readers find it, yet drawing nothing; its accessible
    // name is the sentence.
    turnStatus_ = named(new QLabel(statistics), "TurnStatus");
    turnStatus_->setGeometry(8, 72, 0, 0);

    auto* progressFrame = named(new QFrame(column), "Panel1");
    progressFrame->setGeometry(8, 96, 113, 22);
    progressFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    progress_ = named(new QProgressBar(progressFrame), "PBT1");
    progress_->setGeometry(4, 6, 105, 10);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setToolTip(tr("Индикатор раздумий компьютера"));
    // The bar shows no text, so a screen reader is given the tooltip as its name.
    progress_->setAccessibleName(progress_->toolTip());

    // Where the end-of-match panel stands, which never shows while the
    // computer thinks.
    thinkingLabel_ = named(new QLabel(tr("Компьютер думает…"), column), "LabThinking");
    thinkingLabel_->setGeometry(8, 128, 113, 32);
    thinkingLabel_->setWordWrap(true);
    thinkingLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    thinkingLabel_->hide();

    auto* panel = named(new QFrame(column), "PanelNew");
    endPanel_ = panel;
    panel->setGeometry(6, 128, 115, 81);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label(panel, "Label1", tr("Игра закончилась.\nНачать заново?"), {8, 8});
    // Takes the action as `auto`, so each caller can pass its own lambda type. Only x varies in
    // the placement: at 48 and 80, with a width of 23, the buttons end at 71 and 103, inside the
    // panel's 115.
    const auto speedButton = [this, panel](const char* name, int x, const QString& spoken,
                                           const QString& hint, auto action) {
        auto* b = named(new QToolButton(panel), name);
        // Only a picture shows on it: a reader says what it does.
        b->setAccessibleName(spoken);
        b->setGeometry(x, 48, 23, 22);
        b->setAutoRaise(true);
        b->setIconSize({16, 16});
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, guarded(this, std::move(action)));
        return b;
    };
    newMatchButton_ = speedButton("SBNY", 48, tr("Новая игра"), tr("Начать новую игру"),
                                  [this] { session_.startOver(); });
    closeButton_ =
        speedButton("SBNN", 80, tr("Выход"), tr("Нажмешь и пожалеешь..."), [this] { close(); });
    panel->hide();

    // Kept for the move choice's notes and the size label; never shown.
    auto* notes = named(new QGroupBox(QStringLiteral(" DEBAGER "), column), "DEBAG");
    notes->setGeometry(8, 232, 113, 105);
    const char* const noteNames[] = {"Label5", "Label6", "Label7", "Label8"};
    // noteLabels_ must not hold more entries than the four names above, or the loop would read
    // past them. The rows stand 16 pixels apart, at y 20, 36, 52 and 68.
    for (std::size_t i = 0; i < noteLabels_.size(); ++i) {
        noteLabels_[i] =
            label(notes, noteNames[i], QStringLiteral("_"), {16, 20 + 16 * static_cast<int>(i)});
    }
    notes->hide();

    auto* parameters = named(new QGroupBox(tr(" Параметры игры "), column), "GB2");
    parameters->setGeometry(8, 160, 113, 57);
    label(parameters, "Label9", tr("Поле ="), {8, 16});
    sizeLabel_ = label(parameters, "LabSyze", QStringLiteral("15x15"), {48, 16});
    // Hidden on its own account, so it stays hidden even if the box around it is shown.
    label(parameters, "Label10", tr("Время игры ="), {8, 32})->hide();
    parameters->hide();
    return column;
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu"));
    gameMenu_ = named(bar->addMenu(tr("Игра")), "MGame");
    optionsMenu_ = named(bar->addMenu(tr("Настройки")), "MOptions");
    helpMenu_ = named(bar->addMenu(tr("Помощь")), "MHelp");

    // Makes one handler per tab. The tab is captured by value, because the handler runs long after
    // openOptions has returned.
    const auto openOptions = [this](OptionsTab tab) {
        return [this, tab] { emit optionsRequested(tab); };
    };
    // The classic items; a separator named in the first column goes before its item.
    const struct {
        // Null means no separator. The rows are added in table order, which is therefore the order
        // within each menu, and the three menus must exist before the table copies their pointers.
        const char* separatorBefore;
        QMenu* menu;
        const char* name;
        QString caption;
        QKeySequence shortcut;
        ImageIndex icon;
        std::function<void()> action;
    } items[] = {
        {nullptr, gameMenu_, "N1", tr("Новая игра"), QKeySequence(Qt::CTRL | Qt::Key_N),
         ImageIndex::BlankSheet, [this] { session_.newMatch(); }},
        {"N4", gameMenu_, "N2", tr("Загрузить игру"), QKeySequence(Qt::CTRL | Qt::Key_O),
         ImageIndex::TextSheet, [this] { askToLoad(); }},
        {nullptr, gameMenu_, "N3", tr("Сохранить игру           "),
         QKeySequence(Qt::CTRL | Qt::Key_S), ImageIndex::SheetWithPen,
         [this] { emit saveRequested(); }},
        {"N6", gameMenu_, "N5", tr("Выход"), QKeySequence(), ImageIndex::ExitSign,
         [this] { close(); }},
        {nullptr, optionsMenu_, "N11", tr("Настройки I"), QKeySequence(), ImageIndex::Tools,
         openOptions(OptionsTab::Size)},
        {nullptr, optionsMenu_, "N12", tr("Настройки II"), QKeySequence(), ImageIndex::Tools,
         openOptions(OptionsTab::Font)},
        {nullptr, helpMenu_, "N9", tr("Правила игры"), QKeySequence(), ImageIndex::Question,
         openOptions(OptionsTab::Rules)},
        {nullptr, helpMenu_, "N8", tr("Об авторе..."), QKeySequence(), ImageIndex::Head,
         openOptions(OptionsTab::About)},
    };
    for (const auto& item : items) {
        if (item.separatorBefore != nullptr) {
            named(item.menu->addSeparator(), item.separatorBefore);
        }
        QAction* action = namedAction(this, item.menu, item.name, item.caption, item.action);
        if (!item.shortcut.isEmpty()) {
            action->setShortcut(item.shortcut);
            // Shortcuts work from anywhere in the window without opening the menu.
            action->setShortcutContext(Qt::WindowShortcut);
            // Makes the window itself one of the action's widgets, so the shortcut is not tied to
            // the menu alone.
            addAction(action);
        }
        // Keeps the index rather than a finished icon, so that applyIcons can draw the picture
        // later.
        itemIcons_.emplace_back(action, item.icon);
    }
    applyFlatMenuStyle(bar);
}

// Looks up each picture anew and replaces the icon in place, so it can be called repeatedly. Both
// buttons must already exist, while an empty itemIcons_ merely leaves the loop with nothing to do.
void MainWindow::applyIcons() {
    newMatchButton_->setIcon(imageListIcon(ImageIndex::Tick));
    closeButton_->setIcon(imageListIcon(ImageIndex::Cross));
    for (const auto& [item, icon] : itemIcons_) {
        item->setIcon(imageListIcon(icon));
    }
}
