// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"
#include "game/Match.h"

#include <utility>
#include <vector>

namespace kvarnis::testing {

// Changes a game's state as a fixture needs it: the change is made on a copy
// of the whole state, which the game then restores.
template <typename Change> void edit(Game& game, Change&& change) {
    MatchState state = game.state();
    change(state);
    game.restore(std::move(state));
}

template <typename Change> void edit(Match& match, Change&& change) {
    MatchState state = match.game().state();
    change(state);
    match.restore(std::move(state), match.view());
}

// The column and the row numbers of a list of cells, as two lists.
inline std::vector<int> cols(const std::vector<Cell>& cells) {
    std::vector<int> out;
    for (const Cell cell : cells) {
        out.push_back(cell.col);
    }
    return out;
}

inline std::vector<int> rows(const std::vector<Cell>& cells) {
    std::vector<int> out;
    for (const Cell cell : cells) {
        out.push_back(cell.row);
    }
    return out;
}

// The four debug notes of the latest move choice.
inline std::array<std::string, 4> notes(const Game& game) {
    return threatNoteTexts(game.lastChoice());
}

} // namespace kvarnis::testing
