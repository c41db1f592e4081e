// SPDX-License-Identifier: GPL-3.0-or-later
// The searching engine's choices: tactics it must see, and the promises of
// its interface (free cells only, repeatable, stoppable, a plan the game plays).
#include "game/Search.h"
#include "BoardFixture.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include <pthread.h>
#include <time.h>

namespace kvarnis::testing {
namespace {

// --- Tactics -------------------------------------------------------------

struct Tactic {
    const char* name;
    std::vector<std::string> rows; // '.' free, 'x', 'o', 'X', 'O', '#' a foreign text
    Side toMove;
    std::vector<Cell> allowed;   // the best cells must be among these
    std::vector<Cell> planStart; // the plan's first cells, in any order
};

Board tacticBoard(const std::vector<std::string>& rows) {
    std::vector<std::string> texts = rows;
    Board board = boardFromRows(texts);
    for (int r = 0; r < board.rows(); ++r) {
        for (int c = 0; c < board.cols(); ++c) {
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') {
                board.setText({c, r}, "zz");
            }
        }
    }
    return board;
}

class SearchTactic : public ::testing::TestWithParam<Tactic> {};

TEST_P(SearchTactic, Sees) {
    const Tactic& t = GetParam();
    const Board board = tacticBoard(t.rows);
    // From a small budget up to the default one: a deeper search must not
    // lose what a shallow one sees.
    for (const std::uint64_t nodes :
         {std::uint64_t{1500}, std::uint64_t{6000}, SearchLimits::kDefaultNodes}) {
        SCOPED_TRACE("budget " + std::to_string(nodes));
        SearchLimits limits;
        limits.nodes = nodes;
        const Choice choice = choose(board, t.toMove, limits);
        ASSERT_FALSE(choice.best.empty());
        for (const Cell cell : choice.best) {
            EXPECT_NE(std::find(t.allowed.begin(), t.allowed.end(), cell), t.allowed.end())
                << "(" << cell.col << ", " << cell.row << ") is among the best";
        }
        ASSERT_GE(choice.plan.size(), t.planStart.size());
        std::vector<Cell> start(choice.plan.begin(),
                                choice.plan.begin() +
                                    static_cast<std::ptrdiff_t>(t.planStart.size()));
        const auto order = [](Cell a, Cell b) {
            return std::make_pair(a.row, a.col) < std::make_pair(b.row, b.col);
        };
        std::vector<Cell> wanted = t.planStart;
        std::sort(start.begin(), start.end(), order);
        std::sort(wanted.begin(), wanted.end(), order);
        EXPECT_EQ(start, wanted);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SearchTactic, ::testing::Values(
    // A four of its own with the other side's open three about: the row first.
    Tactic{"TakesTheRowOnTheBoard", {
        "...............",
        "...............",
        "...............",
        "...xxx.........",
        "...............",
        "...............",
        "...............",
        "..Xoooo........",
        "...............",
        "..........x....",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, {{7, 7}}, {{7, 7}}},
    // The same for the player, the four split by its free cell.
    Tactic{"TakesTheRowThroughTheGap", {
        "...............",
        "...............",
        "......o........",
        "......o........",
        "......o........",
        "...............",
        "...............",
        "....xx.xx......",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Player, {{6, 7}}, {{6, 7}}},
    // Both sides have a four: its own row, then the other's blocked with the extra move.
    Tactic{"CrossesOutThenBlocks", {
        "...............",
        "...............",
        "...............",
        "...............",
        "....x..........",
        "....x..........",
        "....x..........",
        "....x..........",
        "....O..........",
        "...............",
        "........oooo#..",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, {{7, 10}}, {{7, 10}, {4, 3}}},
    // The other side's four with one free end: the end is taken.
    Tactic{"BlocksTheOpponentsFour", {
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..........o....",
        "...............",
        "...oxxxx.......",
        "...............",
        "....o..........",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, {{8, 7}}, {{8, 7}}},
    // A four split in the middle of a diagonal: the gap is taken.
    Tactic{"BlocksASplitFour", {
        "...............",
        "...............",
        "..x............",
        "...x...........",
        "...............",
        ".....x.........",
        "......x........",
        "...............",
        "...........o...",
        "...............",
        "........o......",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, {{4, 4}}, {{4, 4}}},
    // Two rows ready: both are crossed out in the same turn, in either order.
    Tactic{"PlaysAChainOfRows", {
        "..........#....",
        "..........o....",
        "..........o....",
        "..........o....",
        "..........o....",
        "...............",
        "...............",
        "...xxx.........",
        "...............",
        ".#oooo.........",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, {{6, 9}, {10, 5}}, {{6, 9}, {10, 5}}},
    // One cell completes two rows at once (and breaks a third four); the
    // third four's cell would complete one row and break both others.
    Tactic{"TakesTwoRowsAtOnce", {
        "...............",
        "...............",
        "......#........",
        "......o........",
        "......o........",
        "......oo.......",
        "......o........",
        ".#oooo.........",
        "....o..........",
        "...#...........",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, {{6, 7}}, {{6, 7}}},
    // The other side's open three, nothing of its own: one of the cells
    // that keep it from an open four.
    Tactic{"MeetsAnOpenThree", {
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "......xxx......",
        "...............",
        "...............",
        "..o............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, {{5, 7}, {9, 7}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// --- What the interface promises ------------------------------------------

// A board from a short random match of free cells taken in turn.
Board playedBoard(std::mt19937& rng, int side, int marks) {
    Board board(BoardSize{side, side});
    Side mover = Side::Player;
    for (int m = 0; m < marks; ++m) {
        // Near the middle, so that runs form.
        const int spread = std::max(3, side / 3);
        Cell cell{side / 2 - spread / 2 + static_cast<int>(rng() % spread),
                  side / 2 - spread / 2 + static_cast<int>(rng() % spread)};
        if (!board.isFree(cell)) {
            continue;
        }
        const Played played = playAndCross(board, cell, mover);
        board = played.board;
        if (played.rows == 0) {
            mover = mover == Side::Player ? Side::Computer : Side::Player;
        }
    }
    return board;
}

TEST(Search, PlaysOnlyFreeCellsAndPlansAWholeTurn) {
    std::mt19937 rng(11);
    for (int round = 0; round < 30; ++round) {
        const int side = 6 + static_cast<int>(rng() % 12);
        Board board = playedBoard(rng, side, side * side / 2);
        const Side mover = round % 2 == 0 ? Side::Player : Side::Computer;
        SearchLimits limits;
        limits.nodes = 3000;
        limits.seed = static_cast<std::uint64_t>(round);
        const Choice choice = choose(board, mover, limits);
        bool anyFree = false;
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                anyFree = anyFree || board.isFree({c, r});
            }
        }
        ASSERT_EQ(choice.best.empty(), !anyFree);
        for (const Cell cell : choice.best) {
            EXPECT_TRUE(board.isFree(cell));
        }
        if (!anyFree) {
            continue;
        }
        ASSERT_FALSE(choice.plan.empty());
        EXPECT_NE(std::find(choice.best.begin(), choice.best.end(), choice.plan.front()),
                  choice.best.end());
        // Every planned cell is free when its turn comes, every one but the
        // last crosses out a row, and the last does not (or fills the board).
        for (std::size_t i = 0; i < choice.plan.size(); ++i) {
            ASSERT_TRUE(board.isFree(choice.plan[i])) << "round " << round << ", step " << i;
            const Played played = playAndCross(board, choice.plan[i], mover);
            board = played.board;
            if (i + 1 < choice.plan.size()) {
                EXPECT_GT(played.rows, 0);
            } else if (played.rows > 0) {
                for (int r = 0; r < side; ++r) {
                    for (int c = 0; c < side; ++c) {
                        EXPECT_FALSE(board.isFree({c, r})) << "the turn ended too early";
                    }
                }
            }
        }
    }
}

TEST(Search, AFullBoardGivesNoMove) {
    Board board(BoardSize{7, 7});
    const std::string texts = "xoXO";
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            // No five of a kind along any line.
            board.setText({c, r}, std::string(1, texts[static_cast<std::size_t>((c + 2 * r) % 4)]));
        }
    }
    board.setText({3, 3}, "zz");
    for (const Side side : {Side::Player, Side::Computer}) {
        const Choice choice = choose(board, side, SearchLimits{});
        EXPECT_TRUE(choice.best.empty());
        EXPECT_TRUE(choice.plan.empty());
    }
    const Reply reply = replyTo(board, {0, 0}, SearchLimits{});
    EXPECT_FALSE(reply.playerMovesAgain);
    EXPECT_TRUE(reply.plan.empty());
}

TEST(Search, AnEmptyBoardGivesItsMiddle) {
    EXPECT_EQ(choose(Board({15, 15}), Side::Computer, SearchLimits{}).best,
              (std::vector<Cell>{{7, 7}}));
    EXPECT_EQ(choose(Board({4, 4}), Side::Player, SearchLimits{}).best,
              (std::vector<Cell>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

TEST(Search, TheSameSeedAndBudgetGiveTheSameChoice) {
    std::mt19937 rng(5);
    for (int round = 0; round < 8; ++round) {
        const int side = 10 + static_cast<int>(rng() % 10);
        const Board board = playedBoard(rng, side, side * 2);
        SearchLimits limits;
        limits.nodes = 6000;
        limits.seed = rng();
        const Choice a = choose(board, Side::Computer, limits);
        const Choice b = choose(board, Side::Computer, limits);
        EXPECT_EQ(a.best, b.best);
        EXPECT_EQ(a.plan, b.plan);
    }
}

TEST(Search, ARaisedStopFlagEndsTheSearchWithNothingToPlay) {
    std::mt19937 rng(3);
    const Board board = playedBoard(rng, 30, 60);
    SearchLimits endless;
    endless.nodes = UINT64_MAX; // only the flag can end it
    std::atomic<bool> stop{true};
    const Choice before = choose(board, Side::Computer, endless, &stop);
    EXPECT_TRUE(before.best.empty());
    EXPECT_TRUE(before.plan.empty());

    // Raised while the search runs: the search ends (else this test would not).
    stop = false;
    Choice during{{{0, 0}}, {{0, 0}}};
    std::thread searching([&] { during = choose(board, Side::Computer, endless, &stop); });
    stop = true;
    searching.join();
    EXPECT_TRUE(during.best.empty());
    EXPECT_TRUE(during.plan.empty());

    Board beforeMove = board;
    const Reply reply = replyTo(beforeMove, {0, 0}, endless, &stop);
    EXPECT_TRUE(reply.plan.empty());
}

double msOf(const timespec& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_nsec) / 1e6;
}

// The CPU time the calling thread has used, in milliseconds.
double ownCpuMs() {
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return msOf(used);
}

// The CPU time a thread has used, in milliseconds.
double cpuMsOf(std::thread& thread) {
    clockid_t clock{};
    if (::pthread_getcpuclockid(thread.native_handle(), &clock) != 0) {
        return 0;
    }
    timespec used{};
    ::clock_gettime(clock, &used);
    return msOf(used);
}

// Raised deep inside a search, long after its first checks: the search ends
// at once with nothing to play. "At once" is measured in the search's own
// work: after the stop its thread does less than a whole search of the
// default budget does (a stop heard deep in the search ends it within a few
// hundred), CPU time against CPU time on the same machine, whatever else
// runs beside. A stop not heard there runs on to the budget, which is finite,
// so that the test fails rather than hangs.
TEST(Search, AStopRaisedDeepInTheSearchEndsIt) {
    std::mt19937 rng(3);
    const Board board = playedBoard(rng, 30, 60);
    SearchLimits reference;
    reference.nodes = SearchLimits::kDefaultNodes;
    const double startMs = ownCpuMs();
    (void)choose(board, Side::Computer, reference);
    const double referenceMs = ownCpuMs() - startMs;

    SearchLimits large;
    large.nodes = 2'000'000;
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    Choice during{{{0, 0}}, {{0, 0}}};
    double usedAtEnd = 0;
    std::thread searching([&] {
        during = choose(board, Side::Computer, large, &stop);
        usedAtEnd = ownCpuMs();
        ended = true;
    });
    // Well into the search: it has worked on its own thread for a quarter
    // of the reference's time.
    double usedAtStop = 0;
    while (!ended && (usedAtStop = cpuMsOf(searching)) < referenceMs / 4) {
        std::this_thread::yield();
    }
    const bool raisedWhileSearching = !ended;
    stop = true;
    searching.join();
    ASSERT_TRUE(raisedWhileSearching) << "the search ended on its own";
    EXPECT_TRUE(during.best.empty());
    EXPECT_TRUE(during.plan.empty());
    EXPECT_LT(usedAtEnd - usedAtStop, referenceMs)
        << "after the stop the search worked on for " << usedAtEnd - usedAtStop
        << " ms, more than a whole search of the default budget (" << referenceMs << " ms)";
}

// The window's way: the reply worked out first, then the game's own turn
// cycle plays the player's cell and takes the computer's cells from the plan.
TEST(Search, TheGamePlaysTheReplyItWasGiven) {
    std::mt19937 rng(9);
    int extra = 0;
    for (int round = 0; round < 20; ++round) {
        const int side = 9 + static_cast<int>(rng() % 8);
        const Board board = playedBoard(rng, side, side * side / 2);
        std::vector<Cell> free;
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                if (board.isFree({c, r})) {
                    free.push_back({c, r});
                }
            }
        }
        if (free.empty()) {
            continue;
        }
        const Cell cell = free[rng() % free.size()];
        SearchLimits limits;
        limits.nodes = 2000;
        const Reply reply = replyTo(board, cell, limits);

        Game game;
        game.loadBoard(board);
        game.setRandom(std::make_unique<SeededRandom>(1));
        std::size_t next = 0;
        bool overrun = false;
        game.setMoveChooser([&](const Board&) -> std::vector<Cell> {
            if (next == reply.plan.size()) {
                overrun = true;
                return {};
            }
            return {reply.plan[next++]};
        });
        std::vector<Cell> taken;
        game.onMove = [&](ChoiceMode, std::optional<Cell> c) {
            if (c) {
                taken.push_back(*c);
            }
        };
        ASSERT_TRUE(game.playerMove(cell));
        EXPECT_FALSE(overrun) << "round " << round << ": the turn went on past the plan";
        EXPECT_EQ(taken, reply.plan) << "round " << round;
        EXPECT_EQ(reply.playerMovesAgain, game.scores().player > 0);
        extra += reply.plan.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(extra, 0) << "no plan with an extra move came up";
}

TEST(Search, TheChoosersCellsAreTheCandidatesAndAnOccupiedOneIsRefused) {
    Game game({9, 9});
    game.setRandom(std::make_unique<SeededRandom>(1));
    game.setMoveChooser([](const Board&) { return std::vector<Cell>{{2, 2}, {4, 4}, {6, 6}}; });
    ASSERT_TRUE(game.playerMove({4, 4}));
    EXPECT_EQ(game.finalCandidates(), (std::vector<Cell>{{2, 2}, {6, 6}}));
    EXPECT_EQ(game.firstPassCandidates(), game.finalCandidates());
    const bool tookOne = game.board().kind({2, 2}) == CellText::LowerO ||
                         game.board().kind({6, 6}) == CellText::LowerO;
    EXPECT_TRUE(tookOne);

    // Nothing free among them: the classic choice plays.
    game.setMoveChooser([](const Board&) { return std::vector<Cell>{{4, 4}}; });
    ASSERT_TRUE(game.playerMove({0, 8}));
    int computerMarks = 0;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            computerMarks += game.board().kind({c, r}) == CellText::LowerO ? 1 : 0;
        }
    }
    EXPECT_EQ(computerMarks, 2);
}

} // namespace
} // namespace kvarnis::testing
