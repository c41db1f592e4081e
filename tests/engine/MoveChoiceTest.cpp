// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardFixture.h"
#include "FakeRandom.h"
#include "GameEdit.h"
#include "GameSteps.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <set>

namespace kvarnis::testing {
namespace {

// Checks how the computer chooses its move: level and flags decide between defence and attack, the
// weights give the candidates, and a random draw settles ties. The tests write flags, weights or
// cells straight into the state with edit and call single steps through GameSteps, so no whole
// turn has to be played. The weights must be filled before a move is chosen, by both scans or by
// gameWithWeights; otherwise the search throws. What happened is read from onMove, the candidate
// lists, the notes, the board and the reseed count.
struct LevelCase {
    int level;
    // Set in the state as firstMove, playerThree, playerFour and computerFour, in this order.
    bool firststep, line3a, line4a, line4b;
    ChoiceMode mode;
};

// GoogleTest prints a failing parameter with this. Only raised flags are named, so level 2 with
// line3a and line4a reads "level 2 3a 4a"; the expected mode is left out.
std::ostream& operator<<(std::ostream& out, const LevelCase& c) {
    return out << "level " << c.level << (c.firststep ? " first" : "") << (c.line3a ? " 3a" : "")
               << (c.line4a ? " 4a" : "") << (c.line4b ? " 4b" : "");
}

class AiLevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AiLevelTable, ChoosesDefenceOrAttack) {
    const auto& c = GetParam();
    Game game({5, 5});
    game.setRandom(std::make_unique<FakeRandom>());
    GameSteps::scanPlayer(game);
    GameSteps::scanComputer(game);
    game.setAiLevel(c.level);
    // Written after the scans, so that whatever they leave in these four flags is replaced by the
    // case's values.
    edit(game, [&](MatchState& s) {
        s.flags.firstMove = c.firststep;
        s.flags.playerThree = c.line3a;
        s.flags.playerFour = c.line4a;
        s.flags.computerFour = c.line4b;
    });
    std::vector<ChoiceMode> modes;
    game.onMove = [&](ChoiceMode mode, std::optional<Cell>) { modes.push_back(mode); };
    GameSteps::computerMove(game);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0], c.mode);
    // The choice uses the flags up: all five are down afterwards, including firstMove, so only one
    // move can be the first.
    const MatchFlags& f = game.flags();
    EXPECT_FALSE(f.firstMove || f.playerThree || f.playerFour || f.computerFour ||
                 f.playerCompletedRow);
}

// The table below amounts to this: a first move defends. After that line4b means attack at every
// level; without it level 0 defends, level 1 defends on line3a or line4a, and level 2 only when
// both are raised.
constexpr ChoiceMode D = ChoiceMode::Defence;
constexpr ChoiceMode A = ChoiceMode::Attack;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AiLevelTable, ::testing::Values(
    // level first  3a     4a     4b     mode
    LevelCase{0, false, false, false, false, D},
    LevelCase{0, false, true,  true,  false, D},
    LevelCase{0, false, false, false, true,  A},
    LevelCase{0, false, true,  true,  true,  A},
    LevelCase{1, false, false, false, false, A},
    LevelCase{1, false, true,  false, false, D},
    LevelCase{1, false, false, true,  false, D},
    LevelCase{1, false, false, true,  true,  A},
    LevelCase{1, false, true,  true,  true,  A},
    LevelCase{2, false, false, true,  false, A},
    LevelCase{2, false, true,  false, false, A},
    LevelCase{2, false, true,  true,  false, D},
    LevelCase{2, false, true,  true,  true,  A},
    LevelCase{2, false, false, false, false, A},
    // the first move of a match is by defence whatever the flags say
    LevelCase{0, true,  false, false, true,  D},
    LevelCase{1, true,  false, false, false, D},
    LevelCase{1, true,  false, false, true,  D},
    LevelCase{2, true,  false, true,  true,  D},
    LevelCase{2, true,  false, false, false, D}
));
// clang-format on

TEST(AiLevel, IsClampedIntoRange) {
    Game game;
    game.setAiLevel(-4);
    EXPECT_EQ(game.aiLevel(), AiLevel::Defensive);
    game.setAiLevel(9);
    EXPECT_EQ(game.aiLevel(), AiLevel::Aggressive);
}

