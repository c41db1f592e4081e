// SPDX-License-Identifier: GPL-3.0-or-later
// The replay of the match: the board shows a step of the history while the
// match stays where it stands; leaving shows the match again as it was.
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/Named.h"
#include "ui/main/BoardView.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReplayPanel.h"
#include "ui/main/TurnReport.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <functional>

void MainWindow::buildReplay() {
    const auto on = [this](auto* sender, auto signal, auto action) {
        connect(sender, signal, this, guarded(this, std::move(action)));
    };
    // Whatever changes the match ends the replay first, before the window
    // shows the change: the steps read the history as it was.
    on(&session_, &GameSession::matchChanged, [this] { leaveReplay(); });

    replayPanel_ = new ReplayPanel;
    replayDock_ = named(new QDockWidget(this), "DockReplay");
    replayDock_->setWidget(replayPanel_);
    replayDock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    replayDock_->setTitleBarWidget(new QWidget(replayDock_)); // the panel says what it is
    // On the right, so that the board's cells stay where they were.
    addDockWidget(Qt::RightDockWidgetArea, replayDock_);
    replayDock_->hide();
    on(replayPanel_, &ReplayPanel::stepShown, [this] { showReplayStep(); });
    on(replayPanel_, &ReplayPanel::leaveRequested, [this] { leaveReplay(); });

    QAction* const exitGroup =
        gameMenu_->findChild<QAction*>(QStringLiteral("N6"), Qt::FindDirectChildrenOnly);
    replayItem_ = namedAction(this, nullptr, "actionReplay", tr("Просмотр партии"),
                              [this](bool on) { on ? beginReplay() : leaveReplay(); });
    replayItem_->setCheckable(true);
    replayItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    replayItem_->setShortcutContext(Qt::WindowShortcut);
    addAction(replayItem_);
    gameMenu_->insertAction(exitGroup, replayItem_);
    // The computer's turn ends before a replay can begin.
    on(&session_, &GameSession::thinkingChanged,
       [this](bool thinking) { replayItem_->setEnabled(!thinking); });

    const struct {
        const char* name;
        Qt::Key key;
        std::function<void()> go;
    } keys[] = {
        {"actionReplayBack", Qt::Key_Left, [this] { replayPanel_->stepBy(-1); }},
        {"actionReplayForward", Qt::Key_Right, [this] { replayPanel_->stepBy(1); }},
        {"actionReplayStart", Qt::Key_Home, [this] { replayPanel_->goToStart(); }},
        {"actionReplayEnd", Qt::Key_End, [this] { replayPanel_->goToEnd(); }},
        {"actionReplayLeave", Qt::Key_Escape, [this] { leaveReplay(); }},
    };
    for (const auto& key : keys) {
        QAction* a = namedAction(this, nullptr, key.name, QString(), key.go);
        a->setShortcut(QKeySequence(key.key));
        a->setShortcutContext(Qt::WindowShortcut);
        // Off outside a replay, so that the keys move the board's cursor.
        a->setEnabled(false);
        addAction(a);
        replayKeys_.push_back(a);
    }
}

bool MainWindow::replaying() const {
    return replayPanel_ != nullptr && replayPanel_->isOpen();
}

void MainWindow::beginReplay() {
    if (replaying() || session_.thinking()) {
        replayItem_->setChecked(replaying());
        return;
    }
    cellBeforeReplay_ = board_->currentCell();
    scrollBeforeReplay_ = {board_->horizontalScrollBar()->value(),
                           board_->verticalScrollBar()->value()};
    replayPanel_->begin(session_.match());
    board_->showBoard(&replayPanel_->replay().board());
    board_->setFramedCells(BoardView::Frames::Hint, {});
    replayDock_->show();
    for (QAction* key : replayKeys_) {
        key->setEnabled(true);
    }
    replayItem_->setChecked(true);
    setWindowTitle(tr("Кварнис. Просмотр партии"));
    showReplayStep();
}

void MainWindow::leaveReplay() {
    replayItem_->setChecked(false);
    if (!replaying()) {
        return;
    }
    // The board lets go of the replay's board before the replay goes.
    board_->showBoard(nullptr);
    replayPanel_->end();
    replayDock_->hide();
    for (QAction* key : replayKeys_) {
        key->setEnabled(false);
    }
    showScores();
    showComputerMove();
    board_->setFramedCells(BoardView::Frames::Hint, session_.hintCells());
    showResult();
    if (board_->boardSize().contains(cellBeforeReplay_)) {
        board_->setCurrentCell(cellBeforeReplay_);
    }
    board_->horizontalScrollBar()->setValue(scrollBeforeReplay_.x());
    board_->verticalScrollBar()->setValue(scrollBeforeReplay_.y());
    tellTurn();
}

void MainWindow::showReplayStep() {
    const kvarnis::MatchReplay& replay = replayPanel_->replay();
    const kvarnis::ReplayStep step = replay.step(replay.at());
    board_->refresh();
    // Framed whatever the switch: a replay is there to show the computer's play.
    board_->setFramedCells(BoardView::Frames::ComputerMove, replay.framedCells());
    showScoresOf({step.scores.computer, step.scores.player, session_.game().scores().matches});
    if (step.cell) {
        board_->setCurrentCell(*step.cell);
        board_->centreCellIfHidden(*step.cell);
    }
    turnStatus_->setAccessibleName(replayStepReport(replay.at(), replay.lastStep(), step));
}

void MainWindow::refuseMoveInReplay() {
    const QString note = tr("Во время просмотра партии ходить нельзя. Вернуться к игре — Esc.");
    replayPanel_->showNote(note);
    turnStatus_->setAccessibleName(note);
}
