#include "SettingsText.h"
#include "storage/WholeNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace kvarnis::storage {
namespace {

TEST(WholeNumber, SaturatedKeepsHugeNumbersHuge) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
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
    EXPECT_FALSE(parseWholeNumber("2147483648").has_value());
    EXPECT_FALSE(parseWholeNumber("-2147483649").has_value());
    EXPECT_EQ(parseWholeNumber("-2147483648"), -2147483647 - 1);
}

TEST(SettingsText, Utf8StaysAndEightBitIsWindows1251) {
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

} // namespace
} // namespace kvarnis::storage
