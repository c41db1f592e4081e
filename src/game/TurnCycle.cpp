// SPDX-License-Identifier: GPL-3.0-or-later
#include "TurnJournal.h"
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
    int repeats = 0;
    for (;;) {
        progress(0);
        now_.flags.computerMovesAgain = false;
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
        if (!now_.flags.computerMovesAgain) {
            break;
        }
        now_.flags.computerMovesAgain = false;
        ++repeats;
    }
    for (int i = 0; i <= repeats; ++i) {
        progress(100);
    }
}

bool Game::playerMove(Cell cell, TurnJournal* journal) {
    if (!size().contains(cell) || !board_.isFree(cell)) {
        return false;
    }
    if (journal == nullptr) {
        setCell(cell, CellText::LowerX);
        turnCycle();
        return true;
    }
    journal->before = now_;
    journal->playerListBefore = playerCrossedOut_.size();
    journal->computerListBefore = computerCrossedOut_.size();
    recording_ = journal;
    // Whatever the cycle throws, what it did up to there is in the journal.
    const auto close = [&] {
        recording_ = nullptr;
        Candidates& c = *now_.candidates;
        if (c.fromIndex && c.built) {
            // Lists the index can give again are built again when read
            // rather than kept with the turn.
            c.built = false;
            std::vector<Cell>().swap(c.first); // their room too
            std::vector<Cell>().swap(c.final);
        }
        journal->after = now_;
        journal->playerTail.assign(playerCrossedOut_.begin() +
                                       static_cast<std::ptrdiff_t>(journal->playerListBefore),
                                   playerCrossedOut_.end());
        journal->computerTail.assign(computerCrossedOut_.begin() +
                                         static_cast<std::ptrdiff_t>(journal->computerListBefore),
                                     computerCrossedOut_.end());
    };
    try {
        setCell(cell, CellText::LowerX);
        turnCycle();
    } catch (...) {
        close();
        throw;
    }
    close();
    return true;
}

void Game::scanPosition() {
    scanPlayer();
    scanComputer();
}

} // namespace kvarnis
