// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"
#include "game/MatchState.h"
#include "game/MoveRandom.h"

#include <functional>
#include <optional>
#include <vector>

namespace kvarnis::testing {

// The turn cycle done the plain way on a whole MatchState: every scan from the
// whole board, the zeroing and the move choice by walks over every cell. The
// engine keeps what it can between turns; this is what it must agree with.
class PlainMatch {
  public:
    PlainMatch(MatchState state, AiLevel level, MoveRandom& random)
        : state(std::move(state)), level_(level), random_(random) {}

    MatchState state;
    std::vector<SoundKind> sounds;
    std::vector<int> progress;
    std::vector<std::pair<ChoiceMode, std::optional<Cell>>> moves;

    bool playerMove(Cell cell);
    void turnCycle();
    void scanPlayer();
    void scanComputer();
    void clearOccupiedWeights();
    void crossOutRows();
    void computerMove();
    void findBestCells(ChoiceMode mode);

  private:
    void scanSide(bool player);
    void lowerFlags();

    AiLevel level_;
    MoveRandom& random_;
};

} // namespace kvarnis::testing
