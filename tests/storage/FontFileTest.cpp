// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FontFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::TempFolder;

// A missing Font.dat is no error: the reader returns ready settings instead of throwing, unlike
// the folder in the next test, which is refused.
TEST(FontFile, MissingFileGivesTheDefaults) {
    TempFolder dir;
    const FontSettings got = readFontFile(dir / "Font.dat");
    EXPECT_EQ(got.fontName, "Arial");
    EXPECT_EQ(got.fontSize, "8");
    // The red part sits in the lowest byte and the green part in the next one, so rgb(128, 0, 0)
    // is the number 128 and rgb(0, 128, 0) is 128 * 256 = 32768. These are the numbers the file
    // shows as OB_X and OB_O.
    EXPECT_EQ(got.playerMark, StoredColour::rgb(128, 0, 0));
    EXPECT_EQ(got.computerMark, StoredColour::rgb(0, 128, 0));
    EXPECT_EQ(got.playerCrossed, StoredColour{0});
    EXPECT_EQ(got.computerCrossed, StoredColour{0});
    EXPECT_EQ(got.fontSizeLine, 0U);
}

TEST(FontFile, FileThatIsNoFileIsRefusedAndNotWrittenOver) {
    TempFolder dir;
    const auto file = dir / "Font.dat";
    std::filesystem::create_directory(file);
    // The reader's whole sentence, kept apart because the writer's message must start with it word
    // for word. A change of wording in the reader therefore shows in both halves of this test.
    const std::string refused =
        "Не удалось прочитать файл настроек шрифта «" + file.string() + "»: это не обычный файл.";
    try {
        (void)readFontFile(file);
        // FAIL() returns from the test, so the write below is not tried once the read has wrongly
        // accepted the folder.
        FAIL() << "a folder read as Font.dat";
    } catch (const SettingsError& error) {
        EXPECT_EQ(std::string(error.what()), refused);
    }
    try {
        // Writing has to know what the file holds, as it keeps foreign lines. What cannot be read
        // cannot be kept, so the write is refused too, and its message adds that reason.
        writeFontFile(FontSettings{}, file);
        FAIL() << "wrote over a folder";
    } catch (const SettingsError& error) {
        EXPECT_EQ(std::string(error.what()),
                  refused + " Чтобы не потерять его содержимое, настройки шрифта в него не "
                            "записаны.");
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

// A colour is a signed decimal, or hexadecimal after 0x, 0X or $. Hexadecimal may fill all 32 bits
// and is taken as the signed number with the same bits: 0x80000005 is 2147483653, less 4294967296
// gives -2147483643. Decimal has to fit the signed range itself, so 2147483648 is refused while
// $FFFFFFFF is -1.
TEST(FontFile, ColourTexts) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The smallest value is spelled -2147483647 - 1 because 2147483648 does not fit an int and the
    // minus sign is applied only afterwards. Blanks are not forgiven here ("12 " has no value);
    // trimming around a value is left to the reading of the file.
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
        // EXPECT_EQ lets the loop go on after a mismatch, so both optionals are asked again before
        // they are dereferenced.
        if (got && c.value) {
            EXPECT_EQ(got->value(), *c.value) << c.text;
        }
    }
    const auto system5 = parseColour("0x80000005");
    // A fatal check, as the lines below dereference the optional.
    ASSERT_TRUE(system5.has_value());
    EXPECT_TRUE(system5->isSystem());
    EXPECT_EQ(system5->systemIndex(), 5);
    EXPECT_EQ(*system5, StoredColour::system(5));
    // The text form is signed decimal even for a colour that was read as hexadecimal, so a value
    // may change its spelling on the way through the program but not its number.
    EXPECT_EQ(colourText(*system5), "-2147483643");
}

