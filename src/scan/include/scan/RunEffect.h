// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"
#include "scan/ScanRules.h"

namespace kvarnis::scan {

// One step along a direction.
struct Step {
    int dc;
    int dr;
};

[[nodiscard]] constexpr Step stepOf(Direction direction) {
    switch (direction) {
    case Direction::Rows:
        return {1, 0};
    case Direction::Columns:
        return {0, 1};
    case Direction::DownLeft:
        return {-1, 1};
    case Direction::DownRight:
        return {1, 1};
    }
    return {1, 0};
}

[[nodiscard]] constexpr Cell offset(Cell cell, Step step, int times) {
    return {cell.col + times * step.dc, cell.row + times * step.dr};
}

// The lines of a direction, numbered so that the board can be walked row by
// row with a run counter per line.
[[nodiscard]] constexpr std::size_t lineCount(Direction direction, BoardSize size) {
    switch (direction) {
    case Direction::Rows:
        return static_cast<std::size_t>(size.rows);
    case Direction::Columns:
        return static_cast<std::size_t>(size.cols);
    default:
        return static_cast<std::size_t>(size.cols + size.rows - 1);
    }
}

[[nodiscard]] constexpr std::size_t lineOf(Direction direction, Cell cell, BoardSize size) {
    switch (direction) {
    case Direction::Rows:
        return static_cast<std::size_t>(cell.row);
    case Direction::Columns:
        return static_cast<std::size_t>(cell.col);
    case Direction::DownLeft:
        return static_cast<std::size_t>(cell.col + cell.row);
    case Direction::DownRight:
        return static_cast<std::size_t>(cell.col - cell.row + size.rows - 1);
    }
    return 0;
}

// Flags as bits, so that a run's flags can be counted.
using FlagBits = unsigned;
[[nodiscard]] constexpr FlagBits flagBit(Flag flag) {
    return flag == Flag::None ? 0u : 1u << (static_cast<unsigned>(flag) - 1);
}

// What one run adds: an amount to each of its end cells that lies on the
// board, the flags it raises, and whether it is a completed row.
struct RunEffect {
    Cell before;
    Cell after;
    int beforeAmount = 0; // 0 also when the cell is off the board
    int afterAmount = 0;
    bool beforeOnBoard = false;
    bool afterOnBoard = false;
    FlagBits flags = 0;
    bool completed = false;
};

// A second cell off the board brings the diagonal correction when it lies
// beyond one edge only, level with an inner cell of that edge.
[[nodiscard]] inline bool diagonalEdgeApplies(Cell second, BoardSize size) {
    const bool colOutside = second.col < 0 || second.col >= size.cols;
    const bool rowOutside = second.row < 0 || second.row >= size.rows;
    const bool colInner = second.col >= 1 && second.col <= size.cols - 2;
    const bool rowInner = second.row >= 1 && second.row <= size.rows - 2;
    return (colOutside && rowInner) || (rowOutside && colInner);
}

// The evaluation of one run of n marks from `first` to `last`, shared by every
// direction, both sides and every walk; the differences live in the rule
// tables. `BoardLike` has size() and kind(Cell): the board, or the board as
// it stood before some changes.
template <typename BoardLike>
[[nodiscard]] RunEffect evaluateRun(const BoardLike& board, const SideRules& side,
                                    const DirectionRules& rules, Cell first, Cell last, int n) {
    const BoardSize size = board.size();
    const Step step = stepOf(rules.direction);
    RunEffect effect;
    effect.before = offset(first, step, -1);
    effect.after = offset(last, step, 1);
    effect.beforeOnBoard = size.contains(effect.before);
    effect.afterOnBoard = size.contains(effect.after);
    if (n == 1) {
        // A lone mark: no flag, join, edge or open-ends term applies.
        effect.beforeAmount = effect.beforeOnBoard ? 1 + baseWeight(1) : 0;
        effect.afterAmount = effect.afterOnBoard ? 1 + baseWeight(1) : 0;
        return effect;
    }
    const bool beforeFree = effect.beforeOnBoard && board.kind(effect.before) == CellText::Empty;
    const bool afterFree = effect.afterOnBoard && board.kind(effect.after) == CellText::Empty;

    if (n == 3 && (beforeFree || afterFree)) {
        effect.flags |= flagBit(side.threeFlag);
    }
    if (n == 4 && (beforeFree || afterFree)) {
        effect.flags |= flagBit(side.fourFlag);
    }
    effect.completed = n >= 5;

    const auto holdsPlayersMark = [&](Cell cell) {
        return size.contains(cell) && board.kind(cell) == CellText::LowerX;
    };
    const Cell secondBefore = offset(first, step, -2);
    const Cell secondAfter = offset(last, step, 2);
    int joinBefore = 0;
    int joinAfter = 0;
    if (n >= 2 && n <= 4) {
        if (holdsPlayersMark(secondAfter)) {
            joinAfter = rules.joinAfter[static_cast<std::size_t>(n - 2)];
        }
        if (holdsPlayersMark(secondBefore)) {
            joinBefore = rules.joinBefore[static_cast<std::size_t>(n - 2)];
            if (n == 3 && rules.joinedThreeRaises4a) {
                effect.flags |= flagBit(Flag::PlayerFour);
            }
        }
    }

    bool edgeBefore = false;
    bool edgeAfter = false;
    if (rules.edge == EdgeRule::AlongLine) {
        // The run starts on one of the line's first two cells, or ends on one
        // of its last three.
        edgeBefore = !size.contains(secondBefore);
        edgeAfter = !size.contains(offset(last, step, 3));
    } else {
        edgeBefore = diagonalEdgeApplies(secondBefore, size);
        edgeAfter = diagonalEdgeApplies(secondAfter, size);
    }

    int openEnds = 0;
    if (rules.openEnds && beforeFree && afterFree) {
        openEnds = openEndsBonus(n);
        if (n == 3) {
            effect.flags |= flagBit(Flag::PlayerFour);
        }
    }

    const int common = n + baseWeight(n) + openEnds;
    if (effect.beforeOnBoard) {
        effect.beforeAmount = common + joinBefore + (edgeBefore ? edgeCorrection(n) : 0);
    }
    if (effect.afterOnBoard) {
        effect.afterAmount = common + joinAfter + (edgeAfter ? edgeCorrection(n) : 0);
    }
    return effect;
}

} // namespace kvarnis::scan
