// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TurnJournal.h"
#include "game/Match.h"

namespace kvarnis {

// One turn of a match's history: how it changed the game, and what the
// player saw of it.
struct Match::Turn {
    TurnJournal journal;
    TurnMoves moves;
};

} // namespace kvarnis
