// SPDX-License-Identifier: GPL-3.0-or-later
// What the player does on the board, and loading from the menu.
#include "ui/common/GameSession.h"
#include "ui/main/BoardView.h"
#include "ui/main/MainWindow.h"

#include <utility>

void MainWindow::keepPressedCell(kvarnis::Cell current) {
    pressedCell_ = current;
}

void MainWindow::playPressedCell() {
    // Only a release that follows a press on the board plays.
    if (const std::optional<kvarnis::Cell> cell = std::exchange(pressedCell_, std::nullopt)) {
        if (replaying()) {
            refuseMoveInReplay();
            return;
        }
        session_.playCell(*cell);
    }
}

void MainWindow::playCurrentCell(kvarnis::Cell current) {
    keepPressedCell(current);
    playPressedCell();
}

void MainWindow::askToLoad() {
    // Loading from the menu empties the crossed-out lists first, whatever the
    // dialog then does.
    session_.clearCrossedOut();
    emit loadRequested();
}
