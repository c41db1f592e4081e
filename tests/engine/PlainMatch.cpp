// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainMatch.h"

#include "scan/LineScan.h"

#include <algorithm>

namespace kvarnis::testing {

// Plays a match on a MatchState by working everything out from the board at each step. A move onto
// a cell that is off the board or not free is refused and changes nothing; otherwise turnCycle
// scans both sides into weights and flags, lets the computer choose from them, then scans and
// crosses out again. The scans must run before computerMove, which reads their weights and flags
// and then lowers the flags. Sounds, progress values and choices gather in vectors in the order
// they occur.
bool PlainMatch::playerMove(Cell cell) {
    if (!state.board.size().contains(cell) || !state.board.isFree(cell)) {
        return false;
    }
    state.board.setKind(cell, CellText::LowerX);
    turnCycle();
    return true;
}

void PlainMatch::turnCycle() {
    int repeats = 0;
    // Another pass follows when the second scanComputer finds a row the computer completed, which
    // earns it a further move. A row found by the first scanComputer does not count, because the
    // second scanPlayer clears the flag again.
    for (;;) {
        progress.push_back(0);
        state.flags.computerMovesAgain = false;
        scanPlayer();
        progress.push_back(20);
        scanComputer();
        progress.push_back(40);
        clearOccupiedWeights();
        progress.push_back(45);
        crossOutRows();
        progress.push_back(50);
        computerMove();
        progress.push_back(60);
        crossOutRows();
        scanPlayer();
        progress.push_back(75);
        scanComputer();
        progress.push_back(90);
        clearOccupiedWeights();
        crossOutRows();
        if (!state.flags.computerMovesAgain) {
            break;
        }
        state.flags.computerMovesAgain = false;
        ++repeats;
    }
    // The 100s come together after the last pass, one for each pass: with one extra move the list
    // ends 90, 100, 100.
    for (int i = 0; i <= repeats; ++i) {
        progress.push_back(100);
    }
}

void PlainMatch::scanSide(bool player) {
    const BoardSize size = state.board.size();
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            const CellText kind = state.board.kind({c, r});
            // CellText::Other stays unmarked like an empty cell, so clearOccupiedWeights does not
            // call the board full while such a cell remains outside the crossed-out lists.
            state.occupied.set({c, r}, kind != CellText::Empty && kind != CellText::Other);
        }
    }
    WeightGrid& weights = player ? state.defenceWeights : state.attackWeights;
    weights.fill(0);
    const scan::SideRules& rules = player ? scan::kPlayerScan : scan::kComputerScan;
    scan::ScanReport report;
    for (const auto& direction : rules.directions) {
        scan::scanLineByLine(state.board, rules, direction, weights, report);
    }
    MatchFlags& f = state.flags;
    if (player) {
        // The flags are or-ed in, so those raised by the closing scans of one cycle still stand
        // beside those of the next cycle's first scans, until computerMove lowers them.
        f.playerThree = f.playerThree || report.playerThree;
        f.playerFour = f.playerFour || report.playerFour;
    } else {
        f.computerFour = f.computerFour || report.computerFour;
    }
    auto& list = player ? state.playerCrossedOut : state.computerCrossedOut;
    // A row gives one point and one sound however long it is. A cell shared by two rows is listed
    // twice, which does no harm in crossOutRows: it writes the same kind again.
    for (const auto& row : report.completedRows) {
        (player ? f.playerCompletedRow : f.computerMovesAgain) = true;
        ++(player ? state.scores.player : state.scores.computer);
        sounds.push_back(player ? SoundKind::PlayerRow : SoundKind::ComputerRow);
        list.insert(list.end(), row.begin(), row.end());
    }
}

void PlainMatch::scanPlayer() {
    state.flags.computerMovesAgain = false;
    scanSide(true);
}

void PlainMatch::scanComputer() {
    scanSide(false);
}

