// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/MatchFile.h"
#include "GameSteps.h"
#include "TempFolder.h"
#include "game/Game.h"
#include "game/Match.h"
#include "storage/Limits.h"

#include <gtest/gtest.h>

#include <limits>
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
    // The three texts go into corners in this order. On a board of side 1 all three corners are
    // the same cell, so each text replaces the one before and only the 300 letters stay.
    board.setText({0, 0}, "X");
    board.setText({side - 1, 0}, "\xc0\xe1 \r\x01");
    board.setText({0, side - 1}, std::string(300, 'q'));
    game.loadBoard(board);
    std::mt19937 rng(seed);
    for (int turn = 0; turn < side; ++turn) {
        // The seed fixes the cells, so a failure repeats on the next run. A picked cell may
        // already be taken; the result of the move is not looked at, and such a turn simply adds
        // nothing the callers rely on.
        const Cell cell{static_cast<int>(rng() % side), static_cast<int>(rng() % side)};
        game.playerMove(cell);
    }
    return game.state();
}

// Each call takes a fresh identity, so two calls with the same state give two different matches. A
// test that compares a match with what was read must hold on to the one value it wrote.
KeptMatch kept(MatchState state, bool counts = true) {
    return {std::move(state), MatchId::fresh(), counts};
}

TEST(MatchFile, EveryPartOfAMatchReadsBack) {
    for (const int side : {1, 2, 5, 15, 40}) {
        MatchState state = playedMatch(side, static_cast<std::uint32_t>(side));
        // Parts that play alone seldom gives: empty texts and one-sided notes.
        state.attackWeights.clearCell({0, 0});
        state.scores.matches = 7;
        // Even sides are kept as counting and odd ones as not counting, so both values of the flag
        // pass through the text within one loop.
        const KeptMatch match = kept(state, side % 2 == 0);
        KeptMatch expected = match;
        // No board here has ended: a foreign text is no mark, and the one of
        // side 1 holds only a foreign text.
        expected.state.boardFull = false;
        EXPECT_EQ(parseMatchText(matchText(match), "match.dat"), expected) << "side " << side;
    }
    // A game without a single move has no last choice, so this match takes the absent form of that
    // value through the text, which the assertion makes certain of first.
    const KeptMatch fresh = kept(Game({3, 3}).state());
    ASSERT_FALSE(fresh.state.lastChoice.has_value());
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
    writeMatchFile(kept(original.state()), file);
    const auto read = readMatchFile(file);
    ASSERT_TRUE(read.has_value());
    // The other size is deliberate: restore has to replace the 15 by 15 board with the saved 20 by
    // 20 one.
    Game resumed({15, 15});
    resumed.restore(read->state);
    // Both games start again from one seed after the restore. From here they draw the same
    // numbers, so a difference between them can only come from the state that was read.
    resumed.setRandom(std::make_unique<SeededRandom>(11));
    original.setRandom(std::make_unique<SeededRandom>(11));
    // Row 18 exists on a board of 20 rows but not on one of 15, so the last move also depends on
    // the restored size.
    for (const Cell cell : {Cell{8, 8}, Cell{9, 9}, Cell{1, 18}}) {
        original.playerMove(cell);
        resumed.playerMove(cell);
        // Compared after each move, so that a failure stops at the first turn where the two games
        // part.
        ASSERT_EQ(resumed.state(), original.state());
    }
}