// The expected settings differ from the defaults only in the fields set by hand. Their
// fontSizeLine is left alone although a parsed size carries its line, so these comparisons rely on
// equality leaving that field out.
TEST(FontFile, ReadsWhatTheFileHolds) {
    struct Case {
        const char* text;
        FontSettings expected;
    };
    FontSettings red;
    red.playerMark = StoredColour::rgb(255, 0, 0);
    // A key with nothing after the equals sign is treated by kind: an empty font name is kept as
    // an empty name, while an empty or unreadable colour falls back to its default.
    FontSettings emptyName;
    emptyName.fontName = "";
    FontSettings times;
    times.fontName = "Times New Roman";
    times.fontSize = "12";
    // System colour 8 is 0x80000008, or -2147483640 in decimal. The two texts that expect these
    // settings use one spelling each.
    times.computerCrossed = StoredColour::system(8);
    // The size is kept as the text that was found, even if it is no number. Only fontSizePoints
    // judges it, so reading a file with a bad size still succeeds.
    FontSettings badSize;
    badSize.fontSize = "abc";
    // When a key is repeated, the first one counts. The writer has to follow the same rule, or it
    // would change a line that the reader ignores.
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

// The five bytes are not valid UTF-8: 0xD2 opens a two-byte character, but 0xE0 cannot continue
// it. Such text is taken as Windows-1251.
TEST(FontFile, EightBitFontNameReadsAsWindows1251) {
    // "Таймс" in Windows-1251.
    EXPECT_EQ(parseFontText("[Name]\nFont=\xD2\xE0\xE9\xEC\xF1\n").fontName, "Таймс");
    // The same name in valid UTF-8 has to come through unchanged, not converted a second time.
    EXPECT_EQ(parseFontText("[Name]\nFont=Таймс\n").fontName, "Таймс");
}

TEST(FontFile, NewFileHasTheSectionsInWriteOrderAndNoMark) {
    TempFolder dir;
    const auto file = dir / "Font.dat";
    FontSettings settings;
    // One system colour among the defaults shows that a negative number is written with its sign:
    // 0x80000005 becomes -2147483643.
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

// Writing changes the values of the program's own keys and keeps every other byte.
TEST(FontFile, WriteKeepsEveryOtherByte) {
    // The colours stay at their defaults, so each text after the write holds 128, 32768, 0 and 0,
    // besides the new name and size.
    FontSettings settings;
    settings.fontName = "Courier New";
    settings.fontSize = "10";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // In the case with a section given twice, V_O is found in the second [Color] and changed
    // there. OB_O and V_X are found nowhere, so they go to the end of the first [Color]. The last
    // OB_X=6 is a repeat and stays. New lines take the line end of the file, even a lone CR, and
    // blanks around a value survive: "Font = Old " becomes "Font = Courier New ".
    const Case cases[] = {
        {"comments, other sections and keys, CR LF",
         "; written by hand\r\n[Window]\r\nLeft=3\r\n\r\n[Name]\r\nFont = Old \r\nStyle=Bold\r\n"
         "[Size]\r\nSizeFont=8\r\n[Color]\r\nOB_X=1\r\nOB_O=2\r\nV_X=3\r\nV_O=4\r\n",
         "; written by hand\r\n[Window]\r\nLeft=3\r\n\r\n[Name]\r\nFont = Courier New \r\n"
         "Style=Bold\r\n[Size]\r\nSizeFont=10\r\n[Color]\r\nOB_X=128\r\nOB_O=32768\r\nV_X=0\r\n"
         "V_O=0\r\n"},
        {"a section given twice, lines without =",
         "[Color]\nOB_X=5\nno equals sign here\n[Name]\nFont=A\n[Color]\nV_O=7\njunk\n[Size]\n"
         "SizeFont=9\n[Color]\nOB_X=6\n",
         "[Color]\nOB_X=128\nno equals sign here\nOB_O=32768\nV_X=0\n[Name]\nFont=Courier New\n"
         "[Color]\nV_O=0\njunk\n[Size]\nSizeFont=10\n[Color]\nOB_X=6\n"},
        {"missing keys at the end of their section, before its empty lines",
         "[Name]\r\nStyle=1\r\n\r\n\r\n[Size]\r\n[Color]\r\nOB_X=1\r\n; end of colours\r\n\r\n",
         "[Name]\r\nStyle=1\r\nFont=Courier New\r\n\r\n\r\n[Size]\r\nSizeFont=10\r\n[Color]\r\n"
         "OB_X=128\r\n; end of colours\r\nOB_O=32768\r\nV_X=0\r\nV_O=0\r\n\r\n"},
        {"missing sections at the end, the last line ended first", "[Other]\rkey=1",
         "[Other]\rkey=1\r\r\r[Name]\rFont=Courier New\r\r\r[Size]\rSizeFont=10\r\r\r[Color]\r"
         "OB_X=128\rOB_O=32768\rV_X=0\rV_O=0\r"},
        {"names in any case, a byte-order mark",
         "\xEF\xBB\xBF[name]\nfont=Old\n[SIZE]\nsizefont=8\n[color]\nob_x=1\nob_o=1\nv_x=1\nv_o="
         "1\n",
         "\xEF\xBB\xBF[name]\nfont=Courier New\n[SIZE]\nsizefont=10\n[color]\nob_x=128\n"
         "ob_o=32768\nv_x=0\nv_o=0\n"},
        {"a key given twice: the first is the one read and written",
         "[Name]\nFont=First\nFont=Second\n[Size]\nSizeFont=8\n[Color]\nOB_X=1\nOB_O=1\nV_X=1\n"
         "V_O=1\n",
         "[Name]\nFont=Courier New\nFont=Second\n[Size]\nSizeFont=10\n[Color]\nOB_X=128\n"
         "OB_O=32768\nV_X=0\nV_O=0\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(updatedFontText(c.before, settings), c.after) << c.name;
        // Reads the expected text back, which proves that the lines changed by the writer are the
        // ones the reader takes its values from.
        EXPECT_EQ(parseFontText(c.after), settings) << c.name;
    }
}

TEST(FontFile, OwnFileStaysByteForByte) {
    TempFolder dir;
    const auto file = dir / "Font.dat";
    FontSettings settings;
    settings.fontName = "Liberation Serif";
    settings.fontSize = "12";
    writeFontFile(settings, file);
    const std::string own = fileBytes(file);
    EXPECT_EQ(own, "[Name]\nFont=Liberation Serif\n\n\n[Size]\nSizeFont=12\n\n\n[Color]\n"
                   "OB_X=128\nOB_O=32768\nV_X=0\nV_O=0\n");
    // This write meets an existing file and so has to update it. Without exact replacement, blank
    // lines or repeated keys could pile up with each save.
    writeFontFile(readFontFile(file), file);
    EXPECT_EQ(fileBytes(file), own);
}

TEST(FontFile, SizeInPointsNamesTheLineOfTheSize) {
    struct Case {
        std::string text;
        // Empty for a size that must be refused; the fault then holds the rest of the message.
        std::optional<int> points;
        std::string fault; // after "Файл настроек шрифта «…»"
    };
    const Case cases[] = {
        {"", 8, ""},
        {"[Size]\nSizeFont=14\n", 14, ""},
        {"[Size]\nSizeFont=$10\n", 16, ""},
        {"[Size]\nSizeFont=500\n", 500, ""},
        {"[Size]\nSizeFont=1\n", 1, ""},
        {"[Name]\r\nFont=Arial\r\n\r\n[Size]\r\nSizeFont=abc\r\n", std::nullopt,
         ", строка 5: размер шрифта «abc» не является целым числом."},
        {"[Size]\nSizeFont=\n", std::nullopt,
         ", строка 2: размер шрифта «» не является целым числом."},
        {"[Size]\nSizeFont=0\n", std::nullopt, ", строка 2: размер шрифта «0» вне пределов 1–500."},
        {"[Size]\nSizeFont=501\n", std::nullopt,
         ", строка 2: размер шрифта «501» вне пределов 1–500."},
        {"[Size]\nSizeFont=1\x01\n", std::nullopt,
         ", строка 2: размер шрифта «1\\x01» не является целым числом."},
        {"[Size]\nSizeFont=99999999999\n", std::nullopt,
         ", строка 2: размер шрифта «99999999999» вне пределов 1–500."},
    };
    const std::filesystem::path file = "/settings/Font.dat";
    for (const Case& c : cases) {
        const FontSettings settings = parseFontText(c.text);
        try {
            const int points = fontSizePoints(settings, file);
            // Compares an int with an optional: a bad size that is accepted fails here, because a
            // number does not equal an empty optional. A good size that is refused fails in the
            // handler below.
            EXPECT_EQ(points, c.points) << c.text;
        } catch (const SettingsError& error) {
            EXPECT_FALSE(c.points.has_value()) << c.text;
            EXPECT_EQ(std::string(error.what()),
                      "Файл настроек шрифта «/settings/Font.dat»" + c.fault);
        }
    }
    // A size set by the program itself has no line.
    FontSettings typed;
    typed.fontSize = "x";
    // The try block below would pass silently if nothing were thrown, so the throw itself is
    // demanded first.
    EXPECT_THROW((void)fontSizePoints(typed, file), SettingsError);
    try {
        (void)fontSizePoints(typed, file);
    } catch (const SettingsError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Файл настроек шрифта «/settings/Font.dat»: размер шрифта «x» не является целым "
                  "числом.");
    }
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
    // All 32 bits set, written as -1. Together with 0x00FFFFFF it shows that the top byte of a
    // colour survives the file.
    settings.computerCrossed = StoredColour{-1};
    writeFontFile(settings, file);
    EXPECT_EQ(readFontFile(file), settings);
    // rfind with position 0 looks only at the very start, so the result is 0 or npos. The Cyrillic
    // name must not make the writer add a mark.
    EXPECT_NE(fileBytes(file).rfind("[", 0), std::string::npos); // starts with a section, no mark

    // A shorter name than the one in the file, so that remains of the old line would show.
    settings.fontName = "Arial";
    writeFontFile(settings, file); // over an existing file
    EXPECT_EQ(readFontFile(file), settings);
}

TEST(FontFile, FailedWriteNamesTheFile) {
    TempFolder dir;
    // The parent folder is missing, and the writer must report that instead of creating it. Only
    // the path is looked for in the message, which leaves the wording of the reason open.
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
        // The second text is split into two literals because a hexadecimal escape runs on as long
        // as hexadecimal digits follow: "\xBFet" would swallow the "e".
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
    // The expected settings are not spelled out. Whatever the reader makes of this text, writing
    // those same settings back must leave a text that reads the same.
    const FontSettings read = parseFontText(text);
    const std::string written = updatedFontText(text, read);
    EXPECT_NE(written.rfind("\xEF\xBB\xBF", 0), 0U);
    EXPECT_EQ(parseFontText(written), read);
}

} // namespace
} // namespace kvarnis::storage
