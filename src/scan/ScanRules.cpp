// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/ScanRules.h"

namespace kvarnis::scan {

namespace {
constexpr JoinValues kStrong{3, 7, 15};
constexpr JoinValues kWeak{2, 4, 6};
constexpr JoinValues kDownRightBefore{3, 7, 17};

using D = Direction;
using E = EdgeRule;
using L = ListOrder;
} // namespace

// clang-format off
// The player's scan: "x", defence weights.
//   direction      edge          join before       after    open   3+join listing
const SideRules kPlayerScan{CellText::LowerX, Flag::PlayerThree, Flag::PlayerFour, {{
    {D::Rows,      E::AlongLine, kStrong,          kStrong, true,  false, L::FirstToLast},
    {D::Columns,   E::AlongLine, kStrong,          kStrong, true,  true,  L::LastToFirst},
    {D::DownLeft,  E::Diagonal,  kStrong,          kStrong, false, false, L::LastToFirst},
    {D::DownRight, E::Diagonal,  kDownRightBefore, kWeak,   false, false, L::LastToFirst},
}}};

// The computer's scan: "o", attack weights; its joins also look for "x".
const SideRules kComputerScan{CellText::LowerO, Flag::None, Flag::ComputerFour, {{
    {D::Rows,      E::AlongLine, kWeak,            kWeak,   false, false, L::FirstToLast},
    {D::Columns,   E::AlongLine, kWeak,            kWeak,   false, false, L::FirstToLast},
    {D::DownLeft,  E::Diagonal,  kWeak,            kWeak,   false, false, L::FirstToLast},
    {D::DownRight, E::Diagonal,  kWeak,            kWeak,   false, false, L::LastToFirst},
}}};
// clang-format on

int baseWeight(int n) {
    switch (n) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 7;
    case 4:
        return 15;
    default:
        return 0; // a completed row
    }
}

int edgeCorrection(int n) {
    switch (n) {
    case 2:
        return -2;
    case 3:
        return -1;
    default:
        return 0;
    }
}

int openEndsBonus(int n) {
    switch (n) {
    case 3:
        return 3;
    case 4:
        return 5;
    default:
        return 0;
    }
}

} // namespace kvarnis::scan