void PlainMatch::clearOccupiedWeights() {
    for (const auto* list : {&state.playerCrossedOut, &state.computerCrossedOut}) {
        for (const Cell cell : *list) {
            if (state.occupied.size().contains(cell)) {
                state.occupied.set(cell, true);
            }
        }
    }
    bool full = true;
    const BoardSize size = state.board.size();
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            if (state.occupied.isMarked({c, r})) {
                state.defenceWeights.set({c, r}, 0);
                state.attackWeights.set({c, r}, 0);
            } else {
                full = false;
            }
        }
    }
    state.boardFull = full;
}

void PlainMatch::crossOutRows() {
    for (const Cell cell : state.playerCrossedOut) {
        if (state.board.size().contains(cell)) {
            state.board.setKind(cell, CellText::UpperX);
        }
    }
    for (const Cell cell : state.computerCrossedOut) {
        if (state.board.size().contains(cell)) {
            state.board.setKind(cell, CellText::UpperO);
        }
    }
}

void PlainMatch::lowerFlags() {
    MatchFlags& f = state.flags;
    f.firstMove = f.playerFour = f.playerThree = false;
    f.computerFour = f.computerThree = f.playerCompletedRow = false;
}

void PlainMatch::computerMove() {
    MatchFlags& f = state.flags;
    // A row completed by the player costs the computer its move: nothing is placed or added to
    // moves, and the flags are only noted and lowered.
    if (!f.playerCompletedRow) {
        random_.reseed();
        ChoiceMode mode = ChoiceMode::Defence;
        if (f.firstMove) {
            lowerFlags();
        } else if (level_ == AiLevel::Defensive) {
            mode = f.computerFour ? ChoiceMode::Attack : ChoiceMode::Defence;
        } else if (level_ == AiLevel::Competent) {
            // With playerThree alone raised, Defensive and Competent defend while the remaining
            // level attacks; that level defends only when playerThree and playerFour are both up
            // and computerFour is not.
            mode = f.computerFour                    ? ChoiceMode::Attack
                   : (f.playerFour || f.playerThree) ? ChoiceMode::Defence
                                                     : ChoiceMode::Attack;
        } else {
            mode = (!f.computerFour && f.playerFour && f.playerThree) ? ChoiceMode::Defence
                                                                      : ChoiceMode::Attack;
        }
        findBestCells(mode);
        std::optional<Cell> taken;
        if (!state.finalCandidates.empty()) {
            taken = state.finalCandidates[drawIndex(
                random_, static_cast<std::uint32_t>(state.finalCandidates.size()))];
            state.board.setKind(*taken, CellText::LowerO);
        }
        moves.emplace_back(mode, taken);
        clearOccupiedWeights();
    }
    state.lastChoice = ThreatNotes{f.playerThree, f.playerFour, f.computerThree, f.computerFour};
    lowerFlags();
}

// The first pass keeps the cells with the highest weight for the mode, the second keeps those of
// them with the highest attack weight. If two free cells tie at defence 13 with attack weights 2
// and 5, only the second is left. In attack mode both passes read the same grid.
void PlainMatch::findBestCells(ChoiceMode mode) {
    auto& first = state.firstPassCandidates;
    auto& final = state.finalCandidates;
    first.clear();
    final.clear();
    const WeightGrid& primary =
        mode == ChoiceMode::Defence ? state.defenceWeights : state.attackWeights;
    const BoardSize size = primary.size();
    int best = 0;
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            best = std::max(best, primary.value({c, r}));
        }
    }
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            if (primary.value({c, r}) >= best) {
                first.push_back({c, r});
            }
        }
    }
    int best2 = 0;
    for (const Cell cell : first) {
        best2 = std::max(best2, state.attackWeights.value(cell));
    }
    for (const Cell cell : first) {
        // When every weight is 0, best is 0 and the first pass lets all cells through, occupied
        // ones too; the free test keeps those from being chosen.
        if (state.attackWeights.value(cell) == best2 && state.board.isFree(cell)) {
            final.push_back(cell);
        }
    }
}

} // namespace kvarnis::testing