// No scan has run, so the weights are empty and a search for a cell would throw: the completed row
// has to be noticed before the search. The labels show "+" for flags that are down at the end, so
// they are written before the flags are lowered.
TEST(GetStep, PlayersRowSkipsTheMoveButSetsLabelsAndLowersFlags) {
    int reseeds = 0;
    Game game({5, 5});
    game.setRandom(std::make_unique<FakeRandom>(&reseeds));
    edit(game, [](MatchState& s) {
        s.flags.playerCompletedRow = true;
        s.flags.playerFour = true;
        s.flags.computerFour = true;
    });
    bool moved = false;
    game.onMove = [&](ChoiceMode, std::optional<Cell>) { moved = true; };
    GameSteps::computerMove(game);
    EXPECT_FALSE(moved);
    EXPECT_EQ(reseeds, 0);
    EXPECT_EQ(notes(game)[0], "line3a -");
    EXPECT_EQ(notes(game)[1], "line4a +");
    EXPECT_EQ(notes(game)[2], "line3b -");
    EXPECT_EQ(notes(game)[3], "line4b +");
    EXPECT_FALSE(game.flags().playerCompletedRow || game.flags().playerFour ||
                 game.flags().computerFour);
}

// The second move follows without a new scan or a player's move and still reseeds, so the count
// goes by moves, not turns.
TEST(GetStep, ReseedsBeforeEveryMove) {
    int reseeds = 0;
    Game game({5, 5});
    game.setRandom(std::make_unique<FakeRandom>(&reseeds));
    GameSteps::scanPlayer(game);
    GameSteps::scanComputer(game);
    GameSteps::computerMove(game);
    GameSteps::computerMove(game);
    EXPECT_EQ(reseeds, 2);
}

// A board whose weights are set by hand, every cell free.
Game gameWithWeights(const std::vector<std::vector<int>>& defence,
                     const std::vector<std::vector<int>>& attack) {
    // The outer vector holds rows while Cell takes the column first: two lists of three numbers
    // make a board 3 wide and 2 high. Both tables need the same shape and at least one row, as the
    // indexing is unchecked.
    const int rows = static_cast<int>(defence.size());
    const int cols = static_cast<int>(defence.front().size());
    Game game({cols, rows});
    edit(game, [&](MatchState& s) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const auto row = static_cast<std::size_t>(r);
                const auto col = static_cast<std::size_t>(c);
                s.defenceWeights.set({c, r}, defence[row][col]);
                s.attackWeights.set({c, r}, attack[row][col]);
            }
        }
    });
    return game;
}

