// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ConfFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::TempFolder;
using Lines = std::vector<std::string>;

TEST(ConfText, SplitsAtCrLfOrCrLf) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // CR LF counts as one line end, but LF CR as two, which is why "15\n\r7" has an empty line in
    // the middle. In "15\r\r\n7" the first CR ends a line alone and the CR LF pair ends the empty
    // one. A final line end adds no further line, so "" gives no lines and "\r\n" gives one empty
    // line.
    const Case cases[] = {
        {"", {}},
        {"15", {"15"}},
        {"15\r\n", {"15"}},
        {"15\r\n100\r\n", {"15", "100"}},
        {"15\n100\n", {"15", "100"}},
        {"15\r100\r", {"15", "100"}},
        {"15\r\n\r\n7", {"15", "", "7"}},
        {"15\n\n7", {"15", "", "7"}},
        {"15\r\r\n7", {"15", "", "7"}},
        {"15\n\r7", {"15", "", "7"}},
        {"\r\n", {""}},
        {"1\r\n2\n3\r4", {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseConfText(c.bytes).lines(), c.lines) << '"' << c.bytes << '"';
    }
}

TEST(ConfFile, WritesEightCrLfLines) {
    TempFolder dir;
    const auto file = dir / "conf.dat";
    writeConfFile(composeSettings("15", WindowFrame{100, 100, 600, 470}, 1), file);
    // The order is size, top, left, width, height and level. The last two lines, 0 and 300, come
    // from composeSettings itself, not from its arguments.
    EXPECT_EQ(fileBytes(file), "15\r\n100\r\n100\r\n600\r\n470\r\n1\r\n0\r\n300\r\n");
}

TEST(ConfFile, EmptySizeBoxIsStoredAsFifteen) {
    // Negative coordinates are stored as they are; only the empty size text is replaced.
    const auto list = composeSettings("", WindowFrame{-8, -30, 640, 480}, 0);
    EXPECT_EQ(list.lines(), (Lines{"15", "-8", "-30", "640", "480", "0", "0", "300"}));
}

// What Start and the options window's start take from a file, written back by
// SaveForm without a change, gives the same bytes.
TEST(ConfFile, StartThenCloseWritesTheSameFile) {
    // The second case has a window above and to the left of the screen's origin. The third has
    // size 0, which must come back as "0" although the board made from it has side 1.
    const std::string stored[] = {
        "15\r\n100\r\n100\r\n600\r\n470\r\n1\r\n0\r\n300\r\n",
        "20\r\n-8\r\n-1200\r\n1024\r\n768\r\n2\r\n0\r\n300\r\n",
        "0\r\n0\r\n0\r\n300\r\n200\r\n0\r\n0\r\n300\r\n",
    };
    for (const std::string& bytes : stored) {
        TempFolder dir;
        const auto file = dir / "conf.dat";
        putFile(file, bytes);
        SettingsList msave;
        ASSERT_TRUE(loadConfFile(file, msave));
        const WindowPlacement placement = windowPlacement(msave, file);
        // An empty fault alone does not promise four numbers, since an empty line gives neither a
        // fault nor a value, and value() would then throw. The stored cases fill all four lines.
        ASSERT_TRUE(placement.fault.empty());
        const WindowFrame frame{placement.top.value(), placement.left.value(),
                                placement.width.value(), placement.height.value()};
        // The size goes back through sizeBoxText, not boardSizeSetting: the latter's side would
        // turn the stored 0 into 1 and change the file.
        writeConfFile(composeSettings(sizeBoxText(msave), frame, aiLevelSetting(msave, file)),
                      file);
        EXPECT_EQ(fileBytes(file), bytes);
    }
}

TEST(ConfFile, MissingFileKeepsTheBuiltInLines) {
    TempFolder dir;
    const auto file = dir / "conf.dat";
    SettingsList msave;
    EXPECT_FALSE(loadConfFile(file, msave));
    // The built-in list ends after left, so width and height have no value below, and the level
    // falls back to 1.
    EXPECT_EQ(msave.lines(), (Lines{"15", "100", "100"}));

    const WindowPlacement placement = windowPlacement(msave, file);
    EXPECT_EQ(placement.top, 100);
    EXPECT_EQ(placement.left, 100);
    EXPECT_FALSE(placement.width.has_value());
    EXPECT_FALSE(placement.height.has_value());
    EXPECT_EQ(boardSizeSetting(msave, file).side, 15);
    EXPECT_EQ(sizeBoxText(msave), "15");
    EXPECT_EQ(aiLevelSetting(msave, file), 1);
}

