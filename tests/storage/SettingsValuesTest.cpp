// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsText.h"
#include "ShownText.h"
#include "storage/WholeNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace kvarnis::storage {
namespace {

TEST(WholeNumber, SaturatedKeepsHugeNumbersHuge) {
    struct Case {
        const char* text;
        // Empty means that the text is no number at all, which is kept apart from a number that is
        // too large.
        std::optional<std::int64_t> value;
    };
    // Values stop at 2 to the 40th either way, so 0x1FFFFFFFFFF is cut to it while 0x1FFFFFFFF,
    // still below, stays exact. Eight hex digits wrap as a signed 32-bit number, which makes
    // 0xFFFFFFFF -1.
    const Case cases[] = {
        {"0", 0},
        {"  42", 42},
        {"+42", 42},
        {"-42", -42},
        {"-$10", -16},
        {"0x7FFFFFFF", 2147483647},
        {"0xFFFFFFFF", -1},
        {"00000000000000000000015", 15},
        {"99999999999999999999999999", std::int64_t{1} << 40},
        {"-99999999999999999999999999", -(std::int64_t{1} << 40)},
        {"0x1FFFFFFFF", 8589934591},
        {"0x1FFFFFFFFFF", std::int64_t{1} << 40},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"\t5", std::nullopt},
        {"5\r", std::nullopt},
        {"+-5", std::nullopt},
        {"0x-5", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseWholeNumberSaturated(c.text), c.value) << c.text;
    }
    // Without saturation, one past either end of the 32-bit range is refused, not cut to the
    // nearest value.
    EXPECT_FALSE(parseWholeNumber("2147483648").has_value());
    EXPECT_FALSE(parseWholeNumber("-2147483649").has_value());
    EXPECT_EQ(parseWholeNumber("-2147483648"), -2147483647 - 1);
}

TEST(SettingsText, Utf8StaysAndEightBitIsWindows1251) {
    // In bytes that are not valid UTF-8 each one stands for a character of its own: E2 82 becomes
    // two letters, not one broken one.
    const std::pair<std::string, std::string> cases[] = {
        {"Arial", "Arial"},
        {"Таймс", "Таймс"},
        {"\xD2\xE0\xE9\xEC\xF1", "Таймс"},
        {"\xA8\xB8", "Ёё"},
        {"\xB9 \x88 \x96", "№ € –"},
        {"\xC0\xFF", "Ая"},
        {"\xC0\x80", "А\xD0\x82"},      // an overlong NUL is not UTF-8
        {"\xED\xA0\x80", "н\xC2\xA0Ђ"}, // nor is a surrogate
        {"\xF4\x90\x80\x80", "фђЂЂ"},   // nor anything above U+10FFFF
        {"\xE2\x82", "в‚"},             // nor a cut sequence
        {"", ""},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(decodeSettingsText(bytes), text);
        EXPECT_TRUE(isValidUtf8(decodeSettingsText(bytes)));
    }
}

TEST(ShownText, ControlCharactersAndBytesThatAreNoTextBecomeEscapes) {
    // Escapes go byte by byte, so valid letters beside a bad byte stay readable. A backslash in
    // the text is not doubled.
    const std::pair<std::string, std::string> cases[] = {
        {"Arial", "Arial"},
        {"Таймс € №", "Таймс € №"},
        {std::string("\0", 1), "\\x00"},
        {"a\tb\r\n", "a\\x09b\\x0D\\x0A"},
        {"\x7F", "\\x7F"},
        {"\xC2\x85", "\\xC2\\x85"},          // a control character of the second set
        {"\xC2\xA0", "\xC2\xA0"},            // no-break space is text
        {"\xCF\xF0\xEE", "\\xCF\\xF0\\xEE"}, // Windows-1251
        {"я\xFFя", "я\\xFFя"},
        {"\xE2\x82", "\\xE2\\x82"}, // a cut sequence
        {"C:\\Игры", "C:\\Игры"},
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(shownText(bytes), shown);
        EXPECT_TRUE(isValidUtf8(shownText(bytes)));
    }
}

TEST(ShownText, QuotedTextIsCutWithoutSplittingACharacter) {
    EXPECT_EQ(quotedText("15"), "«15»");
    EXPECT_EQ(quotedText(std::string(40, 'a')), "«" + std::string(40, 'a') + "»");
    // The limit is 40 bytes: 40 letters stay whole, and the 41st is replaced by the ellipsis.
    EXPECT_EQ(quotedText(std::string(41, 'a')), "«" + std::string(40, 'a') + "…»");
    std::string cyrillic;
    for (int i = 0; i < 30; ++i) {
        cyrillic += "я";
    }
    // Each letter takes two bytes, so after the "x" byte 40 would be the first half of the
    // twentieth. The cut goes back to 39 bytes: the "x" and 19 letters, which are 38 bytes.
    EXPECT_EQ(quotedText("x" + cyrillic), "«x" + cyrillic.substr(0, 38) + "…»");
    // A huge text costs no more than its first bytes.
    EXPECT_LT(quotedText(std::string(50'000'000, '\0')).size(), 200U);
}

} // namespace
} // namespace kvarnis::storage
