// SPDX-License-Identifier: GPL-3.0-or-later
// One turn worked out before it is played: who plays each side, and the
// work of choosing the turn's moves, done on copies so that it can run off
// the window's thread (or in place, as the command-line tool runs it).
#pragma once

#include "game/Level.h"
#include "scan/Board.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvarnis {

// Who plays a match: "x" a person (no level) or the computer at a level,
// "o" always the computer.
struct Players {
    std::optional<Level> x;
    Level o = Level::classic(AiLevel::Competent);

    friend bool operator==(const Players&, const Players&) = default;
};

// A turn as worked out: x's cell, and when "o" searches, its planned cells
// with the cells each was picked from.
struct TurnPlan {
    Cell cell;
    std::vector<Cell> computer;
    std::vector<std::vector<Cell>> offers;
    std::uint64_t seed = 0; // the turn's, for a move the plan did not foresee
};

class TurnRequest {
  public:
    TurnRequest(Board board, std::optional<Cell> cell, Players players, std::uint64_t seed)
        : board_(std::move(board)), cell_(cell), players_(players), seed_(seed) {}

    // Whether there is anything to work out (x's cell to choose, or "o" searches).
    [[nodiscard]] bool needsWork() const { return !cell_ || players_.o.searches(); }
    // The plan; none when the stop was raised or x has no cell to take.
    [[nodiscard]] std::optional<TurnPlan> work(const std::atomic<bool>* stop = nullptr) const;

    // The seeds of the turn's two choices, from its one seed.
    [[nodiscard]] static std::uint64_t xSeed(std::uint64_t seed);
    [[nodiscard]] static std::uint64_t oSeed(std::uint64_t seed);

  private:
    Board board_;
    std::optional<Cell> cell_;
    Players players_;
    std::uint64_t seed_;
};

} // namespace kvarnis
