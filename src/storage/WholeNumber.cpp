// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/WholeNumber.h"

#include <limits>

namespace kvarnis::storage {

namespace {

// Lies above 0xFFFFFFFF, so a saturated hexadecimal number is not mistaken for a 32-bit pattern,
// and far enough below the 64-bit limit that one more multiplication by 16 cannot overflow.
constexpr std::int64_t kSaturation = std::int64_t{1} << 40;

int digitValue(char ch, int base) {
    int value = -1;
    if (ch >= '0' && ch <= '9') {
        value = ch - '0';
    } else if (ch >= 'a' && ch <= 'f') {
        value = ch - 'a' + 10;
    } else if (ch >= 'A' && ch <= 'F') {
        value = ch - 'A' + 10;
    }
    // A letter in a decimal number fails here too: 'a' gives 10, which is not below base 10.
    return value < base ? value : -1;
}

} // namespace

// Takes leading spaces, one sign, then a `$` or 0x prefix, in that order. A trailing space or any
// other stray character refuses the whole text.
std::optional<std::int64_t> parseWholeNumberSaturated(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }
    // Nothing is left for digits: an empty text, a bare sign or a bare prefix.
    if (pos == text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text[pos], base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        // The loop goes on after saturating, so that a bad character further on is still noticed.
        if (value > kSaturation) {
            value = kSaturation;
        }
    }
    // $FFFFFFFF becomes -1, while $100000000 is too wide for a pattern and stays 4294967296.
    if (base == 16 && value <= 0xFFFFFFFF) {
        // A hexadecimal text is a bit pattern of the 32-bit value.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    // The sign applies after the pattern is read, so -$FFFFFFFF gives 1.
    return negative ? -value : value;
}

// Saturated values lie outside the 32-bit range, so numbers of any length are refused here rather
// than wrapped.
std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
    const auto value = parseWholeNumberSaturated(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

} // namespace kvarnis::storage
