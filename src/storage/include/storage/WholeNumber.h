// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kvarnis::storage {

// Whole numbers as the settings files hold them: leading blanks, an optional
// sign, then decimal digits, or hexadecimal digits after "$", "0x" or "0X";
// nothing may follow. Up to eight hexadecimal digits are a 32-bit pattern, so
// "0xFFFFFFFF" is -1 and "0x80000005" is -2147483643.

// The value, saturated far outside 32 bits so that a huge number still reads
// as huge; nothing when the text is not a whole number.
[[nodiscard]] std::optional<std::int64_t> parseWholeNumberSaturated(std::string_view text);

// The value when it fits 32 bits; nothing otherwise.
[[nodiscard]] std::optional<std::int32_t> parseWholeNumber(std::string_view text);

} // namespace kvarnis::storage