TEST(MatchFile, MissingFileIsNoMatchAndRemovingItIsNoError) {
    TempFolder folder;
    const auto file = matchFilePath(folder.path());
    // A missing file is the ordinary case of nothing to resume: the reader answers with an empty
    // value and does not throw.
    EXPECT_FALSE(readMatchFile(file).has_value());
    EXPECT_NO_THROW(removeMatchFile(file));
    writeMatchFile(kept(Game({4, 4}).state()), file);
    removeMatchFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The previous version's file, as it wrote a match of two cells after the
// player's first move.
const std::string kVersionOne = "kvarnis-match 1\r\n"
                                "size 2 1\r\n"
                                "flags 0 0 0 0 0 0 0\r\n"
                                "choice 0 0 0 0\r\n"
                                "scores 0 0 1\r\n"
                                "full 0\r\n"
                                "defence\r\n"
                                "- 1\r\n"
                                "attack\r\n"
                                "- 0\r\n"
                                "occupied\r\n"
                                "10\r\n"
                                "player 0\r\n"
                                "computer 0\r\n"
                                "first 1\r\n"
                                "1 0\r\n"
                                "final 1\r\n"
                                "1 0\r\n"
                                "board\r\n"
                                "x\r\n"
                                "\r\n";

TEST(MatchFile, ThePreviousVersionsMatchStillResumes) {
    const KeptMatch first = parseMatchText(kVersionOne, "match.dat");
    EXPECT_EQ(first.state.board.text({0, 0}), "x");
    // The board part of the old text has one line for each cell, here "x" and an empty line; the
    // empty one is the free cell.
    EXPECT_TRUE(first.state.board.isFree({1, 0}));
    EXPECT_EQ(first.state.finalCandidates, (std::vector<Cell>{Cell{1, 0}}));
    EXPECT_FALSE(first.state.boardFull);
    // The old text has no line about counting, so the reader decides by the board: one still going
    // on is yet to be counted.
    EXPECT_TRUE(first.countsInRecord);
    // Each reading is a match of its own until the identity is written.
    EXPECT_NE(parseMatchText(kVersionOne, "match.dat").id, first.id);
    // Writing puts the identity into the text, so this reading equals the first one, unlike two
    // readings of the old text.
    const KeptMatch written = parseMatchText(matchText(first), "match.dat");
    EXPECT_EQ(written, first);
    // rfind with position 0 looks only at the start of the text, so this checks the header: an old
    // match is written back in version 2.
    EXPECT_EQ(matchText(first).rfind("kvarnis-match 2\r\n", 0), 0U);

    Game game({15, 15});
    game.restore(first.state);
    // The board is two cells wide and one high with only this cell free, so the player's move
    // fills it and the game ends.
    EXPECT_TRUE(game.playerMove({1, 0}));
    EXPECT_TRUE(game.boardFull());

    // An older match that had ended was counted when it ended.
    std::string ended = kVersionOne;
    // The last four bytes end the line "x" and the empty line after it. With an "o" put between
    // them both cells are taken, while the line "full 0" stays as it was, so the reader has to see
    // the end from the board itself.
    ended.replace(ended.rfind("\r\n\r\n"), 4, "\r\no\r\n");
    EXPECT_FALSE(parseMatchText(ended, "match.dat").countsInRecord);
}

TEST(MatchFile, IdentityAndCountingAreKept) {
    TempFolder folder;
    const auto file = matchFilePath(folder.path());
    for (const bool counts : {true, false}) {
        const KeptMatch match = kept(playedMatch(6, 4), counts);
        writeMatchFile(match, file);
        const auto read = readMatchFile(file);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->id, match.id);
        EXPECT_EQ(read->countsInRecord, counts);
    }
}

// The finished mark is the board's: a full board marked as going on would
// never end, an unfull one marked as ended would show a result never counted.
TEST(MatchFile, TheHistoryAndWhatTheWindowShowedReadBack) {
    // A loaded board with foreign texts, turns played and one taken back.
    Match match({9, 9});
    match.setRandom(std::make_unique<SeededRandom>(8));
    Board board({9, 9});
    board.setText({8, 8}, "\xc0 z");
    board.setKind({0, 8}, CellText::UpperO);
    match.load(board);
    for (const Cell cell : {Cell{4, 4}, Cell{3, 3}, Cell{5, 5}, Cell{2, 6}}) {
        // A refused move would leave fewer turns than the count checked below, so the test stops
        // here if a cell is already taken.
        ASSERT_TRUE(match.play(cell));
    }
    match.undo();
    KeptMatch original = kept(match.game().state());
    original.view = match.view();
    original.history = match.historyToKeep(kMaxKeptTurns);
    // An empty view would compare equal even if the text lost it, so the test first makes certain
    // that there is something to lose.
    ASSERT_FALSE(original.view.computerCells.empty());
    // Four turns were played and one was taken back, yet four are kept: the undone turn stays in
    // the history, and the redo below needs it.
    ASSERT_EQ(original.history->turns.size(), 4u);
    const KeptMatch read = parseMatchText(matchText(original), "match.dat");
    EXPECT_EQ(read, original);
    // And the match comes back with them: undo and redo work as before.
    Match resumed;
    // The new match is built from the parts that were read and nothing else, and resume has to
    // accept them together.
    ASSERT_TRUE(resumed.resume(*read.history, read.state, read.view));
    EXPECT_EQ(resumed.view(), match.view());
    // Both matches must step forward before they are compared. The second redo runs only if the
    // first one worked, and a failure of either ends the test.
    ASSERT_TRUE(resumed.redo() && match.redo());
    EXPECT_EQ(resumed.game().board(), match.game().board());
    EXPECT_EQ(resumed.view(), match.view());
}

