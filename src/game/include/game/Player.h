// SPDX-License-Identifier: GPL-3.0-or-later
// A player of either side at a level: asked for its cells from any position.
// The classic levels weigh the cells by line scans, the searching ones look
// ahead; a seed picks among the cells so that a match can be repeated.
#pragma once

#include "game/Level.h"
#include "game/Side.h"
#include "scan/Board.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace kvarnis {

// The classic rule's best cells for `side` on the board alone (fresh scans of
// both sides; nothing of a match's state), in row order.
[[nodiscard]] std::vector<Cell> classicCells(const Board& board, Side side, AiLevel level);

class Player {
  public:
    explicit Player(Level level) : level_(level) {}
    [[nodiscard]] Level level() const { return level_; }

    // The cells the player would take for `side` on the board as the turn
    // cycle leaves it, in row order; empty when no cell is free or the stop
    // was raised.
    [[nodiscard]] std::vector<Cell> offer(const Board& board, Side side,
                                          const std::atomic<bool>* stop = nullptr) const;
    // The one cell it takes: one of its cells, picked by the seed.
    [[nodiscard]] std::optional<Cell> take(const Board& board, Side side, std::uint64_t seed,
                                           const std::atomic<bool>* stop = nullptr) const;

  private:
    Level level_;
};

} // namespace kvarnis
