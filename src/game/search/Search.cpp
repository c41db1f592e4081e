// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Search.h"

#include "Position.h"
#include "Searcher.h"

#include <algorithm>
#include <limits>

namespace kvarnis {

namespace {

using search::Position;

int sideIndex(Side side) {
    return side == Side::Player ? 0 : 1;
}

bool raised(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

std::uint64_t mixSeed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// With no lower-case mark on the board there is nothing to read: the free
// cells with the most room for a row around them, nearest the middle.
std::vector<int> openingMoves(const Position& pos) {
    const BoardSize size = pos.size();
    std::vector<int> best;
    long bestRoom = -1;
    long bestDistance = 0;
    const std::array<Cell, 4> steps{Cell{1, 0}, Cell{0, 1}, Cell{-1, 1}, Cell{1, 1}};
    const bool allFree = static_cast<std::size_t>(pos.freeCells()) == size.cellCount();
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            const int index = pos.indexOf({c, r});
            if (pos.at(index) != search::kEmpty) {
                continue;
            }
            long room = 0;
            if (!allFree) {
                // Windows of five free cells through the cell.
                for (const Cell step : steps) {
                    int run = 1;
                    int back = 0;
                    while (back < 4 &&
                           pos.onBoard({c - (back + 1) * step.col, r - (back + 1) * step.row}) &&
                           pos.at(pos.indexOf({c - (back + 1) * step.col,
                                               r - (back + 1) * step.row})) == search::kEmpty) {
                        ++back;
                    }
                    int ahead = 0;
                    while (ahead < 4 &&
                           pos.onBoard({c + (ahead + 1) * step.col, r + (ahead + 1) * step.row}) &&
                           pos.at(pos.indexOf({c + (ahead + 1) * step.col,
                                               r + (ahead + 1) * step.row})) == search::kEmpty) {
                        ++ahead;
                    }
                    run += back + ahead;
                    room += std::max(0, run - 4);
                }
            }
            const long dc = 2L * c - (size.cols - 1);
            const long dr = 2L * r - (size.rows - 1);
            const long distance = dc * dc + dr * dr;
            if (room > bestRoom || (room == bestRoom && distance < bestDistance)) {
                best.assign(1, index);
                bestRoom = room;
                bestDistance = distance;
            } else if (room == bestRoom && distance == bestDistance) {
                best.push_back(index);
            }
        }
    }
    return best;
}

std::vector<int> bestIndices(Position& pos, const SearchLimits& limits,
                             const std::atomic<bool>* stop) {
    if (pos.freeCells() == 0) {
        return {};
    }
    if (pos.lowerMarks() == 0) {
        return openingMoves(pos);
    }
    search::Searcher searcher(pos, limits.nodes, stop);
    return searcher.bestMoves();
}

std::vector<Cell> cellsOf(const Position& pos, const std::vector<int>& indices) {
    std::vector<Cell> cells;
    cells.reserve(indices.size());
    for (const int index : indices) {
        cells.push_back(pos.cellOf(index));
    }
    return cells;
}

// The side's turn from the position: a choice, and after each row its chosen
// cell crosses out, the choice for the extra move.
Choice chooseIn(Position& pos, const SearchLimits& limits, const std::atomic<bool>* stop) {
    Choice choice;
    std::vector<int> best = bestIndices(pos, limits, stop);
    choice.best = cellsOf(pos, best);
    std::uint64_t seed = limits.seed;
    const int side = pos.toMove();
    int made = 0;
    while (!best.empty() && !raised(stop)) {
        seed = mixSeed(seed);
        const int cell = best[static_cast<std::size_t>(seed % best.size())];
        choice.plan.push_back(pos.cellOf(cell));
        ++made;
        if (pos.make(cell) == 0 || pos.freeCells() == 0) {
            break;
        }
        pos.setToMove(side);
        best = bestIndices(pos, limits, stop);
    }
    while (made-- > 0) {
        pos.unmake();
    }
    pos.setToMove(side);
    if (raised(stop)) {
        return {}; // stopped: nothing of a cut search is offered
    }
    return choice;
}

} // namespace

Choice choose(const Board& board, Side toMove, const SearchLimits& limits,
              const std::atomic<bool>* stop) {
    Position pos(board);
    pos.setToMove(sideIndex(toMove));
    return chooseIn(pos, limits, stop);
}

Reply replyTo(const Board& before, Cell playerCell, const SearchLimits& limits,
              const std::atomic<bool>* stop) {
    Reply reply;
    if (!before.size().contains(playerCell) || !before.isFree(playerCell)) {
        return reply;
    }
    Board board = before;
    board.setKind(playerCell, CellText::LowerX);
    Position pos(board);
    if (pos.settledRows(0) > 0) {
        reply.playerMovesAgain = true;
        return reply;
    }
    pos.setToMove(1);
    reply.plan = chooseIn(pos, limits, stop).plan;
    return reply;
}

Played playAndCross(const Board& board, Cell cell, Side side) {
    Position pos(board);
    pos.setToMove(sideIndex(side));
    Played played;
    if (board.size().contains(cell) && pos.at(pos.indexOf(cell)) == search::kEmpty) {
        played.rows = pos.make(pos.indexOf(cell));
    }
    played.board = board;
    pos.writeTo(played.board);
    return played;
}

} // namespace kvarnis