TEST(MatchFile, FinishedMarkFollowsTheBoard) {
    Game one({1, 1});
    // On a single cell the player's first move fills the board, the shortest way to a game that
    // has ended.
    ASSERT_TRUE(one.playerMove({0, 0}));
    ASSERT_TRUE(one.boardFull());
    Game three({3, 3});
    three.setRandom(std::make_unique<SeededRandom>(5));
    ASSERT_TRUE(three.playerMove({1, 1}));
    ASSERT_FALSE(three.boardFull());
    // A foreign text is no mark: the scans take it as free, the match goes on.
    Game foreign({2, 1});
    Board marks({2, 1});
    marks.setKind({0, 0}, CellText::UpperX);
    marks.setText({1, 0}, "?");
    foreign.loadBoard(marks);
    GameSteps::turnCycle(foreign);
    ASSERT_FALSE(foreign.boardFull());
    // Each case joins a real state with a mark that may contradict it. What is expected is the
    // state's own boardFull, never markedFull.
    const struct {
        const char* name;
        MatchState state;
        bool markedFull;
    } cases[] = {
        {"full board marked as going on", one.state(), false},
        {"full board marked as ended", one.state(), true},
        {"board with free cells marked as ended", three.state(), true},
        {"board with free cells marked as going on", three.state(), false},
        {"board of marks and a foreign text marked as ended", foreign.state(), true},
    };
    for (const auto& c : cases) {
        std::string text = matchText(kept(c.state));
        const std::string mark = c.markedFull ? "full 1" : "full 0";
        // "full 0" and "full 1" have the same length, so replacing that many characters from the
        // first "full " changes the digit and leaves the line ending alone.
        text.replace(text.find("full "), mark.size(), mark);
        const KeptMatch read = parseMatchText(text, "match.dat");
        EXPECT_EQ(read.state.boardFull, c.state.boardFull) << c.name;
        Game resumed({2, 2});
        resumed.restore(read.state);
        // The restored game is asked as well, so that the corrected mark is seen to reach play and
        // not only the parsed state.
        EXPECT_EQ(resumed.boardFull(), c.state.boardFull) << c.name;
    }
}

