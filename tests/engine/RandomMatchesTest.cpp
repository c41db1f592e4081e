// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches on many sizes and levels, checking the match's invariants
// after every cycle.
#include "BoardFixture.h"
#include "GameEdit.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace kvarnis::testing {
namespace {

// Plays random legal moves until no cell is free and compares the board with a copy taken before
// each move. A MatchChecker hooks into the game's callbacks: sounds are counted as they come,
// weights are checked at the moment of the computer's choice, and checkCycle looks at the board,
// scores and crossed-out lists once the cycle is over. A cell may only go from empty to a mark or
// from a small letter to its own capital, which is what allowedChange decides.
bool allowedChange(CellText before, CellText after) {
    if (before == after) {
        return true;
    }
    switch (before) {
    case CellText::Empty: // a move, crossed out at once when it completes a row
        return after != CellText::Other;
    case CellText::LowerX:
        return after == CellText::UpperX;
    case CellText::LowerO:
        return after == CellText::UpperO;
    default:
        return false;
    }
}

bool occupied(CellText kind) {
    return kind != CellText::Empty && kind != CellText::Other;
}

// The callbacks hold this, so the checker must stay in place and alive while the game makes moves;
// the start board is held by reference as well. Its counters begin at 0 and are compared with the
// scores, so it has to be attached before the first move.
class MatchChecker {
  public:
    MatchChecker(Game& game, const Board& start) : game_(game), start_(start) {
        game_.onSound = [this](SoundKind kind) {
            (kind == SoundKind::PlayerRow ? playerSounds_ : computerSounds_)++;
        };
        game_.onMove = [this](ChoiceMode, std::optional<Cell> taken) { checkChoice(taken); };
    }

    void checkCycle(const Board& before) {
        const BoardSize size = game_.size();
        ASSERT_EQ(game_.defenceWeights().size(), size);
        ASSERT_EQ(game_.attackWeights().size(), size);
        ASSERT_EQ(game_.occupied().size(), size);
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c < size.cols; ++c) {
                const Cell cell{c, r};
                ASSERT_TRUE(allowedChange(before.kind(cell), game_.board().kind(cell)))
                    << "(" << c << ", " << r << ")";
                // The kind alone would not show that foreign text had been replaced by other
                // foreign text.
                if (before.kind(cell) == CellText::Other) {
                    ASSERT_EQ(before.text(cell), game_.board().text(cell));
                }
            }
        }
        EXPECT_EQ(game_.scores().player, playerSounds_);
        EXPECT_EQ(game_.scores().computer, computerSounds_);
        checkLists(game_.playerCrossedOut(), CellText::UpperX);
        checkLists(game_.computerCrossedOut(), CellText::UpperO);
    }

  private:
    // Each side's lists hold exactly the cells it crossed out since the start.
    void checkLists(const std::vector<Cell>& cells, CellText capital) {
        // A set, because a cell where two completed rows cross may be listed twice but is one cell
        // on the board.
        std::set<std::pair<int, int>> listed;
        for (const Cell cell : cells) {
            listed.insert({cell.col, cell.row});
        }
        std::set<std::pair<int, int>> crossed;
        for (int r = 0; r < game_.size().rows; ++r) {
            for (int c = 0; c < game_.size().cols; ++c) {
                // Capitals that were on the start board were crossed out by nobody in this match,
                // so they must not be expected in the lists.
                if (game_.board().kind({c, r}) == capital && start_.kind({c, r}) != capital) {
                    crossed.insert({c, r});
                }
            }
        }
        EXPECT_EQ(listed, crossed);
    }

    void checkChoice(std::optional<Cell> taken) {
        const BoardSize size = game_.size();
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c < size.cols; ++c) {
                const Cell cell{c, r};
                const int defence = game_.defenceWeights().value(cell);
                const int attack = game_.attackWeights().value(cell);
                ASSERT_GE(defence, 0);
                ASSERT_GE(attack, 0);
                // The cell just taken is exempt: it already holds the new mark but may still carry
                // the weights it was chosen by.
                if ((!taken || !(*taken == cell)) && occupied(game_.board().kind(cell))) {
                    ASSERT_EQ(defence, 0);
                    ASSERT_EQ(attack, 0);
                }
            }
        }
        if (taken) {
            ASSERT_FALSE(game_.finalCandidates().empty());
        }
    }

    Game& game_;
    const Board& start_;
    int playerSounds_ = 0;
    int computerSounds_ = 0;
};

