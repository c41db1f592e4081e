// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardFixture.h"
#include "FakeRandom.h"
#include "GameEdit.h"
#include "GameSteps.h"
#include "game/Game.h"

#include <gtest/gtest.h>

namespace kvarnis::testing {
namespace {

// A game on a given board, its progress and sounds recorded.
struct Recorded {
    Game game;
    std::vector<int> progress;
    std::vector<SoundKind> sounds;
    std::vector<ChoiceMode> modes;
    int reseeds = 0;

    // The callbacks are hooked last, so anything the game reports while the board is loaded stays
    // out of the recorded lists. The fixed default seed makes a test repeat the same computer
    // moves on each run.
    explicit Recorded(Board board, std::uint32_t seed = 7) {
        game.loadBoard(std::move(board));
        game.setRandom(std::make_unique<SeededRandom>(seed));
        hook();
    }
    // Replaces the seeded source and hands over the address of reseeds. Without this call the
    // counter stays at 0, so a check on it means nothing.
    void useFakeRandom() { game.setRandom(std::make_unique<FakeRandom>(&reseeds)); }
    // The lambdas capture this, so a Recorded must stay where it was built: a copied or moved one
    // would still write to the old object.
    void hook() {
        game.onProgress = [this](int p) { progress.push_back(p); };
        game.onSound = [this](SoundKind s) { sounds.push_back(s); };
        game.onMove = [this](ChoiceMode mode, std::optional<Cell>) { modes.push_back(mode); };
    }
    bool play(Cell cell) { return game.playerMove(cell); }
    // Boards prepared with marks stand for a match already under way, so the flag is lowered by
    // hand instead of by playing a turn first.
    void notFirstMove() {
        edit(game, [](MatchState& s) { s.flags.firstMove = false; });
    }
    // Small letters and capitals are separate kinds. A mark that gets crossed out therefore leaves
    // the LowerX or LowerO count and enters the UpperX or UpperO one.
    int count(CellText kind) const {
        int n = 0;
        for (int r = 0; r < game.size().rows; ++r) {
            for (int c = 0; c < game.size().cols; ++c) {
                n += game.board().kind({c, r}) == kind ? 1 : 0;
            }
        }
        return n;
    }
};

// The values onProgress reports in one undisturbed cycle. 100 comes once, at the very end, so
// counting the hundreds counts finished cycles.
const std::vector<int> kOneCycle{0, 20, 40, 45, 50, 60, 75, 90, 100};

TEST(TurnCycle, PlainTurnPlacesOneAnswerAndRunsTheBarOnce) {
    Recorded r(Board({15, 15}));
    EXPECT_TRUE(r.play({7, 7}));
    EXPECT_EQ(r.progress, kOneCycle);
    EXPECT_EQ(r.count(CellText::LowerX), 1);
    EXPECT_EQ(r.count(CellText::LowerO), 1);
    EXPECT_FALSE(r.game.flags().firstMove);
    // A single mark on each side makes no line, so both notes end in a minus; a raised flag shows
    // as a plus.
    EXPECT_EQ(notes(r.game)[0], "line3a -");
    EXPECT_EQ(notes(r.game)[2], "line3b -");
}

TEST(TurnCycle, PlayerCompletesARowAndMovesAgain) {
    // Besides the four, an open three of the player raises line3a and line4a.
    Recorded r(boardWith(15, run('x', {3, 7}, 1, 0, 4) + run('x', {5, 2}, 1, 0, 3)));
    // The four covers columns 3 to 6 of row 7, so the move to (7, 7) makes it five. The fake
    // source is needed for the reseed counts below.
    r.useFakeRandom();
    r.notFirstMove();
    EXPECT_TRUE(r.play({7, 7}));
    EXPECT_EQ(r.game.scores().player, 1);
    EXPECT_EQ(r.sounds, std::vector<SoundKind>{SoundKind::PlayerRow});
    EXPECT_EQ(r.count(CellText::UpperX), 5);
    EXPECT_EQ(r.count(CellText::LowerO), 0) << "the computer does not answer";
    EXPECT_EQ(r.reseeds, 0) << "no move, no reseed";
    EXPECT_TRUE(r.modes.empty());
    // The bar still runs to 100 exactly once, although the computer makes no move in this cycle.
    EXPECT_EQ(r.progress, kOneCycle);
    EXPECT_EQ(cols(r.game.playerCrossedOut()), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(rows(r.game.playerCrossedOut()), (std::vector<int>{7, 7, 7, 7, 7}));
    EXPECT_EQ(notes(r.game)[0], "line3a +");
    EXPECT_EQ(notes(r.game)[1], "line4a +");
    EXPECT_FALSE(r.game.flags().playerCompletedRow)
        << "the row was crossed out before the second scan";
    EXPECT_TRUE(r.game.flags().playerFour)
        << "raised again by the second scan, kept for the next choice";

    // The next move is a normal cycle with an answer.
    EXPECT_TRUE(r.play({0, 0}));
    EXPECT_EQ(r.count(CellText::LowerO), 1);
    EXPECT_EQ(r.reseeds, 1);
}

TEST(TurnCycle, ComputerCompletesARowAndMovesAgainInANestedCycle) {
    // The computer's open four: line4b leads to attack, which takes (4, 0).
    Recorded r(boardWith(15, run('o', {0, 0}, 1, 0, 4)));
    r.notFirstMove();
    EXPECT_TRUE(r.play({10, 10}));
    // The outer cycle reports 0 to 90, the extra move then runs a whole cycle of its own, and the
    // outer 100 comes last: 8 + 9 + 1 = 18 values.
    const std::vector<int> expected{0,  20, 40, 45, 50, 60, 75, 90,  0,
                                    20, 40, 45, 50, 60, 75, 90, 100, 100};
    EXPECT_EQ(r.progress, expected);
    EXPECT_EQ(r.game.scores().computer, 1);
    EXPECT_EQ(r.sounds, std::vector<SoundKind>{SoundKind::ComputerRow});
    EXPECT_EQ(r.count(CellText::UpperO), 5);
    EXPECT_EQ(r.count(CellText::LowerO), 1) << "the extra move";
    // The list still holds the completed row after the extra move, so the second cycle neither
    // empties it nor adds to it.
    EXPECT_EQ(cols(r.game.computerCrossedOut()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.modes, (std::vector<ChoiceMode>{ChoiceMode::Attack, ChoiceMode::Attack}));
    EXPECT_FALSE(r.game.flags().computerMovesAgain);
}

TEST(TurnCycle, LongChainOfComputerRowsRunsWithoutNesting) {
    // Every row holds four "o" and a free fifth cell: each move completes a row.
    constexpr int kSide = 200;
    Board board({kSide, kSide});
    // Only even rows are filled, which leaves an empty row between the fours. No column or
    // diagonal can join them, so each of the 100 fours yields just the one row across.
    for (int r = 0; r < kSide; r += 2) {
        for (int c = 0; c < 4; ++c) {
            board.setKind({c, r}, CellText::LowerO);
        }
    }
    Recorded r(std::move(board));
    r.notFirstMove();
    // The player's mark goes to the far corner, in an odd row, where it blocks none of the fifth
    // cells.
    r.play({kSide - 1, kSide - 1});
    EXPECT_EQ(r.game.scores().computer, kSide / 2);
    const auto hundreds = std::count(r.progress.begin(), r.progress.end(), 100);
    // Each of the 100 completed rows earns one more cycle on top of the one the player started, so
    // 101 cycles reach 100.
    EXPECT_EQ(hundreds, kSide / 2 + 1);
    EXPECT_EQ(r.progress.back(), 100);
}

TEST(TurnCycle, PlayerFillingTheLastCellEndsTheMatch) {
    Board board = boardFromRows({"xo.", "oxo", "xox"});
    Recorded r(std::move(board));
    r.notFirstMove();
    EXPECT_TRUE(r.play({2, 0}));
    EXPECT_TRUE(r.game.boardFull());
    EXPECT_EQ(r.count(CellText::LowerO), 4) << "no answer on a full board";
    // onMove is still called once on the full board, but there is no candidate cell to choose
    // from.
    ASSERT_EQ(r.modes.size(), 1u);
    EXPECT_TRUE(cols(r.game.finalCandidates()).empty());
}

TEST(TurnCycle, ComputerFillingTheLastCellEndsTheMatch) {
    Board board = boardFromRows({"xo..", "oxox", "xoxo", "oxox"});
    Recorded r(std::move(board));
    r.notFirstMove();
    // Two cells are free, (2, 0) and (3, 0). The player takes the first, so the computer's answer
    // has to fill the second.
    r.play({2, 0});
    EXPECT_EQ(r.count(CellText::Empty), 0);
    EXPECT_TRUE(r.game.boardFull());
}

TEST(TurnCycle, PanelStaysHiddenWhileACellIsFree) {
    Recorded r(boardFromRows({"x..", "...", "..."}));
    r.play({1, 1});
    EXPECT_FALSE(r.game.boardFull());
}

// expectCycle stands for three results at once: what playerMove returns, whether progress is
// reported, and whether the mark is placed.
struct MoveCase {
    const char* name;
    Cell cell;
    bool expectCycle;
};

class PlayerMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlayerMove, OnlyAFreeCellOnTheBoardIsPlayed) {
    const auto& c = GetParam();
    Recorded r(boardFromRows({"x....", ".....", ".....", ".....", "....."}));
    // Taken by value before the move, so that a refused move can be shown to leave the whole board
    // as it was, not just the chosen cell.
    const Board before = r.game.board();
    EXPECT_EQ(r.play(c.cell), c.expectCycle);
    EXPECT_EQ(!r.progress.empty(), c.expectCycle);
    if (c.expectCycle) {
        EXPECT_EQ(r.game.board().kind(c.cell), CellText::LowerX);
    } else {
        EXPECT_EQ(r.game.board(), before);
    }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. On this 5 by 5 board valid columns and rows run from 0 to 4.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerMove,
                         ::testing::Values(MoveCase{"FreeCell", {2, 2}, true},
                                           MoveCase{"OccupiedCell", {0, 0}, false},
                                           MoveCase{"OffTheBoard", {9, 9}, false},
                                           MoveCase{"NegativeCell", {-1, 2}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text that is none of the four marks still takes up its cell: the move is refused and the bytes
// stay untouched.
TEST(TurnCycle, ForeignTextIsNotFreeForThePlayer) {
    Board board({5, 5});
    board.setText({2, 2}, "\xc0\xc1");
    Recorded r(std::move(board));
    EXPECT_FALSE(r.play({2, 2}));
    EXPECT_EQ(r.game.board().text({2, 2}), "\xc0\xc1");
}

TEST(TurnCycle, AFailedCycleKeepsThePlayersMark) {
    Recorded r(Board({5, 5}));
    // This replaces the recording callback, so r.progress stays empty here. The throw comes at the
    // fifth report, after the player's mark is placed, and passes out through playerMove.
    r.game.onProgress = [](int p) {
        if (p == 50) {
            throw std::runtime_error("stop");
        }
    };
    EXPECT_THROW(r.play({1, 1}), std::runtime_error);
    EXPECT_EQ(r.game.board().kind({1, 1}), CellText::LowerX) << "the mark stays";
}

TEST(NewGame, ClearsTheMatch) {
    // Completing a row first leaves a score and crossed-out cells behind, so the checks after
    // newMatch() have something to find cleared.
    Recorded r(boardWith(15, run('x', {3, 7}, 1, 0, 4)));
    r.notFirstMove();
    r.play({7, 7});
    // Raised by hand, because a 15 by 15 board with so few marks would never raise it.
    edit(r.game, [](MatchState& s) { s.boardFull = true; });
    // The number of matches is the one score that outlives newMatch(): it grows by one while both
    // sides' points return to 0.
    const int matches = r.game.scores().matches;
    r.game.newMatch();
    EXPECT_TRUE(r.game.flags().firstMove);
    EXPECT_EQ(r.game.scores().player, 0);
    EXPECT_EQ(r.game.scores().computer, 0);
    EXPECT_EQ(r.game.scores().matches, matches + 1);
    EXPECT_TRUE(cols(r.game.playerCrossedOut()).empty());
    EXPECT_TRUE(rows(r.game.playerCrossedOut()).empty());
    EXPECT_FALSE(r.game.boardFull());
    for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 15; ++col) {
            EXPECT_TRUE(r.game.board().isFree({col, row}));
            EXPECT_TRUE(r.game.defenceWeights().isEmpty({col, row}));
            EXPECT_TRUE(r.game.attackWeights().isEmpty({col, row}));
            EXPECT_FALSE(r.game.occupied().isMarked({col, row}));
        }
    }
}

TEST(Zamena, WritesCapitalsAndIsIdempotent) {
    Game game({5, 5});
    edit(game, [](MatchState& s) {
        s.board.setKind({1, 1}, CellText::LowerX);
        s.board.setKind({2, 2}, CellText::LowerO);
    });
    GameSteps::crossOutRows(game);
    EXPECT_EQ(game.board().kind({1, 1}), CellText::LowerX) << "empty lists change nothing";
    edit(game, [](MatchState& s) {
        // The same cell is listed twice, as happens when two rows cross. Its second entry meets a
        // capital already written and must leave it so.
        s.playerCrossedOut = {{1, 1}, {1, 1}};
        s.computerCrossedOut = {{2, 2}};
    });
    GameSteps::crossOutRows(game);
    GameSteps::crossOutRows(game);
    EXPECT_EQ(game.board().kind({1, 1}), CellText::UpperX);
    EXPECT_EQ(game.board().kind({2, 2}), CellText::UpperO);
}

TEST(ClearBizy, ZeroesOccupiedWeightsAndDetectsAFullBoard) {
    Game game({2, 2});
    game.loadBoard(boardFromRows({"xo", "X."}));
    GameSteps::scanPlayer(game);
    GameSteps::scanComputer(game);
    // Works from the occupied marks and weights of the scans above, so it has to come after them.
    // Only (1, 1) is free here, and it alone keeps a weight.
    GameSteps::clearOccupiedWeights(game);
    EXPECT_FALSE(game.boardFull());
    EXPECT_EQ(game.defenceWeights().value({0, 0}), 0);
    EXPECT_GT(game.defenceWeights().value({1, 1}), 0);

    // The last free cell is filled without a new scan, so its occupied mark is out of date and the
    // board does not yet count as full.
    edit(game, [](MatchState& s) { s.board.setKind({1, 1}, CellText::LowerO); });
    GameSteps::clearOccupiedWeights(game);
    EXPECT_FALSE(game.boardFull()) << "the marks come from the latest scan";
    GameSteps::scanPlayer(game);
    GameSteps::clearOccupiedWeights(game);
    EXPECT_TRUE(game.boardFull());
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(game.defenceWeights().value({c, r}), 0);
            EXPECT_EQ(game.attackWeights().value({c, r}), 0);
        }
    }
}

TEST(ClearBizy, ForeignTextKeepsTheBoardFromBeingFull) {
    Game game({1, 2});
    Board board({1, 2});
    board.setKind({0, 0}, CellText::LowerX);
    board.setText({0, 1}, "?");
    game.loadBoard(std::move(board));
    // No cell is empty, yet the scan marks only (0, 0) as occupied. Fullness goes by those marks,
    // so the foreign text at (0, 1) holds it back.
    GameSteps::scanPlayer(game);
    GameSteps::clearOccupiedWeights(game);
    EXPECT_FALSE(game.boardFull());
}

TEST(Prover, PlayerScanLowersClosAndCountsRowsOnTheGame) {
    Game game;
    std::vector<SoundKind> sounds;
    game.onSound = [&](SoundKind s) { sounds.push_back(s); };
    game.loadBoard(boardWith(
        15, run('x', {3, 7}, 1, 0, 5) +
                std::vector<Mark>{{{5, 5}, 'x'}, {{5, 6}, 'x'}, {{5, 8}, 'x'}, {{5, 9}, 'x'}}));
    // Raised beforehand to show that the player's scan lowers this flag itself.
    edit(game, [](MatchState& s) { s.flags.computerMovesAgain = true; });
    GameSteps::scanPlayer(game);
    EXPECT_FALSE(game.flags().computerMovesAgain);
    EXPECT_TRUE(game.flags().playerCompletedRow);
    EXPECT_EQ(game.scores().player, 2);
    EXPECT_EQ(sounds, (std::vector<SoundKind>{SoundKind::PlayerRow, SoundKind::PlayerRow}));
    // The row across comes first, then the column from row 9 up to row 5. The shared cell (5, 7)
    // is listed in both, giving ten entries for nine marks.
    EXPECT_EQ(cols(game.playerCrossedOut()), (std::vector<int>{3, 4, 5, 6, 7, 5, 5, 5, 5, 5}));
    EXPECT_EQ(rows(game.playerCrossedOut()), (std::vector<int>{7, 7, 7, 7, 7, 9, 8, 7, 6, 5}));

    GameSteps::scanComputer(game);
    EXPECT_FALSE(game.flags().computerMovesAgain) << "no row of the computer";
    EXPECT_EQ(game.scores().computer, 0);
}

TEST(Prover, ScansNeverLowerAFlag) {
    Game game;
    // Nothing on an empty board could raise these flags, so finding them still raised shows that
    // the scans left them alone.
    edit(game, [](MatchState& s) {
        s.flags.playerThree = s.flags.playerFour = s.flags.computerFour = true;
        s.flags.playerCompletedRow = true;
    });
    GameSteps::scanPlayer(game);
    GameSteps::scanComputer(game);
    EXPECT_TRUE(game.flags().playerThree && game.flags().playerFour && game.flags().computerFour &&
                game.flags().playerCompletedRow);
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 15; ++c) {
            EXPECT_EQ(game.defenceWeights().value({c, r}), 0);
            EXPECT_FALSE(game.occupied().isMarked({c, r}));
        }
    }
}

TEST(Prover, PreparationMarksEveryKnownTextAsOccupied) {
    Game game({6, 1});
    Board board({6, 1});
    board.setKind({0, 0}, CellText::LowerX);
    board.setKind({1, 0}, CellText::LowerO);
    board.setKind({2, 0}, CellText::UpperX);
    board.setKind({3, 0}, CellText::UpperO);
    board.setText({4, 0}, "xx");
    game.loadBoard(std::move(board));
    GameSteps::scanComputer(game);
    // Columns 0 to 3 hold the four marks, so the computer's scan marks the player's cells too.
    // Column 4 has a foreign text and column 5 is empty; neither counts as occupied.
    const std::vector<bool> expected{true, true, true, true, false, false};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(game.occupied().isMarked({c, 0}), expected[static_cast<std::size_t>(c)]) << c;
    }
}

} // namespace
} // namespace kvarnis::testing
