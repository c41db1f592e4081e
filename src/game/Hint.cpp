// SPDX-License-Identifier: GPL-3.0-or-later
// The hint: the computer's move choice made for the player's "x".
#include "BestCells.h"
#include "game/Game.h"
#include "scan/LineScan.h"

namespace kvarnis {

std::vector<Cell> Game::hint(AiLevel level) const {
    // A fresh scan of the board as it stands, into grids of its own: the
    // game's weights may be stale (after a load or a new match) or empty.
    const BoardSize grid = board_.size();
    WeightGrid own(grid);   // from the player's runs: the player's attack
    WeightGrid other(grid); // from the computer's runs: what the player must defend against
    own.fill(0);
    other.fill(0);
    scan::ScanReport ownReport;
    scan::ScanReport otherReport;
    scan::scanLines(board_, scan::kPlayerScan, own, ownReport);
    scan::scanLines(board_, scan::kComputerScan, other, otherReport);
    const std::size_t count = grid.cellCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (holdsMark(board_.kindAt(i))) {
            own.setAt(i, 0);
            other.setAt(i, 0);
        }
    }
    // The level's table with the sides' threats swapped: the player's four
    // (line4a) is its own, the computer's four (line4b) and three (line3b,
    // which nothing raises) are the other side's.
    const ChoiceMode mode = modeFor(level, ownReport.playerFour, otherReport.computerFour, false);
    const WeightGrid& primary = mode == ChoiceMode::Defence ? other : own;

    std::vector<Cell> first;
    std::vector<Cell> cells;
    walkBestCells(primary, own, board_, first, cells);
    return cells;
}

} // namespace kvarnis