TEST(ConfFile, EmptyFileLeavesPlacementToTheSystem) {
    TempFolder dir;
    const auto file = dir / "conf.dat";
    putFile(file, "");
    SettingsList msave;
    // Unlike a missing file, an empty one counts as loaded and replaces the built-in lines. That
    // is why top and left are unset here instead of 100.
    EXPECT_TRUE(loadConfFile(file, msave));
    EXPECT_TRUE(msave.lines().empty());
    // Asking for a line past the end gives an empty string, so readers of short files need no
    // length check.
    EXPECT_EQ(msave.line(ConfLine::Reserved2), "");

    const WindowPlacement placement = windowPlacement(msave, file);
    EXPECT_FALSE(placement.top || placement.left || placement.width || placement.height);
    const BoardSizeSetting size = boardSizeSetting(msave, file);
    EXPECT_EQ(size.side, 15);
    // An empty size line gives no label, yet the side is still the default 15.
    EXPECT_FALSE(size.sizeLabel.has_value());
    EXPECT_EQ(aiLevelSetting(msave, file), 1);
}

TEST(ConfFile, ShortFileReadsMissingLinesAsEmpty) {
    TempFolder dir;
    const auto file = dir / "conf.dat";
    putFile(file, "12\n5\n");
    SettingsList msave;
    ASSERT_TRUE(loadConfFile(file, msave));
    const WindowPlacement placement = windowPlacement(msave, file);
    EXPECT_EQ(placement.top, 5);
    EXPECT_FALSE(placement.left.has_value());
    EXPECT_EQ(boardSizeSetting(msave, file).side, 12);
    EXPECT_EQ(aiLevelSetting(msave, file), 1);
}

TEST(ConfFile, UnreadableFileNamesItselfAndKeepsTheList) {
    TempFolder dir;
    const auto file = dir / "conf.dat";
    // A folder fails to read for root too, which a file without read permission would not.
    std::filesystem::create_directory(file); // exists, but cannot be read as a file
    SettingsList msave;
    try {
        (void)loadConfFile(file, msave);
        FAIL() << "a folder was read as conf.dat";
    } catch (const SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
    // A failed load must leave the caller's list as it was, here still the built-in lines.
    EXPECT_EQ(msave, SettingsList());
}

TEST(ConfFile, BoardSizeFromLineZero) {
    struct Case {
        std::string line;
        std::optional<std::string> label;
        std::optional<int> side;
        bool fault;
    };
    // The label repeats the raw text, while the side is worked out from the number. Anything below
    // 1 becomes 1 without a fault, but 1001 is not cut to 1000: it gives 15 and a fault. Text that
    // is no number gives no side at all. "$14" is hexadecimal, 16 + 4 = 20. Cut to 32 bits,
    // -3333033329 would turn into 961933967, so its side of 1 shows that the sign survives.
    const Case cases[] = {
        {"", std::nullopt, 15, false},
        {"20", "20x20", 20, false},
        {"1", "1x1", 1, false},
        {"0", "0x0", 1, false},
        {"-3", "-3x-3", 1, false},
        {"-99999999999", "-99999999999x-99999999999", 1, false},
        {"-3333033329", "-3333033329x-3333033329", 1, false},
        {"1000", "1000x1000", 1000, false},
        {"$14", "$14x$14", 20, false},
        {"1001", std::nullopt, 15, true},
        {"99999999999999999999999", std::nullopt, 15, true},
        {"abc", "abcxabc", std::nullopt, true},
        {"15 ", "15 x15 ", std::nullopt, true},
        {"1.5", "1.5x1.5", std::nullopt, true},
    };
    const std::filesystem::path file = "/settings/conf.dat";
    for (const Case& c : cases) {
        const BoardSizeSetting got = boardSizeSetting(SettingsList({c.line}), file);
        EXPECT_EQ(got.sizeLabel, c.label) << c.line;
        EXPECT_EQ(got.side, c.side) << c.line;
        EXPECT_EQ(!got.fault.empty(), c.fault) << c.line;
        if (c.fault) {
            EXPECT_NE(got.fault.find(file.string()), std::string::npos) << got.fault;
            EXPECT_NE(got.fault.find("строка 1"), std::string::npos) << got.fault;
        }
    }
}

TEST(ConfFile, SizeBoxText) {
    // The box keeps "0" and even "abc" as written; only an empty line or a number above the limit
    // is shown as 15.
    const std::pair<std::string, std::string> cases[] = {
        {"", "15"},     {"20", "20"}, {"0", "0"}, {"1001", "15"}, {"123456789012345", "15"},
        {"abc", "abc"},
    };
    for (const auto& [line, box] : cases) {
        EXPECT_EQ(sizeBoxText(SettingsList({line})), box) << line;
    }
}

TEST(ConfFile, AiLevelIsKeptInRange) {
    // Numbers outside 0 to 2 move to the nearer end, so 7 gives 2 and -1 gives 0. An empty line is
    // no such number and gives the default 1.
    const std::pair<std::string, int> cases[] = {
        {"", 1}, {"0", 0}, {"1", 1}, {"2", 2}, {"7", 2}, {"-1", 0}, {"-2147483648", 0},
    };
    for (const auto& [line, level] : cases) {
        // The level is the sixth line, index 5; the five before it are fillers.
        const SettingsList msave({"15", "1", "2", "3", "4", line});
        EXPECT_EQ(aiLevelSetting(msave, "conf.dat"), level) << line;
    }
    EXPECT_EQ(aiLevelSetting(SettingsList({"15"}), "conf.dat"), 1);
}

TEST(ConfFile, AiLevelThatIsNoNumberNamesFileAndLine) {
    const std::filesystem::path file = "/settings/conf.dat";
    // A number too big for 32 bits is refused here rather than moved to 2, and a single space is
    // not taken for an empty line.
    for (const std::string line : {"abc", "1x", "9999999999", " "}) {
        const SettingsList msave({"15", "1", "2", "3", "4", line});
        try {
            (void)aiLevelSetting(msave, file);
            ADD_FAILURE() << "accepted " << line;
        } catch (const SettingsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find("строка 6"), std::string::npos) << message;
        }
    }
}

