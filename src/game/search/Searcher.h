// SPDX-License-Identifier: GPL-3.0-or-later
// Alpha-beta with iterative deepening over a Position. A move that crosses out
// a row keeps the turn with the same side and costs no depth; past the depth,
// the rows on the board and the threats that one answer cannot meet are
// played out before the position is judged.
#pragma once

#include "Budget.h"
#include "Forcing.h"
#include "Position.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace kvarnis::search {

class Searcher {
  public:
    // `leafProofs`: the positions that proofs past the depth may visit in all;
    // none, and the position there is judged as it stands.
    Searcher(Position& position, std::uint64_t budget, const std::atomic<bool>* stop,
             std::uint64_t leafProofs = 0);

    // The best cells for the side to move (board indices, ascending), from
    // the deepest search that ended within the budget: every cell valued at
    // most `margin` below the best one.
    [[nodiscard]] std::vector<int> bestMoves(int margin = 0);
    [[nodiscard]] bool stopped() const { return visits_.stopped(); }
    [[nodiscard]] std::uint64_t nodes() const { return visits_.nodes(); }
    // Positions the proofs of forcing lines visited, on their own budget.
    [[nodiscard]] std::uint64_t proofNodes() const { return forcing_.nodes(); }
    [[nodiscard]] int depthReached() const { return depthReached_; }

  private:
    struct Entry {
        std::uint64_t key = 0;
        std::int32_t value = 0;
        std::int32_t move = -1;
        std::int16_t depth = -1;
        std::uint8_t bound = 0;
    };
    struct Scored {
        std::int64_t score;
        int move;
    };

    int search(int depth, int alpha, int beta, int ply);
    int quiesce(int alpha, int beta, int ply, int threats);
    // Rows the side to move wins for certain by forcing moves, within what is
    // left of the proofs' budget.
    int provenRows(std::uint64_t nodes);
    void addProofMoves(std::vector<int>& moves);
    // Plays `move`, values what follows with `next(keepsTurn)` unless the
    // budget is spent, and takes the move back.
    template <typename Next> int withMove(int move, Next next);
    int afterMove(int move, int depth, int alpha, int beta, int ply);
    int afterQuietMove(int move, int alpha, int beta, int ply, int threats);
    [[nodiscard]] int evaluate() const;
    [[nodiscard]] int finalScore() const;
    void generate(std::vector<int>& out, int ttMove, std::size_t width, bool root);
    void scoreCell(int cell, int ttMove);
    void scoreNearPath(int ttMove);

    Position& pos_;
    NodeBudget visits_;
    int depthReached_ = 0;
    std::vector<Entry> table_;
    std::uint64_t tableMask_ = 0;
    PlyBuffers plies_;
    std::vector<Scored> scored_;
    // On a board with very many candidates a position inside the tree looks
    // only at the root's best cells and at the cells near the moves on the
    // way to it: what the search changes lies there.
    bool wide_ = false;
    std::vector<int> focus_;
    std::vector<int> path_;
    std::vector<std::uint32_t> seen_; // per cell: the generation that scored it
    std::uint32_t generation_ = 0;
    ForcingSearch forcing_;
    std::uint64_t leafProofs_; // the budget of the proofs past the depth
    std::uint64_t leafSpent_ = 0;
};

} // namespace kvarnis::search
