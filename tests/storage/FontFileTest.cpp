#include "storage/FontFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::TempFolder;

TEST(FontFile, MissingFileGivesTheDefaults) {
    TempFolder dir;
    const FontSettings got = readFontFile(dir / "Font.dat");
    EXPECT_EQ(got.fontName, "Arial");
    EXPECT_EQ(got.fontSize, "8");
    EXPECT_EQ(got.playerMark, StoredColour::rgb(128, 0, 0));
    EXPECT_EQ(got.computerMark, StoredColour::rgb(0, 128, 0));
    EXPECT_EQ(got.playerCrossed, StoredColour{0});
    EXPECT_EQ(got.computerCrossed, StoredColour{0});
    EXPECT_EQ(readFontFile(dir.path()), FontSettings{}); // a folder reads as empty
}

TEST(FontFile, ColourTexts) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"255", 255},
        {"0x0000FF", 255},
        {"0X0000ff", 255},
        {"$FF00", 0xFF00},
        {"-16777216", -16777216},
        {"0x80000005", -2147483643},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"12 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0xFG", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseColour(c.text);
        EXPECT_EQ(got.has_value(), c.value.has_value()) << c.text;
        if (got && c.value) {
            EXPECT_EQ(got->value(), *c.value) << c.text;
        }
    }
    const auto system5 = parseColour("0x80000005");
    ASSERT_TRUE(system5.has_value());
    EXPECT_TRUE(system5->isSystem());
    EXPECT_EQ(system5->systemIndex(), 5);
    EXPECT_EQ(*system5, StoredColour::system(5));
    EXPECT_EQ(colourText(*system5), "-2147483643");
}

