// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo over random whole matches: after every step the whole state
// equals the one recorded before or after the turn, and play that goes on
// after an undo agrees with the plain whole-board walks.
#include "BoardFixture.h"
#include "GameEdit.h"
#include "PlainMatch.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <random>

namespace kvarnis::testing {
namespace {

enum class Start { Empty, Chain };

struct HistoryCase {
    int side;
    int level;
    Start start;
};

class History : public ::testing::TestWithParam<HistoryCase> {};

std::vector<Cell> freeCells(const Game& game) {
    std::vector<Cell> cells;
    for (int r = 0; r < game.size().rows; ++r) {
        for (int c = 0; c < game.size().cols; ++c) {
            if (game.board().isFree({c, r})) {
                cells.push_back({c, r});
            }
        }
    }
    return cells;
}

TEST_P(History, UndoAndRedoGiveBackTheRecordedStates) {
    const auto& c = GetParam();
    std::mt19937 rng(
        static_cast<std::uint32_t>(c.side * 13 + c.level * 5 + (c.start == Start::Chain ? 1 : 0)));
    Game game({c.side, c.side});
    game.setAiLevel(c.level);
    game.setRandom(std::make_unique<SeededRandom>(rng()));
    if (c.start == Start::Chain) {
        Board board({c.side, c.side});
        for (int r = 0; r < c.side; r += 2) {
            for (int col = 0; col < std::min(4, c.side - 1); ++col) {
                board.setKind({col, r}, CellText::LowerO);
            }
        }
        game.loadBoard(std::move(board));
    }
    // states[k]: after k turns of the current line of play.
    std::vector<MatchState> states{game.state()};
    std::size_t at = 0;
    std::uniform_int_distribution<int> pick(0, 99);
    bool sawFull = false;
    for (int step = 0; step < 4 * c.side * c.side + 20; ++step) {
        const int action = pick(rng);
        const std::string where = "step " + std::to_string(step);
        if (action < 50) {
            const auto cells = freeCells(game);
            if (cells.empty()) {
                continue;
            }
            const Cell cell = cells[rng() % cells.size()];
            if (pick(rng) < 20) {
                // Play on checked against the plain walks from here.
                const std::uint32_t seed = rng();
                game.setRandom(std::make_unique<SeededRandom>(seed));
                SeededRandom plainRandom(seed);
                PlainMatch plain(game.state(), static_cast<AiLevel>(c.level), plainRandom);
                ASSERT_TRUE(game.playerMove(cell));
                plain.playerMove(cell);
                ASSERT_EQ(game.state(), plain.state) << where << " play after history";
            } else {
                ASSERT_TRUE(game.playerMove(cell));
            }
            states.resize(at + 1);
            states.push_back(game.state());
            ++at;
            sawFull = sawFull || game.boardFull();
            EXPECT_FALSE(game.canRedo()) << where;
        } else if (action < 80) {
            EXPECT_EQ(game.canUndo(), at > 0) << where;
            const MatchState before = game.state();
            game.undo();
            if (at > 0) {
                --at;
                ASSERT_EQ(game.state(), states[at]) << where << " undo";
            } else {
                ASSERT_EQ(game.state(), before) << where << " undo with nothing to undo";
            }
        } else {
            EXPECT_EQ(game.canRedo(), at + 1 < states.size()) << where;
            game.redo();
            if (at + 1 < states.size()) {
                ++at;
            }
            ASSERT_EQ(game.state(), states[at]) << where << " redo";
        }
    }
    // Back to the start and forward to the end of the line of play.
    while (game.canUndo()) {
        game.undo();
    }
    ASSERT_EQ(game.state(), states.front());
    while (game.canRedo()) {
        game.redo();
    }
    ASSERT_EQ(game.state(), states.back());
    if (c.side <= 4) {
        EXPECT_TRUE(sawFull) << "small boards should be played full";
    }
}

std::vector<HistoryCase> historyCases() {
    std::vector<HistoryCase> cases;
    for (const int side : {1, 3, 4, 6, 9, 15, 24}) {
        for (int level = 0; level <= 2; ++level) {
            cases.push_back({side, level, Start::Empty});
            if (side >= 6) {
                cases.push_back({side, level, Start::Chain});
            }
        }
    }
    return cases;
}

std::string historyName(const ::testing::TestParamInfo<HistoryCase>& info) {
    return "Side" + std::to_string(info.param.side) + "Level" + std::to_string(info.param.level) +
           (info.param.start == Start::Chain ? "Chain" : "Empty");
}

INSTANTIATE_TEST_SUITE_P(Matches, History, ::testing::ValuesIn(historyCases()), historyName);

TEST(HistoryLife, WholeBoardChangesAndStepsOnTheirOwnClearIt) {
    const auto played = [] {
        Game game({9, 9});
        game.setRandom(std::make_unique<SeededRandom>(4));
        game.playerMove({4, 4});
        game.playerMove({2, 2});
        game.undo();
        EXPECT_TRUE(game.canUndo() && game.canRedo());
        return game;
    };
    const std::vector<std::pair<const char*, std::function<void(Game&)>>> clearing{
        {"newMatch", [](Game& g) { g.newMatch(); }},
        {"resize",
         [](Game& g) {
             g.resize({10, 10});
         }},
        {"loadBoard",
         [](Game& g) {
             g.loadBoard(Board({9, 9}));
         }},
        {"restore", [](Game& g) { g.restore(g.state()); }},
        {"scanPlayer", [](Game& g) { g.scanPlayer(); }},
        {"computerMove", [](Game& g) { g.computerMove(); }},
    };
    for (const auto& [name, action] : clearing) {
        Game game = played();
        action(game);
        EXPECT_FALSE(game.canUndo()) << name;
        EXPECT_FALSE(game.canRedo()) << name;
    }
    // A new move drops what could be redone; a move on a taken cell is no turn.
    Game game = played();
    EXPECT_FALSE(game.playerMove({4, 4}));
    EXPECT_TRUE(game.canRedo());
    ASSERT_TRUE(game.playerMove({6, 6}));
    EXPECT_FALSE(game.canRedo());
}

TEST(HistoryLife, UndoKeepsTheCountOfMatches) {
    Game game({7, 7});
    game.setRandom(std::make_unique<SeededRandom>(2));
    game.newMatch();
    game.newMatch();
    game.playerMove({3, 3});
    game.undo();
    EXPECT_EQ(game.scores().matches, 2);
    EXPECT_TRUE(game.board().isFree({3, 3}));
}

TEST(HistoryLife, AForeignTextWrittenOverComesBack) {
    // A crossed-out list set by hand names a cell with a foreign text.
    Game game({7, 7});
    game.setRandom(std::make_unique<SeededRandom>(2));
    edit(game, [](MatchState& s) {
        s.board.setText({5, 5}, "\xc0z");
        s.playerCrossedOut = {{5, 5}};
    });
    ASSERT_TRUE(game.playerMove({1, 1}));
    EXPECT_EQ(game.board().kind({5, 5}), CellText::UpperX);
    game.undo();
    EXPECT_EQ(game.board().text({5, 5}), "\xc0z");
    game.redo();
    EXPECT_EQ(game.board().kind({5, 5}), CellText::UpperX);
}

} // namespace
} // namespace kvarnis::testing
