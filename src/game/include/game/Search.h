// SPDX-License-Identifier: GPL-3.0-or-later
// The searching engine behind "Мастер" and the hint: it looks ahead through
// the sides' moves, a crossed-out row giving the same side another move, and
// only chooses; the turn cycle plays the move.
#pragma once

#include "game/Side.h"
#include "scan/Board.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace kvarnis {

// A search is bounded by the positions it may visit, never by the clock:
// the same position, budget and seed give the same choice on any machine.
struct SearchLimits {
    // A strong move in a few hundredths of a second on a board of any size,
    // a tenth of a second on a busy machine (see the engine benchmarks).
    static constexpr std::uint64_t kDefaultNodes = 20000;

    std::uint64_t nodes = kDefaultNodes;
    std::uint64_t seed = 0; // picks the planned cell among the best ones
    // Positions that proofs of forcing lines past the search's depth may
    // visit in all (their own budget, beside `nodes`); none by default. The
    // root's proofs for both sides always run.
    std::uint64_t proofNodes = 0;
    // How far below the best value a cell may stay and still count among the
    // best: room for variety where it costs nothing measurable.
    int margin = 0;
};

struct Choice {
    // Every cell the search finds best (within the margin), in row order;
    // empty when no cell is free.
    std::vector<Cell> best;
    // The side's whole turn: the chosen cell, then the move it expects to
    // make after each row that crosses out.
    std::vector<Cell> plan;
    // For each planned cell, the best cells it was picked from.
    std::vector<std::vector<Cell>> offers;
    std::uint64_t nodes = 0; // positions the search visited, for the benchmarks
};

// The choice for the side to move on the board as the turn cycle leaves it
// (rows of five already on it count as crossed out). A raised stop flag makes
// it return at once with an empty choice.
[[nodiscard]] Choice choose(const Board& board, Side toMove, const SearchLimits& limits,
                            const std::atomic<bool>* stop = nullptr);

// The computer's answer to the player's move, worked out before the turn
// cycle runs: the player's mark on `playerCell` with the rows it completes
// crossed out, then the computer's whole turn.
struct Reply {
    bool playerMovesAgain = false; // the player's move crossed out a row: no answer
    std::vector<Cell> plan;        // empty also when the cell was not free or the board is full
    std::vector<std::vector<Cell>> offers; // as in Choice
};
[[nodiscard]] Reply replyTo(const Board& before, Cell playerCell, const SearchLimits& limits,
                            const std::atomic<bool>* stop = nullptr);

// The search's own model of one move: the board after `side` marks `cell`,
// every row of five or more then on the board crossed out in capitals, and
// the number of rows the move crossed out.
struct Played {
    Board board;
    int rows = 0;
};
[[nodiscard]] Played playAndCross(const Board& board, Cell cell, Side side);

} // namespace kvarnis
