// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kvarnis::testing {

struct Mark {
    Cell cell;
    char text;
};

// A board of the given side with the marks placed ('x', 'o', 'X', 'O').
inline Board boardWith(int side, const std::vector<Mark>& marks) {
    Board board(BoardSize{side, side});
    for (const auto& mark : marks) {
        board.setText(mark.cell, std::string(1, mark.text));
    }
    return board;
}

// Marks along a line: `count` cells from `first`, one (dc, dr) step apart.
inline std::vector<Mark> run(char text, Cell first, int dc, int dr, int count) {
    std::vector<Mark> marks;
    for (int i = 0; i < count; ++i) {
        marks.push_back({{first.col + i * dc, first.row + i * dr}, text});
    }
    return marks;
}

inline std::vector<Mark> operator+(std::vector<Mark> a, const std::vector<Mark>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A board drawn as text, one string per row: '.' free, any other char that text.
inline Board boardFromRows(const std::vector<std::string>& rows) {
    Board board(BoardSize{static_cast<int>(rows.front().size()), static_cast<int>(rows.size())});
    for (int r = 0; r < board.rows(); ++r) {
        for (int c = 0; c < board.cols(); ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (ch != '.') {
                board.setText({c, r}, std::string(1, ch));
            }
        }
    }
    return board;
}

} // namespace kvarnis::testing
