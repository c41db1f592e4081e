// SPDX-License-Identifier: GPL-3.0-or-later
// What a mark placed on a cell makes along one line, read from the four cells
// on either side of it, and what the four lines together are worth.
#pragma once

#include <array>
#include <cstdint>

namespace kvarnis::search {

// By the marks still missing for a row through the cell: a flexible shape has
// two ways on at its last step (an open four has two cells that complete it).
enum Pattern : std::uint8_t {
    kDead,  // no row can pass through the cell along this line
    kOne,   // four marks missing, one way on
    kFlex1, // four marks missing
    kTwo,
    kFlex2,
    kThree, // two marks missing: the next makes a four
    kFlex3, // the next mark can make an open four
    kFour,  // one cell completes a row
    kFlex4, // two cells complete a row: one answer cannot stop it
    kFive,  // the mark completes a row
    kPatternCount
};

// A cell's neighbour along a line as the side to play sees it.
enum Neighbour : std::uint8_t { kFree = 0, kOwn = 1, kBlocked = 2 };

// The eight neighbours, two bits each, from four cells before to four after.
// A key with no mark of the side gives kDead: a line only counts near the
// side's own marks, so that cells far from every mark need no work.
using LineKey = std::uint16_t;
[[nodiscard]] const Pattern* patternTable(); // indexed by LineKey

// The same for both sides at once, from a key of what the neighbours hold:
// two bits each, 0 free, 1 "x", 2 "o", 3 blocking both.
enum LineCode : std::uint8_t { kLineFree, kLineX, kLineO, kLineBlocked };
[[nodiscard]] const std::array<std::array<Pattern, 1 << 16>, 2>& linePatternTables();

// What a cell's four patterns make together, most urgent first.
enum Threat : std::uint8_t {
    kNoThreat,
    kThreatFlex3,  // one open three
    kThreatFour,   // one four
    kThreatDouble, // two open threes
    kThreatWin,    // a four with an open three, two fours, or an open four
    kThreatFive,   // completes a row
};

struct CellWorth {
    std::int32_t value; // the shape's worth, for the evaluation and the order
    Threat threat;
};

// The four patterns as one number: what `cellWorth` takes.
[[nodiscard]] inline int shapeIndex(const std::uint8_t* patterns) {
    return ((patterns[0] * kPatternCount + patterns[1]) * kPatternCount + patterns[2]) *
               kPatternCount +
           patterns[3];
}
[[nodiscard]] const CellWorth* worthTable(); // indexed by shapeIndex

} // namespace kvarnis::search
