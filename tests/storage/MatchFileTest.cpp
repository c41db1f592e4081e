// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/MatchFile.h"
#include "TempFolder.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace kvarnis::storage {
namespace {

using kvarnis::testing::TempFolder;

// A match after some turns on a board with every kind of cell text.
MatchState playedMatch(int side, std::uint32_t seed) {
    Game game({side, side});
    game.setRandom(std::make_unique<SeededRandom>(seed));
    Board board({side, side});
    board.setText({0, 0}, "X");
    board.setText({side - 1, 0}, "\xc0\xe1 \r\x01");
    board.setText({0, side - 1}, std::string(300, 'q'));
    game.loadBoard(board);
    std::mt19937 rng(seed);
    for (int turn = 0; turn < side; ++turn) {
        const Cell cell{static_cast<int>(rng() % side), static_cast<int>(rng() % side)};
        game.playerMove(cell);
    }
    return game.state();
}

TEST(MatchFile, EveryPartOfAMatchReadsBack) {
    for (const int side : {1, 2, 5, 15, 40}) {
        MatchState state = playedMatch(side, static_cast<std::uint32_t>(side));
        // Parts that play alone seldom gives: empty texts and one-sided notes.
        state.attackWeights.clearCell({0, 0});
        state.scores.matches = 7;
        const MatchState read = parseMatchText(matchText(state), "match.dat");
        EXPECT_EQ(read, state) << "side " << side;
    }
    MatchState fresh = Game({3, 3}).state();
    ASSERT_FALSE(fresh.lastChoice.has_value());
    EXPECT_EQ(parseMatchText(matchText(fresh), "match.dat"), fresh);
}

TEST(MatchFile, AMatchGoesOnAsIfNeverClosed) {
    TempFolder folder;
    const auto file = matchFilePath(folder.path());
    Game original({20, 20});
    original.setRandom(std::make_unique<SeededRandom>(3));
    for (const Cell cell : {Cell{5, 5}, Cell{6, 6}, Cell{7, 7}}) {
        original.playerMove(cell);
    }
    writeMatchFile(original.state(), file);
    MatchState kept;
    ASSERT_TRUE(readMatchFile(file, kept));
    Game resumed({15, 15});
    resumed.restore(kept);
    resumed.setRandom(std::make_unique<SeededRandom>(11));
    original.setRandom(std::make_unique<SeededRandom>(11));
    for (const Cell cell : {Cell{8, 8}, Cell{9, 9}, Cell{1, 18}}) {
        original.playerMove(cell);
        resumed.playerMove(cell);
        ASSERT_EQ(resumed.state(), original.state());
    }
}

TEST(MatchFile, MissingFileIsNoMatchAndRemovingItIsNoError) {
    TempFolder folder;
    const auto file = matchFilePath(folder.path());
    MatchState state = Game({4, 4}).state();
    const MatchState before = state;
    EXPECT_FALSE(readMatchFile(file, state));
    EXPECT_EQ(state, before);
    EXPECT_NO_THROW(removeMatchFile(file));
    writeMatchFile(state, file);
    removeMatchFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));
}

struct Broken {
    const char* name;
    std::string (*damage)(std::string);
    const char* line; // the line the message names; "" for any
};

std::string replaceLine(std::string text, int number, const std::string& with) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i) {
        start = text.find("\r\n", start) + 2;
    }
    const std::size_t end = text.find("\r\n", start);
    return text.replace(start, end - start, with);
}

class BrokenMatchFile : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenMatchFile, IsRefusedNamingTheFileAndTheLine) {
    const std::string text = GetParam().damage(matchText(playedMatch(5, 2)));
    try {
        (void)parseMatchText(text, "/saves/match.dat");
        FAIL() << "a broken file was read";
    } catch (const SettingsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("«/saves/match.dat»"), std::string::npos) << message;
        const std::string line = *GetParam().line != '\0' ? GetParam().line : "[0-9]+";
        EXPECT_TRUE(std::regex_search(message, std::regex("строка " + line + ": "))) << message;
        EXPECT_EQ(message.back(), '.') << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenMatchFile,
    ::testing::Values(
        Broken{"Header", [](std::string t) { return replaceLine(t, 1, "kvarnis-match 2"); }, "1"},
        Broken{"SizeTooLarge", [](std::string t) { return replaceLine(t, 2, "size 1001 5"); }, "2"},
        Broken{"FlagNotABit",
               [](std::string t) { return replaceLine(t, 3, "flags 1 0 0 0 0 0 2"); }, "3"},
        Broken{"Choice", [](std::string t) { return replaceLine(t, 4, "choice 1 1"); }, "4"},
        Broken{"NegativeScore", [](std::string t) { return replaceLine(t, 5, "scores -1 0 0"); },
               "5"},
        Broken{"ShortWeightRow", [](std::string t) { return replaceLine(t, 8, "1 2 3"); }, "8"},
        Broken{"WeightTooLarge", [](std::string t) { return replaceLine(t, 8, "0 0 0 0 99999"); },
               "8"},
        Broken{"OccupiedLetter", [](std::string t) { return replaceLine(t, 20, "01x01"); }, "20"},
        Broken{"CutShort", [](std::string t) { return t.substr(0, t.size() / 2); }, ""},
        Broken{"TextAfterTheLastCell", [](std::string t) { return t + "more\r\n"; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvarnis::storage
