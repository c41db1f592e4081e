// SPDX-License-Identifier: GPL-3.0-or-later
// One mixing function for every random stream of the game core (SplitMix64's
// finaliser): keys of positions, seeds of turns, picks among cells.
#pragma once

#include <cstdint>

namespace kvarnis {

[[nodiscard]] constexpr std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace kvarnis
