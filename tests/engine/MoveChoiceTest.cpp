#include "BoardFixture.h"
#include "FakeRandom.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <set>

namespace kvarnis::testing {
namespace {

struct LevelCase {
    int level;
    bool firststep, line3a, line4a, line4b;
    double mode;
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) {
    return out << "level " << c.level << (c.firststep ? " first" : "") << (c.line3a ? " 3a" : "")
               << (c.line4a ? " 4a" : "") << (c.line4b ? " 4b" : "");
}

class AiLevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AiLevelTable, ChoosesDefenceOrAttack) {
    const auto& c = GetParam();
    Game game({5, 5});
    game.setRandom(std::make_unique<FakeRandom>());
    game.ProverX();
    game.ProverY();
    game.setAiLevel(c.level);
    game.firststep = c.firststep;
    game.line3a = c.line3a;
    game.line4a = c.line4a;
    game.line4b = c.line4b;
    std::vector<double> modes;
    game.onMove = [&](double mode, std::optional<Cell>) { modes.push_back(mode); };
    game.GetStep();
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0], c.mode);
    EXPECT_FALSE(game.firststep || game.line3a || game.line4a || game.line4b || game.line5a);
}

constexpr double D = kDefenceMode;
constexpr double A = kAttackMode;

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

TEST(GetStep, PlayersRowSkipsTheMoveButSetsLabelsAndLowersFlags) {
    int reseeds = 0;
    Game game({5, 5});
    game.setRandom(std::make_unique<FakeRandom>(&reseeds));
    game.line5a = true;
    game.line4a = true;
    game.line4b = true;
    bool moved = false;
    game.onMove = [&](double, std::optional<Cell>) { moved = true; };
    game.GetStep();
    EXPECT_FALSE(moved);
    EXPECT_EQ(reseeds, 0);
    EXPECT_EQ(game.Label5, "line3a -");
    EXPECT_EQ(game.Label6, "line4a +");
    EXPECT_EQ(game.Label7, "line3b -");
    EXPECT_EQ(game.Label8, "line4b +");
    EXPECT_FALSE(game.line5a || game.line4a || game.line4b);
}

TEST(GetStep, ReseedsBeforeEveryMove) {
    int reseeds = 0;
    Game game({5, 5});
    game.setRandom(std::make_unique<FakeRandom>(&reseeds));
    game.ProverX();
    game.ProverY();
    game.GetStep();
    game.GetStep();
    EXPECT_EQ(reseeds, 2);
}

// A board whose weights are set by hand, every cell free.
Game gameWithWeights(const std::vector<std::vector<int>>& defence,
                     const std::vector<std::vector<int>>& attack) {
    const int rows = static_cast<int>(defence.size());
    const int cols = static_cast<int>(defence.front().size());
    Game game({cols, rows});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            game.StringGrid2.set({c, r},
                                 defence[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            game.Prov1.set({c, r},
                           attack[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    }
    return game;
}

TEST(MaxMin, DefenceBreaksTiesByTheHigherAttackWeight) {
    Game game = gameWithWeights({{0, 9, 0}, {9, 1, 9}}, {{5, 3, 0}, {4, 0, 4}});
    game.MaxMin(kDefenceMode);
    EXPECT_EQ(game.MMAX1, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(game.MMAX2, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(game.MMAXY1, (std::vector<int>{0, 2}));
    EXPECT_EQ(game.MMAXY2, (std::vector<int>{1, 1}));
}

TEST(MaxMin, AttackKeepsEveryCellOfTheHighestAttackWeight) {
    Game game = gameWithWeights({{7, 0, 3}, {0, 0, 0}}, {{6, 2, 6}, {0, 6, 1}});
    game.MaxMin(kAttackMode);
    EXPECT_EQ(game.MMAX1, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(game.MMAXY1, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(game.MMAXY2, (std::vector<int>{0, 0, 1}));
}

TEST(MaxMin, AllZeroWeightsListEveryCellButOnlyFreeOnesAreFinal) {
    Game game = gameWithWeights({{0, 0}, {0, 0}}, {{0, 0}, {0, 0}});
    game.StringGrid1.setKind({0, 0}, CellText::UpperX);
    game.StringGrid1.setText({1, 1}, "zz");
    game.MaxMin(kDefenceMode);
    EXPECT_EQ(game.MMAX1.size(), 4u);
    EXPECT_EQ(game.MMAXY1, (std::vector<int>{1, 0}));
    EXPECT_EQ(game.MMAXY2, (std::vector<int>{0, 1}));
}

TEST(MaxMin, AForeignTextOnTheTopWeightMakesTheComputerPass) {
    Game game = gameWithWeights({{1, 8}}, {{0, 0}});
    game.StringGrid1.setText({1, 0}, "?");
    game.firststep = false;
    game.setAiLevel(0);
    std::optional<Cell> taken{Cell{-1, -1}};
    game.onMove = [&](double, std::optional<Cell> cell) { taken = cell; };
    game.GetStep();
    EXPECT_FALSE(taken.has_value());
    EXPECT_TRUE(game.StringGrid1.isFree({0, 0}));
}

TEST(MaxMin, AnEmptyWeightIsAConversionError) {
    Game game({3, 3});
    EXPECT_THROW(game.MaxMin(kDefenceMode), ConversionError);
    game.firststep = false;
    game.line4a = true;
    EXPECT_THROW(game.GetStep(), ConversionError);
    EXPECT_TRUE(game.line4a) << "an abandoned move leaves the flags raised";
    EXPECT_EQ(game.Label6, "_");
}

TEST(Draw, EveryTiedCandidateCanBeTaken) {
    std::set<std::pair<int, int>> taken;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        Game game = gameWithWeights({{0, 0, 0}, {0, 0, 0}}, {{3, 0, 3}, {0, 3, 0}});
        game.setRandom(std::make_unique<SeededRandom>(seed));
        game.firststep = false;
        game.setAiLevel(1); // no flag: attack
        game.GetStep();
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (game.StringGrid1.kind({c, r}) == CellText::LowerO) {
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
    EXPECT_EQ(drawIndex(random, 3), 2u);
    FakeRandom single(nullptr, {0xFFFFFFFFu});
    EXPECT_EQ(drawIndex(single, 1), 0u);
    FakeRandom seven(nullptr, {4294967291u, 4294967290u});
    // 7 * floor(2^32 / 7) = 4294967292: 4294967291 is kept.
    EXPECT_EQ(drawIndex(seven, 7), 4294967291u % 7);
}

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
