// SPDX-License-Identifier: GPL-3.0-or-later
// The hint: the computer's move choice made for the player's "x".
#include "game/Game.h"
#include "game/Player.h"

namespace kvarnis {

std::vector<Cell> Game::hint(AiLevel level) const {
    // The board alone: the game's weights may be stale (after a load or a new
    // match) or empty.
    return classicCells(board_, kvarnis::Side::Player, level);
}

} // namespace kvarnis
