// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// A whole number typed or pasted into a box, read as the settings files read
// theirs (kvarnis::storage::parseWholeNumberSaturated), with one wording for a
// text that is none: «text» не является целым числом. Far outside 32 bits the
// value saturates, so that a huge number still reads as huge.
[[nodiscard]] std::int64_t wholeNumberFrom(const QString& text);

// The board side a size text asks for: 0 or less when the board is to stay as
// it is. Throws when the text is no whole number or the side is too large.
[[nodiscard]] int boardSideFrom(const QString& text);
