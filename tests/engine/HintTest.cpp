// SPDX-License-Identifier: GPL-3.0-or-later
// The hint on hand-made positions where the right cells are known.
#include "BoardFixture.h"
#include "FakeRandom.h"
#include "game/Game.h"

#include <gtest/gtest.h>

namespace kvarnis::testing {
namespace {

struct HintCase {
    const char* name;
    int level;
    std::vector<Mark> marks;
    std::vector<Cell> hint;
};

class Hint : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hint, FramesTheCellsTheComputerWouldTakeForX) {
    const auto& c = GetParam();
    Game game;
    game.setAiLevel(c.level);
    game.loadBoard(boardWith(15, c.marks));
    EXPECT_EQ(game.hint(game.aiLevel()), c.hint);
}

const std::vector<Mark> kOpenFourX = run('x', {3, 7}, 1, 0, 4);
const std::vector<Mark> kOpenFourO = run('o', {3, 7}, 1, 0, 4);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Positions, Hint, ::testing::Values(
    // Its own four (line4a) leads to attack at every level: the open ends.
    HintCase{"OwnFourLevel0", 0, kOpenFourX, {{2, 7}, {7, 7}}},
    HintCase{"OwnFourLevel1", 1, kOpenFourX, {{2, 7}, {7, 7}}},
    HintCase{"OwnFourLevel2", 2, kOpenFourX, {{2, 7}, {7, 7}}},
    // The computer's four (line4b) makes levels 0 and 1 defend: both ends
    // weigh 19 for "o"; the "x" at (8, 8) gives (7, 7) 2 of its own weight.
    HintCase{"BlockTheFourLevel0", 0, kOpenFourO + std::vector<Mark>{{{8, 8}, 'x'}}, {{7, 7}}},
    HintCase{"BlockTheFourLevel1", 1, kOpenFourO + std::vector<Mark>{{{8, 8}, 'x'}}, {{7, 7}}},
    // Level 2 defends only with the other side's three raised too, which
    // nothing raises for the computer: it attacks from its lone "x".
    HintCase{"Level2AttacksAnyway", 2, kOpenFourO + std::vector<Mark>{{{12, 12}, 'x'}},
             {{11, 11}, {12, 11}, {13, 11}, {11, 12}, {13, 12}, {11, 13}, {12, 13}, {13, 13}}},
    // No threat at level 1: attack by the player's own weights.
    HintCase{"PairLevel1", 1, run('x', {6, 7}, 1, 0, 2), {{5, 7}, {8, 7}}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(HintRule, EveryFreeCellOnAnEmptyBoardAndNoneOnAFullOne) {
    Game game({3, 3});
    EXPECT_EQ(game.hint(game.aiLevel()).size(), 9u) << "every weight is 0: every free cell ties";
    Game full({2, 2});
    full.loadBoard(boardFromRows({"xo", "Ox"}));
    EXPECT_TRUE(full.hint(full.aiLevel()).empty());
}

TEST(HintRule, ChangesNothingAndDrawsNothing) {
    Game game;
    int reseeds = 0;
    game.setRandom(std::make_unique<FakeRandom>(&reseeds));
    game.loadBoard(boardWith(15, kOpenFourO + run('x', {5, 9}, 0, 1, 3)));
    // Fresh weights are scanned for the hint even where the game's are empty.
    const MatchState before = game.state();
    EXPECT_FALSE(game.hint(game.aiLevel()).empty());
    EXPECT_EQ(game.state(), before);
    EXPECT_EQ(reseeds, 0);
    game.playerMove({0, 0});
    const MatchState after = game.state();
    (void)game.hint(game.aiLevel());
    EXPECT_EQ(game.state(), after);
}

} // namespace
} // namespace kvarnis::testing
