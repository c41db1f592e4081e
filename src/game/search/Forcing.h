// SPDX-License-Identifier: GPL-3.0-or-later
// Proofs of rows won by forcing moves. The attacker plays only moves that
// complete a row or make a four (a four with an open three among them); the
// defender's every answer that can matter is tried: blocking each cell that
// completes a row, a move that makes two of its own (the attacker crosses out
// first, then cannot stop both), and letting the row go. A line ends when the
// attacker stops or the defender has a free move; what it proves is the least
// number of rows, net of the defender's, that the attacker crosses out on the
// way against any defence.
#pragma once

#include "Budget.h"
#include "Position.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace kvarnis::search {

struct Proof {
    int rows = 0;  // rows won for certain; 0 when nothing is proved
    int move = -1; // the line's first move (a board index), when rows > 0
};

class ForcingSearch {
  public:
    // `threats`: how many fours the attacker may play in one line. A raised
    // stop flag ends a proof as the budget does.
    explicit ForcingSearch(Position& position, const std::atomic<bool>* stop = nullptr,
                           int threats = kDefaultThreats);

    // The proof for the side to move within `budget` positions. Whatever the
    // budget cut short is left unproved, never guessed.
    [[nodiscard]] Proof prove(std::uint64_t budget);
    // Positions visited by every proof so far.
    [[nodiscard]] std::uint64_t nodes() const { return visits_.nodes(); }

    static constexpr int kDefaultThreats = 10;

  private:
    int attack(int alpha, int beta, int threats, int ply);
    int defend(int alpha, int beta, int threats, int ply);
    // The attacker to move crosses out everything it can, in the best order.
    int takeRows(int ply);
    // What the attacker stands to lose by stopping: nothing, unless the other
    // side can complete rows at more than one cell.
    [[nodiscard]] int stopValue();

    Position& pos_;
    NodeBudget visits_; // every proof's, each with a limit of its own
    int threats_;
    int rootMove_ = -1;
    PlyBuffers plies_;
};

} // namespace kvarnis::search
