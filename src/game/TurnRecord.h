// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvarnis {

// The grids a turn changes cell by cell.
enum class Layer : std::uint8_t { Board, DefenceRaw, AttackRaw, Occupied, Snapshot };

// One turn as it changed the game: every cell it changed (in order, with the
// values before and after), whole grids where a rebuild rewrote them, and the
// small state before and after. Undo plays it backwards, redo forwards; the
// memory follows what the turn changed, not the board.
struct TurnRecord {
    struct CellChange {
        Layer layer;
        std::uint32_t index;
        std::int16_t before;
        std::int16_t after;
    };
    // A grid a rebuild rewrote whole: what it held before, as its most
    // common value and the cells that differ (a grid before a rebuild is most
    // often all empty texts or all zeros). Redo runs the rebuild again.
    struct WholeChange {
        Layer layer;
        std::int16_t common = 0;
        std::vector<std::pair<std::uint32_t, std::int16_t>> others;
        std::vector<std::int16_t> values; // instead, when most cells differ
    };
    // A change is either one cell or a whole grid; `wholeAt` marks where in
    // the sequence of cell changes each whole one came.
    std::vector<CellChange> cells;
    std::vector<WholeChange> wholes;
    std::vector<std::size_t> wholeAt;
    // Foreign texts a turn wrote over (only a state set by hand has them).
    std::vector<std::pair<std::uint32_t, std::string>> formerTexts;

    Game::Kept before;
    Game::Kept after;
    std::vector<Cell> playerTail; // lines the turn appended to the lists
    std::vector<Cell> computerTail;
};

} // namespace kvarnis