// One draw per cell gives about 15% x, 15% o, 3% capitals (31 is an X, 30 and 32 an O) and 1%
// foreign text; 34 to 99 leave the cell empty.
Board randomBoard(int side, std::mt19937& rng) {
    Board board({side, side});
    std::uniform_int_distribution<int> pick(0, 99);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const int p = pick(rng);
            if (p < 15) {
                board.setKind({c, r}, CellText::LowerX);
            } else if (p < 30) {
                board.setKind({c, r}, CellText::LowerO);
            } else if (p < 33) {
                board.setKind({c, r}, p == 31 ? CellText::UpperX : CellText::UpperO);
            } else if (p == 33) {
                board.setText({c, r}, "\x01z\xff");
            }
        }
    }
    return board;
}

struct MatchCase {
    int side;
    int level;
    bool loaded;
};

class RandomMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RandomMatch, KeepsItsInvariantsToTheEnd) {
    const auto& c = GetParam();
    // Gives each case its own seed: side 15, level 2, loaded is 465 + 14 + 1 = 480. The game's
    // random source takes the first draw, then the board and the moves follow, so changing that
    // order changes the matches.
    std::mt19937 rng(static_cast<std::uint32_t>(c.side * 31 + c.level * 7 + (c.loaded ? 1 : 0)));
    Game game({c.side, c.side});
    game.setAiLevel(c.level);
    game.setRandom(std::make_unique<SeededRandom>(rng()));
    game.newMatch();
    const Board start = c.loaded ? randomBoard(c.side, rng) : Board({c.side, c.side});
    if (c.loaded) {
        game.clearCrossedOut();
        game.loadBoard(start);
    }
    MatchChecker checker(game, start);

    int cycles = 0;
    // Each accepted move fills at least one free cell and none is freed again, so a side of 40
    // ends within 1600 cycles.
    for (;;) {
        std::vector<Cell> free;
        for (int r = 0; r < c.side; ++r) {
            for (int col = 0; col < c.side; ++col) {
                if (game.board().isFree({col, r})) {
                    free.push_back({col, r});
                }
            }
        }
        if (free.empty()) {
            break;
        }
        const Board before = game.board();
        ASSERT_TRUE(game.playerMove(
            free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng)]));
        ++cycles;
        checker.checkCycle(before);
        // A failed ASSERT leaves only the checker's own function, so the match has to be stopped
        // here.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(cycles, 0);
    const bool hasForeign = c.loaded && [&] {
        for (int r = 0; r < c.side; ++r) {
            for (int col = 0; col < c.side; ++col) {
                if (game.board().kind({col, r}) == CellText::Other) {
                    return true;
                }
            }
        }
        return false;
    }();
    // Foreign text is never played on and never counts as occupied, so a board with some left runs
    // out of free cells without being full.
    EXPECT_EQ(game.boardFull(), !hasForeign) << "a full board shows the panel";
}

std::vector<MatchCase> matchCases() {
    std::vector<MatchCase> cases;
    for (const int side : {1, 2, 3, 4, 5, 6, 7, 9, 12, 15, 19, 26, 33, 40}) {
        for (int level = 0; level <= 2; ++level) {
            cases.push_back({side, level, false});
            // A loaded board of one cell could be drawn with that cell taken, which would leave no
            // move and fail the check that some cycle ran.
            if (side >= 2) {
                cases.push_back({side, level, true});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomMatch, ::testing::ValuesIn(matchCases()),
                         [](const auto& info) {
                             return "Side" + std::to_string(info.param.side) + "Level" +
                                    std::to_string(info.param.level) +
                                    (info.param.loaded ? "Loaded" : "Empty");
                         });

} // namespace
} // namespace kvarnis::testing
