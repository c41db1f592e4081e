// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"

#include <array>

namespace kvarnis::scan {

enum class Direction { Rows, Columns, DownLeft, DownRight };

// Where a run's edge correction comes from.
enum class EdgeRule {
    AlongLine, // by the run's distance from the ends of its line
    Diagonal,  // by where the second cell lies off the board
};

// The order in which a completed row's cells are listed for crossing out.
enum class ListOrder { FirstToLast, LastToFirst };

enum class Flag { None, PlayerThree, PlayerFour, ComputerFour };

// Join values for runs of 2, 3 and 4 marks.
using JoinValues = std::array<int, 3>;

struct DirectionRules {
    Direction direction;
    EdgeRule edge;
    JoinValues joinBefore;
    JoinValues joinAfter;
    bool openEnds;            // a three or four with both ends free gets a bonus
    bool joinedThreeRaises4a; // a three whose second before-cell holds "x"
    ListOrder order;
};

// Everything that sets the player's scan apart from the computer's.
struct SideRules {
    CellText mark;                            // the scanned lower-case letter
    Flag threeFlag;                           // raised by a three with a free end
    Flag fourFlag;                            // raised by a four with a free end
    std::array<DirectionRules, 4> directions; // in scan order
};

extern const SideRules kPlayerScan;   // follows "x", weights for defence
extern const SideRules kComputerScan; // follows "o", weights for attack

// Per run length: base weight, edge correction, open-ends bonus.
[[nodiscard]] int baseWeight(int n);
[[nodiscard]] int edgeCorrection(int n);
[[nodiscard]] int openEndsBonus(int n);

} // namespace kvarnis::scan
