#pragma once

#include "Board.h"
#include "Grids.h"
#include "ScanRules.h"

#include <vector>

namespace kvarnis::scan {

// What one scan found besides the weights.
struct ScanReport {
    bool line3a = false;
    bool line4a = false;
    bool line4b = false;
    // Each completed row's cells in listing order, rows in the order found.
    std::vector<std::vector<Cell>> completedRows;

    void raise(Flag flag);
};

// One line of the board: its first cell, its step and its number of cells.
struct Line {
    Cell first;
    int stepCol;
    int stepRow;
    int length;

    [[nodiscard]] Cell at(int position) const {
        return {first.col + position * stepCol, first.row + position * stepRow};
    }
};

// The lines of one direction in scan order.
[[nodiscard]] std::vector<Line> linesOf(Direction direction, BoardSize size);

// The row, column and both diagonal scans of one side, adding to `weights`
// (which the preparation pass has set to zero).
void scanLines(const Board& board, const SideRules& side, WeightGrid& weights,
               ScanReport& report);

// One direction alone; the four-direction scan is these in table order.
void scanDirection(const Board& board, const SideRules& side, const DirectionRules& rules,
                   WeightGrid& weights, ScanReport& report);

} // namespace kvarnis::scan
