// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"
#include "scan/Grids.h"
#include "scan/RunEffect.h"
#include "scan/ScanRules.h"

#include <utility>
#include <vector>

namespace kvarnis::scan {

// What one scan found besides the weights.
struct ScanReport {
    bool playerThree = false;
    bool playerFour = false;
    bool computerFour = false;
    // Each completed row's cells in listing order, rows in the order found.
    std::vector<std::vector<Cell>> completedRows;

    void raise(Flag flag);
    void raise(FlagBits flags);
};

// One line of the board: its first cell, its step and its number of cells.
struct Line {
    Cell first;
    Step step;
    int length;

    [[nodiscard]] Cell at(int position) const {
        return {first.col + position * step.dc, first.row + position * step.dr};
    }
};

// The lines of one direction in scan order.
[[nodiscard]] std::vector<Line> linesOf(Direction direction, BoardSize size);

// The place of a run in its direction's scan: its line's number, then its
// place along the line.
[[nodiscard]] std::pair<int, int> scanOrderKey(Direction direction, Cell first);

// A completed row's cells in the listing order of its direction.
[[nodiscard]] std::vector<Cell> completedRowCells(const DirectionRules& rules, Cell first,
                                                  Cell last, int n);

using DirectionMask = unsigned;
[[nodiscard]] constexpr DirectionMask directionBit(Direction d) {
    return 1u << static_cast<unsigned>(d);
}
inline constexpr DirectionMask kAllDirections = 0xFu;

// The row, column and both diagonal scans of one side, adding to `weights`
// (which the preparation pass has set to zero). The board is walked once, row
// by row, for all four directions; the completed rows are reported in the
// order of the scans: rows, columns, down-left, down-right, each by line and
// along the line.
void scanLines(const Board& board, const SideRules& side, WeightGrid& weights, ScanReport& report);

// The same for the directions in `mask` only.
void scanDirections(const Board& board, const SideRules& side, WeightGrid& weights,
                    ScanReport& report, DirectionMask mask);

// One direction, walked line after line and along each line: the plain form
// of the scan, which the row-by-row walk must match.
void scanLineByLine(const Board& board, const SideRules& side, const DirectionRules& rules,
                    WeightGrid& weights, ScanReport& report);

} // namespace kvarnis::scan
