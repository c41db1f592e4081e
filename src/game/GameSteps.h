// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

namespace kvarnis {

// The steps of the turn cycle one at a time, for the tests and benchmarks
// that drive them alone; play goes through `Game::playerMove`.
struct GameSteps {
    static void turnCycle(Game& game) { game.turnCycle(); }
    static void scanPlayer(Game& game) { game.scanPlayer(); }
    static void scanComputer(Game& game) { game.scanComputer(); }
    static void clearOccupiedWeights(Game& game) { game.clearOccupiedWeights(); }
    static void crossOutRows(Game& game) { game.crossOutRows(); }
    static void computerMove(Game& game) { game.computerMove(); }
    static void findBestCells(Game& game, ChoiceMode mode) { game.findBestCells(mode); }
    static void playSound(Game& game, SoundKind kind) { game.playSound(kind); }
    // Room the latest choice's candidate lists hold while built.
    static std::size_t builtCandidateRoom(const Game& game) {
        const auto& c = *game.now_.candidates;
        return c.first.capacity() + c.final.capacity();
    }
};

} // namespace kvarnis
