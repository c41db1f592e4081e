// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace kvarnis {

// A board cell, addressed as (column, row) from the top-left corner.
struct Cell {
    int col = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Column and row counts of the board; every grid of a match shares them.
struct BoardSize {
    int cols = 0;
    int rows = 0;
    friend bool operator==(const BoardSize&, const BoardSize&) = default;

    [[nodiscard]] std::size_t cellCount() const {
        return static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    }
    [[nodiscard]] bool contains(Cell c) const {
        return c.col >= 0 && c.row >= 0 && c.col < cols && c.row < rows;
    }
    // Cells are stored row by row.
    [[nodiscard]] std::size_t index(Cell c) const {
        return static_cast<std::size_t>(c.row) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(c.col);
    }
};

// The largest side a board may have, from any source.
inline constexpr int kMaxBoardSide = 1000;

} // namespace kvarnis
