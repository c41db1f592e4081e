// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Search.h"

#include "Mix.h"
#include "Position.h"
#include "Searcher.h"

#include <algorithm>
#include <limits>

namespace kvarnis {

namespace {

using search::Position;

// Chooses where a side plays next and applies single moves to a board. A board without lower-case
// marks is answered by the roomiest free cells; otherwise a Position is built and searched. Both
// choose and replyTo end in chooseIn, which plays its pick on that Position, searches again while
// picks cross out rows, and then takes its moves back. The plan holds the picked cells in playing
// order, and the offers hold, entry for entry, the equal choices each was picked from. A raised
// stop flag empties a searched result.
int sideIndex(Side side) {
    return side == Side::Player ? 0 : 1;
}

// A null pointer means the search cannot be stopped from outside. Relaxed order is enough, since
// no other data is read on the strength of the flag.
bool raised(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// With no lower-case mark on the board there is nothing to read: the free
// cells with the most room for a row around them, nearest the middle.
std::vector<Cell> openingCells(const Board& board) {
    const BoardSize size = board.size();
    const auto* kinds = board.data();
    const bool allFree = std::all_of(kinds, kinds + size.cellCount(),
                                     [](CellText k) { return k == CellText::Empty; });
    // The bounds test comes first, so the walks below can step past an edge and simply end there.
    const auto isFree = [&](int c, int r) {
        return size.contains({c, r}) && board.kind({c, r}) == CellText::Empty;
    };
    std::vector<Cell> best;
    // Below any real room, so the first free cell always becomes the best so far; only a board
    // with no free cell returns an empty list.
    long bestRoom = -1;
    long bestDistance = 0;
    constexpr std::array<std::array<int, 2>, 4> steps{{{1, 0}, {0, 1}, {-1, 1}, {1, 1}}};
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            if (!isFree(c, r)) {
                continue;
            }
            long room = 0;
            // On a wholly free board room stays 0 for every cell, and the distance to the middle
            // alone decides.
            if (!allFree) {
                // Windows of five free cells through the cell, per line.
                for (const auto& [dc, dr] : steps) {
                    int back = 0;
                    while (back < 4 && isFree(c - (back + 1) * dc, r - (back + 1) * dr)) {
                        ++back;
                    }
                    int ahead = 0;
                    while (ahead < 4 && isFree(c + (ahead + 1) * dc, r + (ahead + 1) * dr)) {
                        ++ahead;
                    }
                    // With 1 free cell behind and 4 ahead, 6 cells in line hold 6 - 4 = 2 windows
                    // of five; with 1 and 2 there are only 4 cells and the count is clamped to 0.
                    room += std::max(0, back + ahead + 1 - 4);
                }
            }
            // Doubled offsets keep the middle a whole number: with 4 columns, columns 1 and 2 give
            // -1 and 1, an exact tie.
            const long dc = 2L * c - (size.cols - 1);
            const long dr = 2L * r - (size.rows - 1);
            const long distance = dc * dc + dr * dr;
            if (room > bestRoom || (room == bestRoom && distance < bestDistance)) {
                best.assign(1, {c, r});
                bestRoom = room;
                bestDistance = distance;
            } else if (room == bestRoom && distance == bestDistance) {
                best.push_back({c, r});
            }
        }
    }
    return best;
}

bool holdsLowerMarks(const Board& board) {
    const auto* kinds = board.data();
    return std::any_of(kinds, kinds + board.size().cellCount(),
                       [](CellText k) { return k == CellText::LowerX || k == CellText::LowerO; });
}

// Each call builds a new Searcher, so every step of a plan gets the full node budget again; the
// count is added to `nodes`, proofs included.
std::vector<int> bestIndices(Position& pos, const SearchLimits& limits,
                             const std::atomic<bool>* stop, std::uint64_t& nodes) {
    if (pos.freeCells() == 0) {
        return {};
    }
    search::Searcher searcher(pos, limits.nodes, stop, limits.proofNodes);
    std::vector<int> best = searcher.bestMoves(limits.margin);
    nodes += searcher.nodes() + searcher.proofNodes();
    return best;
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
Choice chooseIn(Position& pos, const Board& board, const SearchLimits& limits,
                const std::atomic<bool>* stop) {
    Choice choice;
    std::uint64_t seed = limits.seed;
    const int side = pos.toMove();
    // Nothing to read near the marks (all of them crossed out or walled in):
    // a cell with room, anywhere on the board as it then stands.
    const auto roomElsewhere = [&] {
        // The position is written over a copy, so the cells are looked for with the plan's moves
        // so far in place and the caller's board stays as it was.
        Board now = board;
        pos.writeTo(now);
        return openingCells(now);
    };
    std::vector<int> best = bestIndices(pos, limits, stop, choice.nodes);
    if (raised(stop)) {
        return {}; // stopped: nothing of a cut search is offered
    }
    if (best.empty() && pos.freeCells() > 0) {
        choice.best = roomElsewhere();
        choice.plan = {choice.best[mix(seed) % choice.best.size()]};
        choice.offers = {choice.best};
        return choice;
    }
    choice.best = cellsOf(pos, best);
    int made = 0;
    while (!best.empty() && !raised(stop)) {
        // The seed is mixed again at each step, so one starting seed gives a repeatable plan. A
        // seed of 17 with 5 best cells takes index 2.
        seed = mix(seed);
        const int cell = best[static_cast<std::size_t>(seed % best.size())];
        choice.plan.push_back(pos.cellOf(cell));
        choice.offers.push_back(cellsOf(pos, best));
        // Counted before the move's result is looked at, so the move that ends the loop is taken
        // back too.
        ++made;
        // No row crossed out ends the turn; a full board leaves nothing to pick for the extra
        // move.
        if (pos.make(cell) == 0 || pos.freeCells() == 0) {
            break;
        }
        pos.setToMove(side);
        best = bestIndices(pos, limits, stop, choice.nodes);
        // The fallback cell is added to the plan but not made on the position, and the empty
        // `best` then ends the loop.
        if (best.empty() && !raised(stop)) {
            const std::vector<Cell> open = roomElsewhere();
            choice.plan.push_back(open[mix(seed) % open.size()]);
            choice.offers.push_back(open);
        }
    }
    // The caller's position must come back as it was given: moves are undone last first, then the
    // turn is restored.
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

// Crossed-out marks alone count as an opening. A full board without lower-case marks gives a
// choice with no plan.
Choice choose(const Board& board, Side toMove, const SearchLimits& limits,
              const std::atomic<bool>* stop) {
    if (!holdsLowerMarks(board)) {
        Choice choice;
        choice.best = openingCells(board);
        if (!choice.best.empty()) {
            choice.plan = {choice.best[mix(limits.seed) % choice.best.size()]};
            choice.offers = {choice.best};
        }
        return choice;
    }
    Position pos(board);
    pos.setToMove(sideIndex(toMove));
    return chooseIn(pos, board, limits, stop);
}

Reply replyTo(const Board& before, Cell playerCell, const SearchLimits& limits,
              const std::atomic<bool>* stop) {
    Reply reply;
    // An off-board or occupied cell returns the untouched Reply; the bounds test has to precede
    // the lookup.
    if (!before.size().contains(playerCell) || !before.isFree(playerCell)) {
        return reply;
    }
    Board board = before;
    board.setKind(playerCell, CellText::LowerX);
    Position pos(board);
    // The player's mark is set on the board before the Position is built, so a row it completes
    // shows up as settled. The player then keeps the turn and no answer is searched.
    if (pos.settledRows(0) > 0) {
        reply.playerMovesAgain = true;
        return reply;
    }
    pos.setToMove(1);
    Choice choice = chooseIn(pos, board, limits, stop);
    reply.plan = std::move(choice.plan);
    reply.offers = std::move(choice.offers);
    return reply;
}

Played playAndCross(const Board& board, Cell cell, Side side) {
    Position pos(board, cell);
    pos.setToMove(sideIndex(side));
    Played played;
    // A cell that cannot be played skips the move, yet the board is still filled from the
    // position.
    if (board.size().contains(cell) && pos.at(pos.indexOf(cell)) == search::kEmpty) {
        played.rows = pos.make(pos.indexOf(cell));
    }
    played.board = board;
    pos.writeTo(played.board);
    return played;
}

} // namespace kvarnis