// Scores the game raised past what the file takes are kept as its limit, so
// that the file written is read again.
TEST(MatchFile, ScoresAtTheReadersLimitAreReadAgain) {
    MatchState state = playedMatch(5, 1);
    // The limit itself, one above it and the largest int: the first is to stay as it is, the other
    // two are to come back as 1000000000.
    state.scores = {1'000'000'000, 1'000'000'001, std::numeric_limits<int>::max()};
    TempFolder folder;
    const auto file = matchFilePath(folder.path());
    writeMatchFile(kept(state), file);
    const auto read = readMatchFile(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->state.scores, (Scores{1'000'000'000, 1'000'000'000, 1'000'000'000}));
    // The lowered scores are taken over into the expected state, so the next comparison shows that
    // nothing else changed.
    state.scores = read->state.scores;
    EXPECT_EQ(read->state, state);
}

TEST(MatchFile, WhatTheReaderWouldRefuseIsNotWritten) {
    TempFolder folder;
    const auto file = matchFilePath(folder.path());
    const KeptMatch good = kept(playedMatch(5, 3));
    writeMatchFile(good, file);
    // The bytes of a good file are kept to show afterwards that the refused write did not touch
    // it.
    const std::string before = testing::fileBytes(file);
    KeptMatch bad = good;
    bad.state.board.setText({4, 4}, std::string(70'000, 'q')); // longer than a line may be
    try {
        writeMatchFile(bad, file);
        // Reached only if the write went through. An exception of another type is not caught below
        // and fails the test too.
        FAIL() << "wrote a match the reader refuses";
    } catch (const SettingsError& error) {
        const std::string message = error.what();
        // Found at position 0 means that the message starts with these words, which name the file
        // and say why it was not saved.
        EXPECT_EQ(message.rfind("Не удалось сохранить прерванную игру в файл «" + file.string() +
                                    "»: программа не смогла бы прочитать его снова. ",
                                0),
                  0U)
            << message;
        EXPECT_NE(message.find("больше 65536 байт"), std::string::npos) << message;
    }
    // The refusal has to come before the old file is replaced; otherwise the player would lose the
    // last match that could still be read.
    EXPECT_EQ(testing::fileBytes(file), before);
}

TEST(MatchFile, RefusedFileIsSetAsideAndNoMatchResumes) {
    TempFolder folder;
    const auto file = matchFilePath(folder.path());
    // With no file there is neither a match nor a refusal, so a first start has nothing to report.
    EXPECT_EQ(loadMatchFile(file).match, std::nullopt);
    EXPECT_FALSE(loadMatchFile(file).refused.has_value());

    // The first three lines take 48 bytes, so a cut at 60 ends inside the fourth, after "choice 0
    // 0 0", with one number and the line ending gone.
    const std::string broken = kVersionOne.substr(0, 60);
    testing::putFile(file, broken);
    // An earlier refused file already has the name that is needed. The new one is to take its
    // place, which the check of the bytes below shows.
    testing::putFile(folder / "match.dat.refused", "older");
    const MatchFileAtStart start = loadMatchFile(file);
    EXPECT_FALSE(start.match.has_value());
    ASSERT_TRUE(start.refused.has_value());
    EXPECT_EQ(start.refused->movedTo, folder / "match.dat.refused");
    EXPECT_EQ(
        start.refused->message.rfind("Файл прерванной игры «" + file.string() + "», строка ", 0),
        0U)
        << start.refused->message;
    EXPECT_NE(start.refused->message.find(". Файл переименован в «" + file.string() + ".refused»."),
              std::string::npos)
        << start.refused->message;
    EXPECT_EQ(testing::fileBytes(folder / "match.dat.refused"), broken);
    // The refused file must be gone from its own name, or the next start would meet it again.
    EXPECT_FALSE(std::filesystem::exists(file));

    const KeptMatch good = kept(playedMatch(4, 9));
    writeMatchFile(good, file);
    EXPECT_EQ(loadMatchFile(file).match, good);
}

struct Broken {
    // GoogleTest takes this as the last part of the test's name, so it must be unique here and
    // hold only letters and digits.
    const char* name;
    // A plain function pointer, so the lambdas given below cannot capture anything; each works on
    // the whole text it receives.
    std::string (*damage)(std::string);
    const char* line; // the line the message names; "" for any
};

// Lines count from 1, and the line's own ending is kept. The line must exist: the search for a
// line start does not check that another ending was found.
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
    // The text is a valid one before the damage, so the refusal is caused by that single change.
    const std::string text = GetParam().damage(matchText(kept(playedMatch(5, 2))));
    try {
        (void)parseMatchText(text, "/saves/match.dat");
        FAIL() << "a broken file was read";
    } catch (const SettingsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("«/saves/match.dat»"), std::string::npos) << message;
        // An empty line name turns into a pattern for any number, for damage whose line depends on
        // how long the text is.
        const std::string line = *GetParam().line != '\0' ? GetParam().line : "[0-9]+";
        EXPECT_TRUE(std::regex_search(message, std::regex("строка " + line + ": "))) << message;
        EXPECT_EQ(message.back(), '.') << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenMatchFile,
    ::testing::Values(
        Broken{"Header", [](std::string t) { return replaceLine(t, 1, "kvarnis-match 3"); }, "1"},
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
        Broken{"TextAfterTheLastPart", [](std::string t) { return t + "more\r\n"; }, ""},
        Broken{"PartGivenTwice", [](std::string t) { return t + "match 0123456789abcdef 1\r\n"; },
               ""},
        Broken{"PartWithoutItsIdentity",
               [](std::string t) { return t.substr(0, t.rfind("match ")) + "match 1\r\n"; }, ""},
        Broken{"PartsInAnOlderVersion",
               [](std::string t) { return replaceLine(t, 1, "kvarnis-match 1"); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvarnis::storage
