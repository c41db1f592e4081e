// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kvarnis {

// The two sides of a match: the player's "x" and the computer's "o".
enum class Side : std::uint8_t { Player, Computer };

} // namespace kvarnis