TEST(FontFile, ReadsWhatTheFileHolds) {
    struct Case {
        const char* text;
        FontSettings expected;
    };
    FontSettings red;
    red.playerMark = StoredColour::rgb(255, 0, 0);
    FontSettings emptyName;
    emptyName.fontName = "";
    FontSettings times;
    times.fontName = "Times New Roman";
    times.fontSize = "12";
    times.computerCrossed = StoredColour::system(8);
    FontSettings badSize;
    badSize.fontSize = "abc";
    FontSettings first;
    first.fontName = "First";

    const Case cases[] = {
        {"", FontSettings{}},
        {"[Color]\nOB_X=0x0000FF\n", red},
        {"[Color]\nOB_X=abc\n", FontSettings{}},
        {"[Color]\nOB_X=\n", FontSettings{}},
        {"[Name]\nFont=\n", emptyName},
        {"[Name]\r\nFont = Times New "
         "Roman\r\n[Size]\r\nSizeFont=12\r\n[Color]\r\nV_O=-2147483640\r\n",
         times},
        {"\xEF\xBB\xBF[name]\nfont=Times New Roman\n[SIZE]\nsizefont=12\n[color]\nv_o=$80000008\n",
         times},
        {"[Size]\nSizeFont=abc\n", badSize},
        {"[Name]\nFont=First\nFont=Second\n", first},
        {"[Other]\nFont=Nope\nOB_X=1\n", FontSettings{}},
        {"Font=NoSection\n", FontSettings{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseFontText(c.text), c.expected) << c.text;
    }
}

TEST(FontFile, EightBitFontNameReadsAsWindows1251) {
    // "Таймс" in Windows-1251.
    EXPECT_EQ(parseFontText("[Name]\nFont=\xD2\xE0\xE9\xEC\xF1\n").fontName, "Таймс");
    EXPECT_EQ(parseFontText("[Name]\nFont=Таймс\n").fontName, "Таймс");
}

TEST(FontFile, NewFileHasTheSectionsInWriteOrderAndNoMark) {
    TempFolder dir;
    const auto file = dir / "Font.dat";
    FontSettings settings;
    settings.computerCrossed = StoredColour::system(5);
    writeFontFile(settings, file);
    EXPECT_EQ(fileBytes(file), "[Name]\n"
                               "Font=Arial\n"
                               "\n\n[Size]\n"
                               "SizeFont=8\n"
                               "\n\n[Color]\n"
                               "OB_X=128\n"
                               "OB_O=32768\n"
                               "V_X=0\n"
                               "V_O=-2147483643\n");
}

TEST(FontFile, WriteReplacesOnlyItsKeys) {
    TempFolder dir;
    const auto file = dir / "Font.dat";
    putFile(file, "; written by hand\r\n"
                  "[Window]\r\nLeft=3\r\n"
                  "[Color]\r\nBack=77\r\nV_O=1\r\nOB_X=2\r\nTail=x\r\n"
                  "[Name]\r\nStyle=Bold\r\nFont=Old\r\n");
    FontSettings settings;
    settings.fontName = "Courier New";
    settings.fontSize = "10";
    writeFontFile(settings, file);

    const std::string text = fileBytes(file);
    const char* inOrder[] = {"; written by hand", "[Window]", "Left=3",     "[Color]",
                             "Back=77",           "V_O=0",    "OB_X=128",   "Tail=x",
                             "OB_O=32768",        "V_X=0",    "[Name]",     "Style=Bold",
                             "Font=Courier New",  "[Size]",   "SizeFont=10"};
    std::size_t from = 0;
    for (const char* piece : inOrder) {
        const std::size_t at = text.find(piece, from);
        ASSERT_NE(at, std::string::npos) << piece << " missing or out of order in\n" << text;
        from = at + 1;
    }
    EXPECT_EQ(text.find("Old"), std::string::npos);
    EXPECT_EQ(text.find("V_O=1"), std::string::npos);
}

TEST(FontFile, RoundTrip) {
    TempFolder dir;
    const auto file = dir / "Font.dat";
    FontSettings settings;
    settings.fontName = "Шрифт для доски";
    settings.fontSize = "14";
    settings.playerMark = StoredColour::rgb(1, 2, 3);
    settings.computerMark = StoredColour::system(15);
    settings.playerCrossed = StoredColour{0x00FFFFFF};
    settings.computerCrossed = StoredColour{-1};
    writeFontFile(settings, file);
    EXPECT_EQ(readFontFile(file), settings);
    EXPECT_NE(fileBytes(file).rfind("[", 0), std::string::npos); // starts with a section, no mark

    settings.fontName = "Arial";
    writeFontFile(settings, file); // over an existing file
    EXPECT_EQ(readFontFile(file), settings);
}

TEST(FontFile, FailedWriteNamesTheFile) {
    TempFolder dir;
    const auto file = dir / "missing" / "Font.dat";
    try {
        writeFontFile(FontSettings{}, file);
        FAIL() << "wrote into a folder that does not exist";
    } catch (const SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace kvarnis::storage

namespace kvarnis::storage {
namespace {

TEST(FontFile, BrokenFileNeverGetsAByteOrderMark) {
    // Keys of a hand-broken file that begin with the bytes of the mark.
    for (const char* text : {"junk\n\xEF\xBB\xBFkey=1\n", "j\n\xEF\xBB\xBF\xEF\xBB\xBF"
                                                          "et=K"}) {
        const std::string written = updatedFontText(text, FontSettings{});
        EXPECT_NE(written.rfind("\xEF\xBB\xBF", 0), 0U) << text;
        EXPECT_EQ(parseFontText(written), FontSettings{}) << text;
    }
}

TEST(FontFile, MarkBytesBeforeASectionNameKeepTheirMeaning) {
    // Such a key is written first; at the very start of the file its leading
    // bytes would be dropped and "[Color]=..." read as a section.
    const std::string text = "NA?\n\n\n\xEF\xBB\xBF[Color]=\xB0\nV_O=000000005\n\n"
                             "[Color]8326\nV9\nV_X==28\nOBsi_\nO=:27::\nV_O=-4=";
    const FontSettings read = parseFontText(text);
    const std::string written = updatedFontText(text, read);
    EXPECT_NE(written.rfind("\xEF\xBB\xBF", 0), 0U);
    EXPECT_EQ(parseFontText(written), read);
}

} // namespace
} // namespace kvarnis::storage
