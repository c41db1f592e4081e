// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ExtraFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace kvarnis::storage {
namespace {

using kvarnis::testing::fileBytes;
using kvarnis::testing::putFile;
using kvarnis::testing::TempFolder;
using namespace std::string_literals;

// Exercises the extra settings as text, as a file and as a match record. Much of it is a round
// trip: old text is parsed, a setting is changed, the settings are merged back into that same
// text, and the result is parsed again and compared. Merging once more with the same settings must
// give the same bytes, which several tests check. The small builders at the top start from default
// settings, so a comparison also catches a field that should have stayed untouched. Tests that
// need the disk make their own temporary folder, and the record tests count matches directly
// before sending the record through the text.
constexpr int kLargest = Tally::kLargest;

ExtraSettings withRecord(int won, int lost, int drawn, int best) {
    ExtraSettings settings;
    // The order is won, lost, drawn, best. The empty braces leave no last counted match, and the
    // list of recent matches also stays empty.
    settings.record = {Tally::of(won), Tally::of(lost), Tally::of(drawn), Tally::of(best), {}};
    return settings;
}

ExtraSettings withSwitch(Switch which) {
    ExtraSettings settings;
    settings.setOn(which, true);
    return settings;
}

// Takes the settings by value, so it can be laid over the result of withRecord. The three switches
// named here are overwritten even when the argument is false, while other switches keep what was
// passed in.
ExtraSettings withSwitches(bool mark, bool resume, bool sound, ExtraSettings settings = {}) {
    settings.setOn(Switch::MarkComputerMove, mark);
    settings.setOn(Switch::ResumeMatch, resume);
    settings.setOn(Switch::Sound, sound);
    return settings;
}

TEST(ExtraFile, MissingFileGivesEverythingOff) {
    TempFolder folder;
    // A file that does not exist is an ordinary first start, so reading it gives the defaults
    // instead of throwing.
    EXPECT_EQ(readExtraFile(extraFilePath(folder.path())), ExtraSettings{});
}

TEST(ExtraFile, WrittenSettingsReadBack) {
    TempFolder folder;
    const auto file = extraFilePath(folder.path());
    ExtraSettings settings = withSwitches(true, false, true, withRecord(12, 3, 4, 17));
    settings.record.lastCounted = MatchId::fromText("0123456789abcdef");
    writeExtraFile(settings, file);
    EXPECT_EQ(readExtraFile(file), settings);
    // Pins the exact layout of a new file, including the order of keys and the two empty lines
    // between sections. Theme, language, searching level, FitBoard and recent matches are at their
    // defaults here and therefore get no line.
    EXPECT_EQ(fileBytes(file), "[Switches]\n"
                               "MarkComputerMove=1\n"
                               "ResumeMatch=0\n"
                               "Sound=1\n"
                               "\n"
                               "\n"
                               "[Statistics]\n"
                               "Won=12\n"
                               "Lost=3\n"
                               "Drawn=4\n"
                               "Best=17\n"
                               "CountedMatch=0123456789abcdef\n");
}

// One text and the settings it must read as. Empty braces for the expected value mean that the
// text has no effect beyond the defaults. The name becomes part of the test's name, so it has to
// be unique and made of characters GoogleTest accepts there.
struct ValueCase {
    const char* name;
    // A std::string and not a C string, because some texts hold a NUL byte and would otherwise end
    // there.
    std::string text;
    ExtraSettings expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter. Without it a
// failing case would be shown as a dump of the object's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExtraValues, ReadAsDefined) {
    // Compares whole settings, so a key read from the wrong section shows up too. Numbers are
    // clamped and not rejected: Won=2147483647 stays, Drawn=2147483648 and Best=99999999999 both
    // become 2147483647, and Lost=-3 becomes 0.
    EXPECT_EQ(parseExtraText(GetParam().text), GetParam().expected);
}

ExtraSettings counted(const char* id) {
    ExtraSettings settings;
    // An identity that does not parse gives an empty optional, which equals the default. A
    // mistyped id here would therefore make the expected value mean "no match counted".
    settings.record.lastCounted = MatchId::fromText(id);
    return settings;
}

ExtraSettings speaking(LanguageChoice language) {
    ExtraSettings settings;
    settings.language = language;
    return settings;
}

// Each pair is the player's rows, then the computer's, and the order of the pairs is kept. In the
// Recent key a bad pair is dropped whole: from "5:3 x 2:-1 7: :1 1:2:3 0x10:1" only 5:3 and 16:1
// remain. So -1 spoils its pair here, although a negative count elsewhere reads as 0.
ExtraSettings withRecent(std::vector<std::pair<int, int>> rows) {
    ExtraSettings settings;
    for (const auto& [player, computer] : rows) {
        settings.record.recent.push_back({Tally::of(player), Tally::of(computer)});
    }
    return settings;
}

ExtraSettings themed(Theme theme) {
    ExtraSettings settings;
    settings.theme = theme;
    return settings;
}

ExtraSettings playing(std::string_view key) {
    ExtraSettings settings;
    // The same helper serves both spellings in the file: Master=1 reads as the level with the key
    // "master", while Level names a level by its key.
    settings.searching = kvarnis::Level::withKey(key);
    return settings;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ExtraValues, ::testing::Values(
    ValueCase{"Switches", "[Switches]\nSound=1\nResumeMatch=0\n", withSwitches(false, false, true)},
    ValueCase{"SwitchesThatAreNotZeroOrOneAreOff", "[Switches]\nSound=yes\nMarkComputerMove=2\n", {}},
    ValueCase{"NegativeAndNoNumberAreZero", "[Statistics]\nWon=5\nLost=-3\nDrawn=x\n", withRecord(5, 0, 0, 0)},
    ValueCase{"AboveTheLargestIsTheLargest", "[Statistics]\nBest=99999999999\nDrawn=2147483648\nWon=2147483647\n", withRecord(kLargest, 0, kLargest, kLargest)},
    ValueCase{"WrappedNegativeIsZero", "[Statistics]\nDrawn=-2147483648\n", {}},
    ValueCase{"TrailingCommentsAreNoPartOfTheValue", "[Switches]\nSound=1 ; on at night\nResumeMatch = 1# kept\n[Statistics]\nWon=7;seven\nLost=\t3 # three\n", withSwitches(false, true, true, withRecord(7, 3, 0, 0))},
    ValueCase{"CommentAloneIsNoValue", "[Statistics]\nWon= ; none yet\n", {}},
    ValueCase{"GarbageWithoutSections", "garbage without sections\n\x01\x02"s, {}},
    ValueCase{"CarriageReturns", "[Switches]\r\nResumeMatch=1\r\n[Statistics]\r\nDrawn=2\r\n", withSwitches(false, true, false, withRecord(0, 0, 2, 0))},
    ValueCase{"AfterANulByte", "[Mine]\nKey=a\0b\n[Switches]\nSound=1\n"s, withSwitches(false, false, true)},
    ValueCase{"CountedMatch", "[Statistics]\nCountedMatch=00FF00ff00ff00ff ; last\n", counted("00ff00ff00ff00ff")},
    ValueCase{"CountedMatchOfOtherLengthIsNone", "[Statistics]\nCountedMatch=00ff00ff00ff00f\n", {}},
    ValueCase{"English", "[Interface]\nLanguage=2\n", speaking(LanguageChoice::English)},
    ValueCase{"RussianWithAComment", "[Interface]\nLanguage = 1 ; classic\n", speaking(LanguageChoice::Russian)},
    ValueCase{"UnknownLanguageIsTheDesktops", "[Interface]\nLanguage=3\n[Switches]\nSound=1\n", withSwitches(false, false, true)},
    ValueCase{"LanguageElsewhereIsNone", "[Switches]\nLanguage=2\n", {}},
    ValueCase{"Recent", "[Statistics]\nRecent=5:3 0:9\t4:4 ; the latest three\n", withRecent({{5, 3}, {0, 9}, {4, 4}})},
    ValueCase{"RecentPairsThatDoNotReadAreLeftOut", "[Statistics]\nRecent=5:3 x 2:-1 7: :1 1:2:3 0x10:1\n", withRecent({{5, 3}, {16, 1}})},
    ValueCase{"RecentAboveTheLargestIsTheLargest", "[Statistics]\nRecent=99999999999:0\n", withRecent({{kLargest, 0}})},
    ValueCase{"Stones", "[Interface]\nTheme=1\n", themed(Theme::Stones)},
    ValueCase{"HighContrastWithAComment", "[interface]\ntheme = 2 # large marks\n", themed(Theme::Contrast)},
    ValueCase{"UnknownThemeIsClassic", "[Interface]\nTheme=3\n", {}},
    ValueCase{"ThemeElsewhereIsNone", "[Switches]\nTheme=1\n", {}},
    ValueCase{"FitBoard", "[Switches]\nFitBoard=1\n", withSwitch(Switch::FitBoard)},
    ValueCase{"Master", "[Computer]\nMaster = 1 ; the searching level\n", playing("master")},
    ValueCase{"MasterNotOneIsOff", "[Computer]\nMaster=3\n", {}},
    ValueCase{"MasterElsewhereIsNone", "[Switches]\nMaster=1\n", {}},
    ValueCase{"LevelNamesASearchingLevel", "[Computer]\nLevel = grandmaster ; the strongest\n", playing("grandmaster")},
    ValueCase{"LevelOverMaster", "[Computer]\nMaster=1\nLevel=apprentice\n", playing("apprentice")},
    ValueCase{"LevelOfAClassicLevelIsNone", "[Computer]\nLevel=attack\n", {}},
    ValueCase{"UnknownLevelLeavesMaster", "[Computer]\nMaster=1\nLevel=Grandmaster\n", playing("master")},
    ValueCase{"EmptyLevelLeavesMaster", "[Computer]\nLevel=\nMaster=1\n", playing("master")}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Only the values of the program's keys change; everything else stays, byte
// for byte: comments, trailing comments, lines without "=", other keys and
// sections, NUL bytes, blanks and line ends.
TEST(ExtraFile, RewritingKeepsEveryByteItDoesNotOwn) {
    // The s suffix on the last piece applies to the whole joined literal, so the text does not
    // stop at the NUL inside "before\0after". The mix is deliberate: a Won key in a foreign
    // section, a section name in lower case, a hexadecimal number, and a last line without an end.
    const std::string existing = "\xEF\xBB\xBF; kept by hand\r\n"
                                 "[Switches]\r\n"
                                 "Sound = 0 ; quiet at night\r\n"
                                 "a line without an equals sign\r\n"
                                 "Volume=11\r\n"
                                 "\r\n"
                                 "[Mine]\r\n"
                                 "Key=before\0after\r\n"
                                 "Won=99\r\n"
                                 "[statistics]\r\n"
                                 "  won\t=\t5  # five so far\r\n"
                                 "Drawn=0x10\r\n"
                                 "Lost=no idea"s;
    ExtraSettings settings = parseExtraText(existing);
    // Won is read past its tabs and comment as 5, Drawn=0x10 as 16, and "no idea" as 0. The rest
    // of the test relies on these values.
    ASSERT_EQ(settings.record, withRecord(5, 0, 16, 0).record);
    settings.setOn(Switch::Sound, true);
    settings.record.won = settings.record.won.oneMore();
    // Only two characters of old text differ: Sound turns from 0 to 1 and won from 5 to 6.
    // Drawn=0x10 and "Lost=no idea" stay because they already read as the wanted 16 and 0. Missing
    // keys go after the last filled line of their section, before the empty line, and use CR LF
    // like the rest. The last line gains an end so that Best can follow it.
    const std::string expected = "\xEF\xBB\xBF; kept by hand\r\n"
                                 "[Switches]\r\n"
                                 "Sound = 1 ; quiet at night\r\n"
                                 "a line without an equals sign\r\n"
                                 "Volume=11\r\n"
                                 "MarkComputerMove=0\r\n"
                                 "ResumeMatch=0\r\n"
                                 "\r\n"
                                 "[Mine]\r\n"
                                 "Key=before\0after\r\n"
                                 "Won=99\r\n"
                                 "[statistics]\r\n"
                                 "  won\t=\t6  # five so far\r\n"
                                 "Drawn=0x10\r\n"
                                 "Lost=no idea\r\n"
                                 "Best=0\r\n"s;
    EXPECT_EQ(updatedExtraText(existing, settings), expected);
    // Written once, the text stays as it is.
    EXPECT_EQ(updatedExtraText(expected, settings), expected);
    EXPECT_EQ(parseExtraText(expected), settings);
}

// The lines of a text with their own ends (CR, LF or CR LF).
std::vector<std::pair<std::string, std::string>> linesOf(std::string_view text) {
    // Each pair is a line's content and its end. "a\r\n\nb" gives ("a", CR LF), ("", LF) and ("b",
    // ""); only a last line can have an empty end.
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further line end the search returns npos, the largest size_t, and the minimum
        // turns that into the end of the text.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::size_t next = end;
        if (next < text.size()) {
            // CR LF has to be tested as a pair first, or it would count as two ends with an empty
            // line between them.
            next += text.substr(next, 2) == "\r\n" ? 2 : 1;
        }
        // The pieces are string views, and a std::string is built from a view only explicitly.
        // Building the pair in place allows that.
        lines.emplace_back(text.substr(start, end - start), text.substr(end, next - end));
        start = next;
    }
    return lines;
}

// A line the program adds after a line that ends in a lone CR, or one that
// ends in CR before an empty line, must not join with its neighbour into one
// CR LF: every line of the file keeps its own end, in every mix of ends.
TEST(ExtraFile, LoneCarriageReturnsKeepTheirLines) {
    const struct {
        const char* name;
        std::string existing;
    } cases[] = {
        {"LastLineEndsInCr", "\xef\xf8\n[St\r"},
        {"SectionEndsInCrBeforeAnEmptyLine", "[Switches]\rSound=1\r\n\n[Mine]\nKey=a\n"},
        {"OnlyCrs", "[Mine]\rKey=a\r"},
        {"StatisticsEndInCr", "[Statistics]\nWon=1\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from what the old text already says and then turns Sound on and picks a searching
        // level. The writer thus has to add a [Computer] section, and switch lines where they are
        // missing, next to the lone CRs.
        ExtraSettings settings = parseExtraText(c.existing);
        settings.setOn(Switch::Sound, true);
        settings.searching = kvarnis::Level::master();
        const std::string written = updatedExtraText(c.existing, settings);
        EXPECT_EQ(parseExtraText(written), settings);
        // A new line joined to a neighbouring CR or LF would shift the line structure, so a second
        // write is a check that the first one can be found again.
        EXPECT_EQ(updatedExtraText(written, settings), written);
        // Each line of the old text is in the new one, in order, with its end
        // (the last one, if it had none, may have gained one).
        const auto before = linesOf(c.existing);
        const auto after = linesOf(written);
        // The index only moves forward and steps past each match, so old lines must appear in
        // their old order and one new line cannot stand for two old ones. Added lines in between
        // are skipped.
        std::size_t j = 0;
        for (std::size_t i = 0; i < before.size(); ++i, ++j) {
            // True just for a final line that had no end of its own; the writer may give it one,
            // so only its content is compared.
            const bool last = i + 1 == before.size() && before[i].second.empty();
            while (j < after.size() && !(after[j].first == before[i].first &&
                                         (after[j].second == before[i].second || last))) {
                ++j;
            }
            // Stops the test here, because once the new lines are used up there is nothing left to
            // match later lines against.
            ASSERT_LT(j, after.size()) << "line " << i + 1 << " changed:\n" << written;
        }
    }
}

// Each row of the switch table is a switch of its own: its key and its menu
// item are no other row's, and turned on alone it reads back alone, and off.
TEST(ExtraFile, EachSwitchOfTheTableIsKeptApart) {
    // Keys are collected in lower case because the reader ignores case: two keys differing only in
    // case would be the same key in the file.
    std::set<std::string> keys;
    std::set<std::string> items;
    for (const SwitchEntry& entry : switchTable()) {
        std::string key(entry.key);
        // The lambda takes an unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        // The second part of what insert returns is false when the value was already in the set,
        // which is how a duplicate is noticed.
        EXPECT_TRUE(keys.insert(key).second) << entry.key;
        EXPECT_TRUE(items.insert(entry.itemName).second) << entry.itemName;
        ExtraSettings on;
        on.setOn(entry.which, true);
        const std::string written = updatedExtraText("", on);
        // The leading line feed anchors the key at the start of a line, so a longer key that
        // merely ends in the same letters does not pass.
        EXPECT_NE(written.find("\n" + std::string(entry.key) + "=1\n"), std::string::npos)
            << written;
        EXPECT_EQ(parseExtraText(written), on) << entry.key;
        // Default settings are written over a text that has the switch on. Leaving the old line
        // alone because the new value is a default would bring the switch back on reading.
        const std::string again = updatedExtraText(written, ExtraSettings{});
        EXPECT_EQ(parseExtraText(again), ExtraSettings{}) << entry.key;
    }
    // Together with the checks for duplicates this ties the size of the table to kSwitchCount: a
    // missing row makes the set too small.
    EXPECT_EQ(keys.size(), kSwitchCount);
}

// A searching level is written only once chosen, at the end of its own
// section: "Мастер" as older versions read it (Master=1), another by its key
// (with Master as they should then read it); a later choice rewrites both.
TEST(ExtraFile, SearchingLevelsAreAddedWhenChosen) {
    const std::string existing = "[Switches]\nSound=1\n";
    // Rewriting with nothing changed may add missing switches, but must not create the section for
    // the computer's level.
    EXPECT_EQ(updatedExtraText(existing, parseExtraText(existing)).find("[Computer]"),
              std::string::npos);
    // The steps form a chain, each working on the text the previous one left. Level stays absent
    // until a level other than master is chosen. After that it is emptied and not removed: since
    // Level wins over Master on reading, an old "grandmaster" left beside Master=1 would still be
    // the level read.
    const struct {
        const char* chosen;  // a searching level's key, or "" for a classic one
        const char* section; // how the file ends after the choice
    } steps[] = {
        {"master", "[Computer]\nMaster=1\n"},
        {"", "[Computer]\nMaster=0\n"},
        {"grandmaster", "[Computer]\nMaster=0\nLevel=grandmaster\n"},
        {"master", "[Computer]\nMaster=1\nLevel=\n"},
        {"apprentice", "[Computer]\nMaster=0\nLevel=apprentice\n"},
        {"", "[Computer]\nMaster=0\nLevel=\n"},
    };
    std::string text = existing;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chosen);
        ExtraSettings settings = parseExtraText(text);
        settings.searching = kvarnis::Level::withKey(step.chosen);
        text = updatedExtraText(text, settings);
        // The added switch lines follow Sound=1, so the old text remains a prefix of the new one
        // through all the steps.
        EXPECT_TRUE(text.starts_with(existing)) << text;
        EXPECT_TRUE(text.ends_with(std::string("\n") + step.section)) << text;
        EXPECT_EQ(parseExtraText(text), settings);
    }
}

// What came after the first files (a theme, the board fitting the window)
// leaves a file that never chose it as it was; once chosen it is written and
// read back, and so is the way back to the default.
TEST(ExtraFile, LaterChoicesAreWrittenOnlyOnceMade) {
    // The name does double duty: it labels the case and is also the key searched for in the
    // untouched text, so it has to match the spelling in the file.
    const struct {
        const char* name;
        // Called with true to make the choice and with false to return to the default.
        std::function<void(ExtraSettings&, bool)> choose;
        std::string chosenLine;
    } cases[] = {
        {"Theme",
         [](ExtraSettings& s, bool on) { s.theme = on ? Theme::Contrast : Theme::Classic; },
         "\n[Interface]\nTheme=2\n"},
        {"FitBoard", [](ExtraSettings& s, bool on) { s.setOn(Switch::FitBoard, on); },
         "\nFitBoard=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string existing = "[Switches]\nSound=1\n[Statistics]\nWon=2\n";
        ExtraSettings settings = parseExtraText(existing);
        // This write may still add missing switches and counts. Only the key under test has to
        // stay out.
        const std::string untouched = updatedExtraText(existing, settings);
        EXPECT_EQ(untouched.find(c.name), std::string::npos) << untouched;
        c.choose(settings, true);
        const std::string chosen = updatedExtraText(untouched, settings);
        EXPECT_NE(chosen.find(c.chosenLine), std::string::npos) << chosen;
        EXPECT_EQ(parseExtraText(chosen), settings);
        c.choose(settings, false);
        const std::string back = updatedExtraText(chosen, settings);
        EXPECT_EQ(parseExtraText(back), settings) << back;
        // Text that went there and back may hold an extra line with the default value, so the
        // meaning is compared and not the bytes.
        EXPECT_EQ(parseExtraText(back), parseExtraText(untouched));
    }
}

// The language is written only once chosen, at the end of its own section,
// and a choice of the desktop again is written over it.
TEST(ExtraFile, LanguageIsAddedWhenChosen) {
    // Has no [Interface] section, so the first choice must create it at the end of the text.
    const std::string existing = "[Switches]\nSound=1\n";
    ExtraSettings settings = parseExtraText(existing);
    EXPECT_EQ(updatedExtraText(existing, settings).find("Interface"), std::string::npos);
    settings.language = LanguageChoice::English;
    const std::string chosen = updatedExtraText(existing, settings);
    EXPECT_TRUE(chosen.ends_with("\n[Interface]\nLanguage=2\n")) << chosen;
    EXPECT_EQ(parseExtraText(chosen), settings);
    settings.language = LanguageChoice::Desktop;
    const std::string again = updatedExtraText(chosen, settings);
    // Going back to the desktop's language overwrites the 2 with 0 in the same line. Skipping the
    // default at this point would leave English in force.
    EXPECT_TRUE(again.ends_with("[Interface]\nLanguage=0\n")) << again;
    EXPECT_EQ(parseExtraText(again), settings);
}

// A section whose "]" is missing is no section: every write finds the one it
// added the first time, and the file stops growing.
TEST(ExtraFile, UnclosedSectionDoesNotGrowTheFile) {
    TempFolder folder;
    const auto file = extraFilePath(folder.path());
    // With both brackets missing, Sound=1 and Won=3 belong to no section and must be neither read
    // nor changed.
    putFile(file, "[Switches\nSound=1\n[Statistics\nWon=3\n");
    // The values differ from those in the broken lines, with Sound off and Won at 1, so a writer
    // that took these lines for its own would alter them and fail the prefix check below.
    const ExtraSettings settings = withSwitches(false, true, false, withRecord(1, 2, 3, 4));
    writeExtraFile(settings, file);
    const std::string once = fileBytes(file);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the old text is still the beginning of the file.
    EXPECT_EQ(once.rfind("[Switches\nSound=1\n[Statistics\nWon=3\n", 0), 0U) << once;
    // A writer that failed to find its own sections again would append new ones on each round, and
    // the bytes would differ.
    for (int write = 0; write < 3; ++write) {
        writeExtraFile(settings, file);
        EXPECT_EQ(fileBytes(file), once);
    }
    EXPECT_EQ(readExtraFile(file), settings);
}

// The program never writes a file that its own reader would refuse; the old
// file stays as it was.
TEST(ExtraFile, WhatTheReaderWouldRefuseIsNotWritten) {
    struct Case {
        const char* name;
        std::string existing;
        const char* says;
    };
    std::string comment;
    // Each comment line has 1000 bytes, well under the limit for a line. The text is then cut to
    // 40 bytes below 1 MiB. With the line feed and the 19 bytes of the [Switches] part it ends 20
    // bytes short of 1 MiB, and the two missing switch lines alone, 19 and 14 bytes, push it over.
    while (comment.size() < 1024 * 1024 - 40) {
        comment += "; " + std::string(997, 'c') + "\n";
    }
    comment.resize(1024 * 1024 - 40);
    comment += "\n";
    // "Won=9 ;" has 7 bytes, so the second line is exactly 65536 bytes long without its end, which
    // the reader still takes. Changing 9 to 10 makes it 65537.
    const std::string longLine = "[Statistics]\nWon=9 ;" + std::string(65536 - 7, 'c') + "\n";
    const Case cases[] = {
        {"just under 1 MiB", comment + "[Switches]\nSound=0\n", "он стал бы больше 1 МиБ"},
        {"a line at the limit", longLine, "его строка 2 стала бы длиннее 65536 байт"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = extraFilePath(folder.path());
        putFile(file, c.existing);
        // Makes sure the old file itself is acceptable, so that the refusal below can come only
        // from what the write would have produced.
        ASSERT_NO_THROW((void)readExtraFile(file)) << c.name << ": the reader takes the file";
        ExtraSettings settings = withSwitches(true, true, true, withRecord(10, 0, 0, 0));
        try {
            writeExtraFile(settings, file);
            // Records the failure without leaving the test, so the file's bytes are still compared
            // afterwards.
            ADD_FAILURE() << c.name << ": written";
        } catch (const SettingsError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Не удалось записать файл дополнительных настроек «" + file.string() +
                          "»: " + c.says + ".")
                << c.name;
        }
        EXPECT_EQ(fileBytes(file), c.existing) << c.name;
    }
}

TEST(ExtraFile, RefusedFileIsNeverWrittenOverButSetAside) {
    TempFolder folder;
    const auto file = extraFilePath(folder.path());
    // The two real lines bring the text 20 bytes over 1 MiB. Won=41 stands for a count that would
    // be lost if the file were replaced by defaults.
    const std::string tooLarge = "[Statistics]\nWon=41\n" + std::string(1024 * 1024, ';');
    putFile(file, tooLarge);
    // The common beginning of both messages below: the failed write and the renaming at start each
    // add their own ending to it.
    const std::string refusal = "Не удалось прочитать файл дополнительных настроек «" +
                                file.string() + "»: он больше 1 МиБ.";

    // Toggling a switch does not replace it.
    try {
        writeExtraFile(withSwitches(false, false, true), file);
        // Ends the test at once, since the steps that follow need the refused file still in its
        // place.
        FAIL() << "written over a refused file";
    } catch (const SettingsError& error) {
        EXPECT_EQ(std::string(error.what()),
                  refusal + " Чтобы не потерять его содержимое, дополнительные настройки в него "
                            "не записаны.");
    }
    EXPECT_EQ(fileBytes(file), tooLarge);

    // At start it goes aside, replacing one set aside before; the defaults apply.
    putFile(folder / "extra.ini.refused", "older");
    const ExtraFileAtStart start = loadExtraFile(file);
    EXPECT_EQ(start.settings, ExtraSettings{});
    // Must be an assertion that stops the test, because the next lines look inside the optional.
    ASSERT_TRUE(start.refused.has_value());
    EXPECT_EQ(start.refused->movedTo, folder / "extra.ini.refused");
    EXPECT_EQ(start.refused->message,
              refusal + " Файл переименован в «" + file.string() + ".refused».");
    EXPECT_EQ(fileBytes(folder / "extra.ini.refused"), tooLarge);
    EXPECT_FALSE(std::filesystem::exists(file));

    // The next write starts a file of its own.
    writeExtraFile(withSwitches(false, false, true), file);
    EXPECT_EQ(readExtraFile(file), withSwitches(false, false, true));
    // Writing a new file must leave the one set aside alone; it is now the only copy of the old
    // content.
    EXPECT_EQ(fileBytes(folder / "extra.ini.refused"), tooLarge);

    // A file that reads is not moved.
    const ExtraFileAtStart again = loadExtraFile(file);
    EXPECT_FALSE(again.refused.has_value());
    EXPECT_EQ(again.settings, withSwitches(false, false, true));
}

TEST(ExtraFile, FileThatIsNoFileIsSetAsideAsItIs) {
    TempFolder folder;
    const auto file = extraFilePath(folder.path());
    // An ordinary blocking open of a FIFO waits for the other end, so code that opened the path
    // before looking at its type could hang this test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_THROW(writeExtraFile(ExtraSettings{}, file), SettingsError);
    const ExtraFileAtStart start = loadExtraFile(file);
    ASSERT_TRUE(start.refused.has_value());
    EXPECT_NE(start.refused->message.find(file.string() + "»: это не обычный файл."),
              std::string::npos)
        << start.refused->message;
    // It is still a FIFO under the new name, which shows that it was renamed and not read and
    // copied.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "extra.ini.refused"));

    // Where even that cannot be done, the file stays and the message says so.
    std::filesystem::create_directory(folder / "match.dat.refused");
    // The file inside keeps the folder from being empty, so neither a rename over it nor a plain
    // removal can clear the name.
    putFile(folder / "match.dat.refused" / "inside", "x");
    putFile(folder / "match.dat", "x");
    // The caller passes the reason for the refusal, and the outcome of the renaming is appended to
    // it.
    const SetAside stuck = setRefusedFileAside(folder / "match.dat", "Отказ.");
    EXPECT_FALSE(stuck.movedTo.has_value());
    EXPECT_EQ(stuck.message, "Отказ. Переименовать его в «" + (folder / "match.dat").string() +
                                 ".refused» не удалось: на его месте папка; он оставлен на месте.");
    EXPECT_EQ(fileBytes(folder / "match.dat"), "x");
}

// --- The record ---

TEST(Record, CountsEachMatchOnceAndSaturates) {
    // The optional is dereferenced without a check because the literals are valid identities of
    // sixteen digits.
    const MatchId first = *MatchId::fromText("0000000000000001");
    const MatchId second = *MatchId::fromText("0000000000000002");
    Record record;
    EXPECT_TRUE(record.count(first, Scores{3, 5, 1}));
    // The first score is the computer's and the second the player's, so Scores{3, 5, 1} is a win
    // by 5 to 3. The rows here are kept the other way round, with the player first.
    const MatchRows won5to3{Tally::of(5), Tally::of(3)};
    EXPECT_EQ(record, (Record{Tally::of(1), {}, {}, Tally::of(5), first, {won5to3}}));
    // The same match ending again (undo and redo, a restart) is not counted.
    EXPECT_FALSE(record.count(first, Scores{9, 0, 1}));
    EXPECT_EQ(record, (Record{Tally::of(1), {}, {}, Tally::of(5), first, {won5to3}}));
    EXPECT_TRUE(record.count(second, Scores{9, 0, 2}));
    const MatchRows lost0to9{Tally::of(0), Tally::of(9)};
    // Losing 0 to 9 adds to the losses and leaves the best at 5, because the best follows the
    // player's rows and not the computer's.
    EXPECT_EQ(record,
              (Record{Tally::of(1), Tally::of(1), {}, Tally::of(5), second, {won5to3, lost0to9}}));
    // The first identity counts again here because the record remembers only the match counted
    // last, which is now the second one.
    EXPECT_TRUE(record.count(first, Scores{4, 4, 3}));
    const MatchRows drawn4to4{Tally::of(4), Tally::of(4)};
    EXPECT_EQ(record, (Record{Tally::of(1),
                              Tally::of(1),
                              Tally::of(1),
                              Tally::of(5),
                              first,
                              {won5to3, lost0to9, drawn4to4}}));

    // At the largest number a count stays there, in memory and in the file.
    Record full{
        Tally::of(kLargest), Tally::of(kLargest), Tally::of(kLargest), Tally::of(kLargest), {}};
    // One win, one loss and one draw, each under a fresh identity so that none is skipped as a
    // repeat. Every counter is thus pushed once beyond its largest value.
    for (const Scores scores : {Scores{0, 1, 0}, Scores{1, 0, 0}, Scores{2, 2, 0}}) {
        EXPECT_TRUE(full.count(MatchId::fresh(), scores));
    }
    EXPECT_EQ(full.won.value(), kLargest);
    EXPECT_EQ(full.lost.value(), kLargest);
    EXPECT_EQ(full.drawn.value(), kLargest);
    ExtraSettings settings;
    settings.record = full;
    const std::string text = updatedExtraText("", settings);
    EXPECT_NE(text.find("Drawn=2147483647\n"), std::string::npos) << text;
    EXPECT_EQ(parseExtraText(text).record, full);
    EXPECT_EQ(Tally::of(-5).value(), 0);
}

// The latest matches are kept to the last hundred, the newest last, in
// memory and through the file; clearing forgets them with the counts but not
// which match was counted last.
TEST(Record, KeepsTheLatestHundredMatchesAndClears) {
    Record record;
    for (int i = 0; i < 105; ++i) {
        // Twelve zeros and a number from 1000 to 1104 make sixteen digits, different in each
        // round; a repeated identity would not be counted.
        std::string id = "000000000000" + std::to_string(1000 + i);
        ASSERT_TRUE(record.count(*MatchId::fromText(id), Scores{i % 7, i, 1}));
    }
    ASSERT_EQ(record.recent.size(), Record::kRecentMatches);
    // Of the matches 0 to 104 the first five have dropped out, so the oldest one left is number 5,
    // with 5 rows for the player and 5 % 7 = 5 for the computer.
    EXPECT_EQ(record.recent.front(), (MatchRows{Tally::of(5), Tally::of(5 % 7)}));
    EXPECT_EQ(record.recent.back(), (MatchRows{Tally::of(104), Tally::of(104 % 7)}));
    ExtraSettings settings;
    settings.record = record;
    EXPECT_EQ(parseExtraText(updatedExtraText("", settings)).record, record);

    // Copied before clearing, so that the comparison does not depend on what clear leaves behind.
    const std::optional<MatchId> last = record.lastCounted;
    record.clear();
    EXPECT_EQ(record, (Record{{}, {}, {}, {}, last, {}}));
    // Keeping the identity matters here: otherwise the match just finished could be counted again
    // into the emptied record.
    EXPECT_FALSE(record.count(*last, Scores{0, 1, 1}));
    // A file with more than a hundred reads as its last hundred.
    std::string text = "[Statistics]\nRecent=";
    for (int i = 0; i < 120; ++i) {
        text += std::to_string(i) + ":0 ";
    }
    const Record read = parseExtraText(text).record;
    ASSERT_EQ(read.recent.size(), Record::kRecentMatches);
    // The pairs run from 0:0 to 119:0, and the last hundred of them begin with 20:0.
    EXPECT_EQ(read.recent.front().player.value(), 20);
}

// Margins are the player's rows less the computer's, over the latest matches.
TEST(Record, MarginsOfTheLatestMatches) {
    // For 5:3, 0:9 and 4:4 the margins are 2, -9 and 0, so the best is 2 and the average -7/3. The
    // best can be negative when every match was lost, as -2 is in the fourth case. With no matches
    // there is neither value, which is different from a margin of 0.
    const struct {
        std::vector<std::pair<int, int>> rows;
        std::optional<std::int64_t> best;
        std::optional<double> average;
    } cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{{5, 3}}, 2, 2.0},
        {{{5, 3}, {0, 9}, {4, 4}}, 2, -7.0 / 3},
        {{{0, 9}, {1, 3}}, -2, -5.5},
        {{{kLargest, 0}, {0, kLargest}}, kLargest, 0.0},
    };
    for (const auto& c : cases) {
        const Record record = withRecent(c.rows).record;
        EXPECT_EQ(record.bestMargin(), c.best);
        // Both sides must agree on whether there is an average before either optional is
        // dereferenced.
        ASSERT_EQ(record.averageMargin().has_value(), c.average.has_value());
        if (c.average) {
            EXPECT_DOUBLE_EQ(*record.averageMargin(), *c.average);
        }
    }
}

TEST(Record, MatchIdentitiesAreTextsOfSixteenDigits) {
    const MatchId id = MatchId::fresh();
    EXPECT_EQ(id.text().size(), 16U);
    EXPECT_EQ(MatchId::fromText(id.text()), id);
    EXPECT_NE(MatchId::fresh(), id);
    // One case each for empty, too short, too long and a letter that is no hexadecimal digit. The
    // last has the right length but begins with a blank, which a lenient number parser would skip.
    for (const char* bad :
         {"", "0123456789abcde", "0123456789abcdef0", "0123456789abcdeg", " 123456789abcdef"}) {
        EXPECT_FALSE(MatchId::fromText(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace kvarnis::storage