TEST(ConfFile, PlacementStopsAtTheFirstBadLine) {
    struct Case {
        Lines lines;
        std::optional<int> top, left, width, height;
        std::string faultLine;
    };
    // Lines are read in the order top, left, width, height. An empty line only leaves its own
    // value unset and reading goes on, as the second case shows with left 40 and height 300. A bad
    // line ends the reading: after "wide" the valid 300 is no longer taken, while 10 and 20 stay.
    const Case cases[] = {
        {{"15", "-20", "-1300", "800", "600"}, -20, -1300, 800, 600, ""},
        {{"15", "", "40", "", "300"}, std::nullopt, 40, std::nullopt, 300, ""},
        {{"15", "10", "20", "wide", "300"}, 10, 20, std::nullopt, std::nullopt, "строка 4"},
        {{"15", "x"}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "строка 2"},
        {{"15", "1", "2", "3", "4.0"}, 1, 2, 3, std::nullopt, "строка 5"},
    };
    for (const Case& c : cases) {
        const WindowPlacement got = windowPlacement(SettingsList(c.lines), "conf.dat");
        EXPECT_EQ(got.top, c.top);
        EXPECT_EQ(got.left, c.left);
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.height, c.height);
        if (c.faultLine.empty()) {
            EXPECT_EQ(got.fault, "");
        } else {
            EXPECT_NE(got.fault.find(c.faultLine), std::string::npos) << got.fault;
            EXPECT_NE(got.fault.find("conf.dat"), std::string::npos) << got.fault;
        }
    }
}

TEST(ConfFile, RoundTripKeepsEveryLine) {
    TempFolder dir;
    const auto file = dir / "conf.dat";
    const SettingsList written = composeSettings("37", WindowFrame{-5, 2000, 700, 515}, 2);
    writeConfFile(written, file);
    SettingsList read;
    ASSERT_TRUE(loadConfFile(file, read));
    EXPECT_EQ(read, written);
}

TEST(ConfFile, MessagesNameTheFileAndTheLineAndShowControlCharacters) {
    const std::filesystem::path file = "/settings/conf.dat";
    // The explicit length of 3 is needed, because a string built from the bare literal would end
    // at the NUL.
    const SettingsList msave({"15", "1", "2", "3", "4", std::string("1\0x", 3)});
    try {
        (void)aiLevelSetting(msave, file);
        FAIL() << "accepted a NUL";
    } catch (const SettingsError& error) {
        // EXPECT_STREQ stops at the first NUL, so a raw one in the message would cut the text
        // short and fail the comparison.
        EXPECT_STREQ(error.what(),
                     "Файл настроек «/settings/conf.dat», строка 6: «1\\x00x» не является целым "
                     "числом.");
    }
    EXPECT_EQ(boardSizeSetting(SettingsList({"2000"}), file).fault,
              "Файл настроек «/settings/conf.dat», строка 1: размер поля «2000» больше 1000; "
              "поле будет 15x15.");
}

TEST(ConfFile, OldEightBitSizeTextReadsAsCyrillic) {
    // "15ф" in Windows-1251: not a number, but shown as the user typed it.
    const SettingsList msave = parseConfText("15\xF4\r\n");
    // 0xF4 would open a four-byte UTF-8 sequence, but a CR follows it, so the bytes are not valid
    // UTF-8. The line held in the list is UTF-8, where the letter takes two bytes.
    EXPECT_EQ(msave.line(0), "15ф");
}

} // namespace
} // namespace kvarnis::storage
