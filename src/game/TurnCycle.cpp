// SPDX-License-Identifier: GPL-3.0-or-later
#include "TurnRecord.h"
#include "game/Game.h"

namespace kvarnis {

void Game::progress(int position) {
    if (onProgress) {
        onProgress(position);
    }
}

// The cycle runs again in full, as a loop rather than nested, while the
// computer's move completes a row; each repeat ends with its own 100.
void Game::turnCycle() {
    dropHistory();
    int repeats = 0;
    for (;;) {
        progress(0);
        flags_.computerMovesAgain = false;
        scanPlayer();
        progress(20);
        scanComputer();
        progress(40);
        clearOccupiedWeights();
        progress(45);
        crossOutRows();
        progress(50);
        computerMove();
        progress(60);
        crossOutRows();
        scanPlayer();
        progress(75);
        scanComputer();
        progress(90);
        clearOccupiedWeights();
        crossOutRows();
        if (!flags_.computerMovesAgain) {
            break;
        }
        flags_.computerMovesAgain = false;
        ++repeats;
    }
    for (int i = 0; i <= repeats; ++i) {
        progress(100);
    }
}

bool Game::playerMove(Cell cell) {
    if (!size().contains(cell) || !board_.isFree(cell)) {
        return false;
    }
    beginTurn();
    try {
        setCell(cell, CellText::LowerX);
        turnCycle();
    } catch (...) {
        endTurn(); // what the turn did so far can still be undone
        throw;
    }
    endTurn();
    return true;
}

} // namespace kvarnis
