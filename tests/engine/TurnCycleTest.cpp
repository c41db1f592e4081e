#include "BoardFixture.h"
#include "FakeRandom.h"
#include "game/Game.h"

#include <gtest/gtest.h>

namespace kvarnis::testing {
namespace {

// A game on a given board, its progress and sounds recorded.
struct Recorded {
    Game game;
    std::vector<int> progress;
    std::vector<double> sounds;
    std::vector<double> modes;
    int reseeds = 0;

    explicit Recorded(Board board, std::uint32_t seed = 7) {
        game.loadBoard(std::move(board));
        game.setRandom(std::make_unique<SeededRandom>(seed));
        hook();
    }
    void useFakeRandom() { game.setRandom(std::make_unique<FakeRandom>(&reseeds)); }
    void hook() {
        game.onProgress = [this](int p) { progress.push_back(p); };
        game.onSound = [this](double s) { sounds.push_back(s); };
        game.onMove = [this](double mode, std::optional<Cell>) { modes.push_back(mode); };
    }
    bool play(Cell cell) {
        game.press(cell);
        return game.release();
    }
    int count(CellText kind) const {
        int n = 0;
        for (int r = 0; r < game.size().rows; ++r) {
            for (int c = 0; c < game.size().cols; ++c) {
                n += game.StringGrid1.kind({c, r}) == kind ? 1 : 0;
            }
        }
        return n;
    }
};

const std::vector<int> kOneCycle{0, 20, 40, 45, 50, 60, 75, 90, 100};

TEST(TurnCycle, PlainTurnPlacesOneAnswerAndRunsTheBarOnce) {
    Recorded r(Board({15, 15}));
    EXPECT_TRUE(r.play({7, 7}));
    EXPECT_EQ(r.progress, kOneCycle);
    EXPECT_EQ(r.count(CellText::LowerX), 1);
    EXPECT_EQ(r.count(CellText::LowerO), 1);
    EXPECT_FALSE(r.game.firststep);
    EXPECT_EQ(r.game.Label5, "line3a -");
    EXPECT_EQ(r.game.Label7, "line3b -");
    EXPECT_FALSE(r.game.pressed);
}

TEST(TurnCycle, PlayerCompletesARowAndMovesAgain) {
    // Besides the four, an open three of the player raises line3a and line4a.
    Recorded r(boardWith(15, run('x', {3, 7}, 1, 0, 4) + run('x', {5, 2}, 1, 0, 3)));
    r.useFakeRandom();
    r.game.firststep = false;
    EXPECT_TRUE(r.play({7, 7}));
    EXPECT_EQ(r.game.labPl, 1);
    EXPECT_EQ(r.sounds, std::vector<double>{1.0});
    EXPECT_EQ(r.count(CellText::UpperX), 5);
    EXPECT_EQ(r.count(CellText::LowerO), 0) << "the computer does not answer";
    EXPECT_EQ(r.reseeds, 0) << "no move, no reseed";
    EXPECT_TRUE(r.modes.empty());
    EXPECT_EQ(r.progress, kOneCycle);
    EXPECT_EQ(r.game.Memo1x, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(r.game.Memo2x, (std::vector<int>{7, 7, 7, 7, 7}));
    EXPECT_EQ(r.game.Label5, "line3a +");
    EXPECT_EQ(r.game.Label6, "line4a +");
    EXPECT_FALSE(r.game.line5a) << "the row was crossed out before the second scan";
    EXPECT_TRUE(r.game.line4a) << "raised again by the second scan, kept for the next choice";

    // The next move is a normal cycle with an answer.
    EXPECT_TRUE(r.play({0, 0}));
    EXPECT_EQ(r.count(CellText::LowerO), 1);
    EXPECT_EQ(r.reseeds, 1);
}

TEST(TurnCycle, ComputerCompletesARowAndMovesAgainInANestedCycle) {
    // The computer's open four: line4b leads to attack, which takes (4, 0).
    Recorded r(boardWith(15, run('o', {0, 0}, 1, 0, 4)));
    r.game.firststep = false;
    EXPECT_TRUE(r.play({10, 10}));
    const std::vector<int> expected{0,  20, 40, 45, 50, 60, 75, 90,  0,
                                    20, 40, 45, 50, 60, 75, 90, 100, 100};
    EXPECT_EQ(r.progress, expected);
    EXPECT_EQ(r.game.LabCom, 1);
    EXPECT_EQ(r.sounds, std::vector<double>{2.0});
    EXPECT_EQ(r.count(CellText::UpperO), 5);
    EXPECT_EQ(r.count(CellText::LowerO), 1) << "the extra move";
    EXPECT_EQ(r.game.Memo1y, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.modes, (std::vector<double>{2.0, 2.0}));
    EXPECT_FALSE(r.game.clos);
}

TEST(TurnCycle, LongChainOfComputerRowsRunsWithoutNesting) {
    // Every row holds four "o" and a free fifth cell: each move completes a row.
    constexpr int kSide = 200;
    Board board({kSide, kSide});
    for (int r = 0; r < kSide; r += 2) {
        for (int c = 0; c < 4; ++c) {
            board.setKind({c, r}, CellText::LowerO);
        }
    }
    Recorded r(std::move(board));
    r.game.firststep = false;
    r.play({kSide - 1, kSide - 1});
    EXPECT_EQ(r.game.LabCom, kSide / 2);
    const auto hundreds = std::count(r.progress.begin(), r.progress.end(), 100);
    EXPECT_EQ(hundreds, kSide / 2 + 1);
    EXPECT_EQ(r.progress.back(), 100);
}

TEST(TurnCycle, PlayerFillingTheLastCellEndsTheMatch) {
    Board board = boardFromRows({"xo.", "oxo", "xox"});
    Recorded r(std::move(board));
    r.game.firststep = false;
    EXPECT_TRUE(r.play({2, 0}));
    EXPECT_TRUE(r.game.PanelNew);
    EXPECT_EQ(r.count(CellText::LowerO), 4) << "no answer on a full board";
    ASSERT_EQ(r.modes.size(), 1u);
    EXPECT_TRUE(r.game.MMAXY1.empty());
}

TEST(TurnCycle, ComputerFillingTheLastCellEndsTheMatch) {
    Board board = boardFromRows({"xo..", "oxox", "xoxo", "oxox"});
    Recorded r(std::move(board));
    r.game.firststep = false;
    r.play({2, 0});
    EXPECT_EQ(r.count(CellText::Empty), 0);
    EXPECT_TRUE(r.game.PanelNew);
}

TEST(TurnCycle, PanelStaysHiddenWhileACellIsFree) {
    Recorded r(boardFromRows({"x..", "...", "..."}));
    r.play({1, 1});
    EXPECT_FALSE(r.game.PanelNew);
}

struct PressCase {
    const char* name;
    bool press;
    Cell cell;
    bool expectCycle;
};

class PressRelease : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressRelease, OnlyAPressedFreeCellIsPlayed) {
    const auto& c = GetParam();
    Recorded r(boardFromRows({"x....", ".....", ".....", ".....", "....."}));
    r.game.pressCol = c.cell.col;
    r.game.pressRow = c.cell.row;
    if (c.press) {
        r.game.press(c.cell);
    }
    EXPECT_EQ(r.game.release(), c.expectCycle);
    EXPECT_EQ(!r.progress.empty(), c.expectCycle);
    EXPECT_FALSE(r.game.pressed);
    if (c.expectCycle) {
        EXPECT_EQ(r.game.StringGrid1.kind(c.cell), CellText::LowerX);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PressRelease,
                         ::testing::Values(PressCase{"FreeCell", true, {2, 2}, true},
                                           PressCase{"OccupiedCell", true, {0, 0}, false},
                                           PressCase{"ReleaseWithoutPress", false, {2, 2}, false},
                                           PressCase{"OffTheBoard", true, {9, 9}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnCycle, ForeignTextIsNotFreeForThePlayer) {
    Board board({5, 5});
    board.setText({2, 2}, "\xc0\xc1");
    Recorded r(std::move(board));
    r.game.press({2, 2});
    EXPECT_FALSE(r.game.release());
    EXPECT_EQ(r.game.StringGrid1.text({2, 2}), "\xc0\xc1");
}

TEST(TurnCycle, PressIsStillLoweredWhenTheCycleFails) {
    Recorded r(Board({5, 5}));
    r.game.onProgress = [](int p) {
        if (p == 50) {
            throw std::runtime_error("stop");
        }
    };
    r.game.press({1, 1});
    EXPECT_THROW(r.game.release(), std::runtime_error);
    EXPECT_FALSE(r.game.pressed);
    EXPECT_EQ(r.game.StringGrid1.kind({1, 1}), CellText::LowerX) << "the mark stays";
}

TEST(NewGame, ClearsTheMatchButNotThePanel) {
    Recorded r(boardWith(15, run('x', {3, 7}, 1, 0, 4)));
    r.game.firststep = false;
    r.play({7, 7});
    r.game.PanelNew = true;
    const int matches = r.game.LabMat;
    r.game.NewGame();
    EXPECT_TRUE(r.game.firststep);
    EXPECT_EQ(r.game.labPl, 0);
    EXPECT_EQ(r.game.LabCom, 0);
    EXPECT_EQ(r.game.LabMat, matches + 1);
    EXPECT_TRUE(r.game.Memo1x.empty());
    EXPECT_TRUE(r.game.Memo2x.empty());
    EXPECT_TRUE(r.game.PanelNew);
    for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 15; ++col) {
            EXPECT_TRUE(r.game.StringGrid1.isFree({col, row}));
            EXPECT_TRUE(r.game.StringGrid2.isEmpty({col, row}));
            EXPECT_TRUE(r.game.Prov1.isEmpty({col, row}));
            EXPECT_FALSE(r.game.bizy.isMarked({col, row}));
        }
    }
}

TEST(Zamena, WritesCapitalsAndIsIdempotent) {
    Game game({5, 5});
    game.StringGrid1.setKind({1, 1}, CellText::LowerX);
    game.StringGrid1.setKind({2, 2}, CellText::LowerO);
    game.Zamena();
    EXPECT_EQ(game.StringGrid1.kind({1, 1}), CellText::LowerX) << "empty lists change nothing";
    game.Memo1x = {1, 1};
    game.Memo2x = {1, 1};
    game.Memo1y = {2};
    game.Memo2y = {2};
    game.Zamena();
    game.Zamena();
    EXPECT_EQ(game.StringGrid1.kind({1, 1}), CellText::UpperX);
    EXPECT_EQ(game.StringGrid1.kind({2, 2}), CellText::UpperO);
}

TEST(ClearBizy, ZeroesOccupiedWeightsAndDetectsAFullBoard) {
    Game game({2, 2});
    game.loadBoard(boardFromRows({"xo", "X."}));
    game.ProverX();
    game.ProverY();
    game.ClearBizy();
    EXPECT_FALSE(game.PanelNew);
    EXPECT_EQ(game.StringGrid2.value({0, 0}), 0);
    EXPECT_GT(game.StringGrid2.value({1, 1}), 0);

    game.StringGrid1.setKind({1, 1}, CellText::LowerO);
    game.ClearBizy();
    EXPECT_FALSE(game.PanelNew) << "the marks come from the latest scan";
    game.ProverX();
    game.ClearBizy();
    EXPECT_TRUE(game.PanelNew);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(game.StringGrid2.value({c, r}), 0);
            EXPECT_EQ(game.Prov1.value({c, r}), 0);
        }
    }
}

TEST(ClearBizy, ForeignTextKeepsTheBoardFromBeingFull) {
    Game game({1, 2});
    Board board({1, 2});
    board.setKind({0, 0}, CellText::LowerX);
    board.setText({0, 1}, "?");
    game.loadBoard(std::move(board));
    game.ProverX();
    game.ClearBizy();
    EXPECT_FALSE(game.PanelNew);
}

TEST(Prover, PlayerScanLowersClosAndCountsRowsOnTheGame) {
    Game game;
    std::vector<double> sounds;
    game.onSound = [&](double s) { sounds.push_back(s); };
    game.loadBoard(boardWith(
        15, run('x', {3, 7}, 1, 0, 5) +
                std::vector<Mark>{{{5, 5}, 'x'}, {{5, 6}, 'x'}, {{5, 8}, 'x'}, {{5, 9}, 'x'}}));
    game.clos = true;
    game.ProverX();
    EXPECT_FALSE(game.clos);
    EXPECT_TRUE(game.line5a);
    EXPECT_EQ(game.labPl, 2);
    EXPECT_EQ(sounds, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(game.Memo1x, (std::vector<int>{3, 4, 5, 6, 7, 5, 5, 5, 5, 5}));
    EXPECT_EQ(game.Memo2x, (std::vector<int>{7, 7, 7, 7, 7, 9, 8, 7, 6, 5}));

    game.ProverY();
    EXPECT_FALSE(game.clos) << "no row of the computer";
    EXPECT_EQ(game.LabCom, 0);
}

TEST(Prover, ScansNeverLowerAFlag) {
    Game game;
    game.line3a = game.line4a = game.line4b = game.line5a = true;
    game.ProverX();
    game.ProverY();
    EXPECT_TRUE(game.line3a && game.line4a && game.line4b && game.line5a);
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 15; ++c) {
            EXPECT_EQ(game.StringGrid2.value({c, r}), 0);
            EXPECT_FALSE(game.bizy.isMarked({c, r}));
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
    game.ProverY();
    const std::vector<bool> expected{true, true, true, true, false, false};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(game.bizy.isMarked({c, 0}), expected[static_cast<std::size_t>(c)]) << c;
    }
}

} // namespace
} // namespace kvarnis::testing
