// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace kvarnis::storage {

// No line of a file the program reads may be longer (its line end not
// counted): a longer one is refused before it can hold up the window or eat
// the memory.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// conf.dat and Font.dat hold a few hundred bytes; a larger file is no
// settings file and is refused.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// A game file of a full 1000 by 1000 board of one-letter cells takes 3 MB;
// a larger file than this is refused before it is read.
inline constexpr std::size_t kMaxGameFileBytes = 64 * 1024 * 1024;

// A kept match keeps at most this many turns of its history (the newest):
// enough to take back any match on a board of up to 70 by 70, and quick to
// play again at the next start on any board.
inline constexpr std::size_t kMaxKeptTurns = 5000;

} // namespace kvarnis::storage