// The top defence weight 9 stands at (1, 0), (0, 1) and (2, 1), listed row by row. Their attack
// weights are 3, 4 and 4, so the second pass drops (1, 0).
TEST(MaxMin, DefenceBreaksTiesByTheHigherAttackWeight) {
    Game game = gameWithWeights({{0, 9, 0}, {9, 1, 9}}, {{5, 3, 0}, {4, 0, 4}});
    GameSteps::findBestCells(game, ChoiceMode::Defence);
    EXPECT_EQ(cols(game.firstPassCandidates()), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(rows(game.firstPassCandidates()), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(cols(game.finalCandidates()), (std::vector<int>{0, 2}));
    EXPECT_EQ(rows(game.finalCandidates()), (std::vector<int>{1, 1}));
}

// The top attack weight 6 is shared by three cells whose defence weights are 7, 3 and 0. All three
// stay, so attack has no tie-break by the other grid.
TEST(MaxMin, AttackKeepsEveryCellOfTheHighestAttackWeight) {
    Game game = gameWithWeights({{7, 0, 3}, {0, 0, 0}}, {{6, 2, 6}, {0, 6, 1}});
    GameSteps::findBestCells(game, ChoiceMode::Attack);
    EXPECT_EQ(cols(game.firstPassCandidates()), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(cols(game.finalCandidates()), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(rows(game.finalCandidates()), (std::vector<int>{0, 0, 1}));
}

// The first pass goes by weight alone and takes in the capital and the foreign text; the final
// list drops both, leaving (1, 0) and (0, 1).
TEST(MaxMin, AllZeroWeightsListEveryCellButOnlyFreeOnesAreFinal) {
    Game game = gameWithWeights({{0, 0}, {0, 0}}, {{0, 0}, {0, 0}});
    edit(game, [](MatchState& s) {
        s.board.setKind({0, 0}, CellText::UpperX);
        s.board.setText({1, 1}, "zz");
    });
    GameSteps::findBestCells(game, ChoiceMode::Defence);
    EXPECT_EQ(cols(game.firstPassCandidates()).size(), 4u);
    EXPECT_EQ(cols(game.finalCandidates()), (std::vector<int>{1, 0}));
    EXPECT_EQ(rows(game.finalCandidates()), (std::vector<int>{0, 1}));
}

TEST(MaxMin, AForeignTextOnTheTopWeightMakesTheComputerPass) {
    Game game = gameWithWeights({{1, 8}}, {{0, 0}});
    edit(game, [](MatchState& s) {
        s.board.setText({1, 0}, "?");
        s.flags.firstMove = false;
    });
    game.setAiLevel(0);
    // Starts with a value, so that an empty result proves onMove was called without a cell and not
    // that it was never called.
    std::optional<Cell> taken{Cell{-1, -1}};
    game.onMove = [&](ChoiceMode, std::optional<Cell> cell) { taken = cell; };
    GameSteps::computerMove(game);
    EXPECT_FALSE(taken.has_value());
    // The weight 8 under the "?" is the only top one, and the computer doesn't fall back to the
    // free cell with weight 1.
    EXPECT_TRUE(game.board().isFree({0, 0}));
}

// A new game's weights are empty, which is not the same as 0. The throw comes before the labels
// are written or the flags lowered, so the failed move leaves both as they were.
TEST(MaxMin, AnEmptyWeightIsAConversionError) {
    Game game({3, 3});
    EXPECT_THROW(GameSteps::findBestCells(game, ChoiceMode::Defence), ConversionError);
    edit(game, [](MatchState& s) {
        s.flags.firstMove = false;
        s.flags.playerFour = true;
    });
    EXPECT_THROW(GameSteps::computerMove(game), ConversionError);
    EXPECT_TRUE(game.flags().playerFour) << "an abandoned move leaves the flags raised";
    EXPECT_EQ(notes(game)[1], "_");
}

// Three cells tie at attack weight 3. Over 64 seeds each must be taken at least once, and the
// exact set also rules out any other cell.
TEST(Draw, EveryTiedCandidateCanBeTaken) {
    std::set<std::pair<int, int>> taken;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        Game game = gameWithWeights({{0, 0, 0}, {0, 0, 0}}, {{3, 0, 3}, {0, 3, 0}});
        game.setRandom(std::make_unique<SeededRandom>(seed));
        edit(game, [](MatchState& s) { s.flags.firstMove = false; });
        game.setAiLevel(1); // no flag: attack
        GameSteps::computerMove(game);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (game.board().kind({c, r}) == CellText::LowerO) {
                    taken.insert({c, r});
                }
            }
        }
    }
    EXPECT_EQ(taken, (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {1, 1}}));
}

TEST(Draw, RejectsTheUnevenTopOfTheRange) {
    // k = 3: 2^32 - 1 lies in the uneven top and is drawn again.
    FakeRandom random(nullptr, {0xFFFFFFFFu, 5u});
    // The next value is kept and gives 5 % 3 = 2. Without the rejection the first would give
    // 4294967295 % 3 = 0.
    EXPECT_EQ(drawIndex(random, 3), 2u);
    FakeRandom single(nullptr, {0xFFFFFFFFu});
    // With one choice the range divides evenly, so even the highest value is kept.
    EXPECT_EQ(drawIndex(single, 1), 0u);
    // The two values tell the outcomes apart: keeping the first gives 6, drawing again would give
    // 5.
    FakeRandom seven(nullptr, {4294967291u, 4294967290u});
    // 7 * floor(2^32 / 7) = 4294967292: 4294967291 is kept.
    EXPECT_EQ(drawIndex(seven, 7), 4294967291u % 7);
}

// The C++ standard fixes the output of std::mt19937 for a seed, so matching it number by number
// keeps seeded games the same on every platform.
TEST(Draw, SeededGeneratorRepeatsItself) {
    SeededRandom a(42);
    SeededRandom b(42);
    std::mt19937 reference(42);
    for (int i = 0; i < 10; ++i) {
        const auto x = a.next32();
        EXPECT_EQ(x, b.next32());
        EXPECT_EQ(x, reference());
    }
}

} // namespace
} // namespace kvarnis::testing
