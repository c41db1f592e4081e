// SPDX-License-Identifier: GPL-3.0-or-later
// The hint: the computer's move choice made for the player's "x".
#include "game/Game.h"
#include "scan/LineScan.h"

#include <algorithm>

namespace kvarnis {

std::vector<Cell> Game::hint() const {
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
        const CellText kind = board_.kindAt(i);
        if (kind != CellText::Empty && kind != CellText::Other) {
            own.setAt(i, 0);
            other.setAt(i, 0);
        }
    }
    // The level's table with the sides' threats swapped: the player's four
    // (line4a) is its own, the computer's four (line4b) and three (line3b,
    // which nothing raises) are the other side's.
    const ChoiceMode mode =
        modeFor(aiLevel_, ownReport.playerFour, otherReport.computerFour, false);
    const WeightGrid& primary = mode == ChoiceMode::Defence ? other : own;

    int best = 0;
    for (std::size_t i = 0; i < count; ++i) {
        best = std::max(best, primary.valueAt(i));
    }
    int best2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (primary.valueAt(i) >= best) {
            best2 = std::max(best2, own.valueAt(i));
        }
    }
    std::vector<Cell> cells;
    const auto cols = static_cast<std::size_t>(grid.cols);
    for (std::size_t i = 0; i < count; ++i) {
        if (primary.valueAt(i) >= best && own.valueAt(i) == best2 &&
            board_.kindAt(i) == CellText::Empty) {
            cells.push_back({static_cast<int>(i % cols), static_cast<int>(i / cols)});
        }
    }
    return cells;
}

} // namespace kvarnis
