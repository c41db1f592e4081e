// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvarnis {

// The grids a turn changes cell by cell.
enum class Layer : std::uint8_t { Board, DefenceRaw, AttackRaw, Occupied, Snapshot };

// The layer of a side's raw weights: 0 the defence, 1 the attack.
constexpr Layer rawLayer(std::size_t side) {
    return side == 0 ? Layer::DefenceRaw : Layer::AttackRaw;
}

// One turn as it changed the game: every cell it changed (in order, with the
// values before and after), whole grids where a rebuild rewrote them, and the
// rest of the state before and after. Taking the turn back plays it
// backwards, playing it again forwards; the memory follows what the turn
// changed, not the board.
struct TurnJournal {
    struct CellChange {
        Layer layer;
        std::uint32_t index;
        std::int16_t before;
        std::int16_t after;
    };
    // A grid a rebuild rewrote whole: what it held before, as its most
    // common value and the cells that differ (a grid before a rebuild is most
    // often all empty texts or all zeros). Playing again runs the rebuild again.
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

    Game::Restorable before;
    Game::Restorable after;
    std::size_t playerListBefore = 0;
    std::size_t computerListBefore = 0;
    std::vector<Cell> playerTail; // lines the turn appended to the lists
    std::vector<Cell> computerTail;
    // Each row counted while the turn ran: how many cell changes came before
    // it, whose it is, and where it ends in that side's tail. A replay tells
    // by these which of the turn's marks crossed out which rows.
    struct CountedRow {
        std::size_t at = 0;
        bool player = false;
        std::size_t tailEnd = 0;
    };
    std::vector<CountedRow> rows;
};

} // namespace kvarnis
