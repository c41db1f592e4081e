// SPDX-License-Identifier: GPL-3.0-or-later
// The replay of a match against what the match showed while it was played:
// every step's board, score and framed cells, reached in any order, with the
// match itself left exactly as it stood.
#include "game/MatchReplay.h"
#include "game/Match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

namespace kvarnis::testing {
namespace {

// What one step showed while the match was played.
struct Seen {
    Board board;
    Scores scores;
    std::vector<Cell> framed;
    std::optional<Cell> cell;
    bool player = false;
    std::size_t turn = 0;
};

// Records each step as it happens: the computer's move is seen when it is
// chosen, with the step before it wholly done (its rows counted and crossed
// out) and its own mark just placed.
class Recorder {
  public:
    explicit Recorder(Match& match) : match_(match) {
        match_.onMove = [this](ChoiceMode, std::optional<Cell> taken) {
            if (!taken) {
                return;
            }
            Board before = match_.game().board();
            before.setKind(*taken, CellText::Empty);
            steps_.back().board = std::move(before);
            steps_.back().scores = match_.game().scores();
            taken_.push_back(*taken);
            steps_.push_back({{}, {}, taken_, taken, false, turn_});
        };
        steps_.push_back({match_.game().board(), match_.game().scores(),
                          match_.view().computerCells, std::nullopt, false, 0});
    }

    bool play(Cell cell) {
        taken_.clear();
        steps_.push_back({{}, {}, match_.view().computerCells, cell, true, turn_});
        if (!match_.play(cell)) {
            steps_.pop_back();
            return false;
        }
        steps_.back().board = match_.game().board();
        steps_.back().scores = match_.game().scores();
        ++turn_;
        return true;
    }

    [[nodiscard]] const std::vector<Seen>& steps() const { return steps_; }

  private:
    Match& match_;
    std::vector<Seen> steps_;
    std::vector<Cell> taken_;
    std::size_t turn_ = 0;
};

// The whole match as it stands, to see that a replay leaves it alone.
struct Whole {
    MatchState state;
    MatchView view;
    std::vector<TurnMoves> history;
    std::size_t played = 0;
    friend bool operator==(const Whole&, const Whole&) = default;
};

Whole whole(const Match& match) {
    return {match.game().state(), match.view(), match.history(), match.historyPlayed()};
}

bool isCapital(const Board& board, Cell cell, bool player) {
    return board.kind(cell) == (player ? CellText::UpperX : CellText::UpperO);
}

// A row as the step reports it: a straight line of five or more of the
// side's capitals on the step's board, not all of them capitals before it.
void expectRow(const ReplayRow& row, const Board& before, const Board& after,
               const std::string& where) {
    const int dc = (row.last.col > row.first.col) - (row.last.col < row.first.col);
    const int dr = (row.last.row > row.first.row) - (row.last.row < row.first.row);
    const int length =
        std::max(std::abs(row.last.col - row.first.col), std::abs(row.last.row - row.first.row)) +
        1;
    ASSERT_GE(length, 5) << where;
    ASSERT_EQ(row.last,
              (Cell{row.first.col + (length - 1) * dc, row.first.row + (length - 1) * dr}))
        << where << ": not a straight line";
    bool wasCrossed = true;
    for (int i = 0; i < length; ++i) {
        const Cell cell{row.first.col + i * dc, row.first.row + i * dr};
        EXPECT_TRUE(isCapital(after, cell, row.player)) << where;
        wasCrossed = wasCrossed && isCapital(before, cell, row.player);
    }
    EXPECT_FALSE(wasCrossed) << where << ": crossed out before the step";
}

enum class Start { Empty, Chains };

struct ReplayCase {
    int side;
    int level;
    Start start;
};

class Replay : public ::testing::TestWithParam<ReplayCase> {};

std::vector<Cell> freeCells(const Board& board) {
    std::vector<Cell> cells;
    for (int r = 0; r < board.rows(); ++r) {
        for (int c = 0; c < board.cols(); ++c) {
            if (board.isFree({c, r})) {
                cells.push_back({c, r});
            }
        }
    }
    return cells;
}

// Fours of "o" on every third row and of "x" beside them: the computer
// crosses rows out and moves again, and so does the player.
Board chains(int side) {
    Board board({side, side});
    for (int r = 0; r + 1 < side; r += 3) {
        for (int c = 0; c < 4; ++c) {
            board.setKind({c, r}, CellText::LowerO);
            board.setKind({side - 1 - c, r + 1}, CellText::LowerX);
        }
    }
    return board;
}

TEST_P(Replay, EveryStepShowsItsBoardScoreAndFramesAndTheMatchStaysAsItWas) {
    const ReplayCase& c = GetParam();
    std::mt19937 rng(
        static_cast<std::uint32_t>(c.side * 31 + c.level * 7 + (c.start == Start::Chains ? 3 : 0)));
    Match match({c.side, c.side});
    match.setLevel(*Level::at(c.level));
    match.setRandom(std::make_unique<SeededRandom>(rng()));
    if (c.start == Start::Chains) {
        match.load(chains(c.side));
    }
    Recorder recorder(match);
    // The player completes a four of its own now and then, else plays anywhere.
    int turns = 0;
    while (!match.game().boardFull()) {
        std::vector<Cell> cells = freeCells(match.game().board());
        ASSERT_FALSE(cells.empty());
        Cell cell = cells[rng() % cells.size()];
        if (c.start == Start::Chains && turns % 4 == 0) {
            for (int r = 1; r < c.side; r += 3) {
                if (match.game().board().isFree({c.side - 5, r})) {
                    cell = {c.side - 5, r};
                    break;
                }
            }
        }
        ASSERT_TRUE(recorder.play(cell));
        ++turns;
    }
    const std::vector<Seen>& seen = recorder.steps();
    const Whole before = whole(match);

    MatchReplay replay(match);
    ASSERT_EQ(replay.stepCount(), seen.size());
    EXPECT_EQ(replay.at(), replay.lastStep()) << "a replay starts where the match stands";
    EXPECT_EQ(replay.board(), match.game().board());

    bool computerMovedAgain = false;
    bool playerRow = false;
    const auto check = [&](std::size_t s) {
        const std::string where = "step " + std::to_string(s);
        replay.goTo(s);
        ASSERT_EQ(replay.at(), s) << where;
        ASSERT_EQ(replay.board(), seen[s].board) << where;
        EXPECT_EQ(replay.framedCells(), seen[s].framed) << where;
        const ReplayStep step = replay.step(s);
        EXPECT_EQ(step.cell, seen[s].cell) << where;
        EXPECT_EQ(step.scores.player, seen[s].scores.player) << where;
        EXPECT_EQ(step.scores.computer, seen[s].scores.computer) << where;
        if (s == 0) {
            return;
        }
        EXPECT_EQ(step.player, seen[s].player) << where;
        EXPECT_EQ(step.turn, seen[s].turn) << where;
        const int rows = (seen[s].scores.player - seen[s - 1].scores.player) +
                         (seen[s].scores.computer - seen[s - 1].scores.computer);
        ASSERT_EQ(static_cast<int>(step.rows.size()), rows) << where;
        for (const ReplayRow& row : step.rows) {
            expectRow(row, seen[s - 1].board, seen[s].board, where);
            playerRow = playerRow || row.player;
        }
        computerMovedAgain = computerMovedAgain || (!step.player && s + 1 < seen.size() &&
                                                    !seen[s + 1].player && !step.rows.empty());
    };
    // Back from the end one step at a time, then forward, then by jumps.
    for (std::size_t s = seen.size(); s-- > 0;) {
        check(s);
    }
    for (std::size_t s = 0; s < seen.size(); ++s) {
        check(s);
    }
    std::uniform_int_distribution<std::size_t> anyStep(0, seen.size() - 1);
    for (int jump = 0; jump < 40; ++jump) {
        check(anyStep(rng));
    }
    replay.goTo(seen.size() + 10);
    EXPECT_EQ(replay.at(), replay.lastStep()) << "past the end is the end";

    EXPECT_TRUE(computerMovedAgain) << "the fixture must show the computer's extra moves";
    if (c.start == Start::Chains) {
        EXPECT_TRUE(playerRow) << "the fixture must show the player's rows";
    }
    EXPECT_EQ(whole(match), before) << "the replay moved the match";
}

INSTANTIATE_TEST_SUITE_P(Matches, Replay,
                         ::testing::Values(ReplayCase{7, 0, Start::Empty},
                                           ReplayCase{9, 1, Start::Chains},
                                           ReplayCase{10, 2, Start::Chains},
                                           ReplayCase{12, 2, Start::Empty}),
                         [](const auto& info) {
                             return "Side" + std::to_string(info.param.side) + "Level" +
                                    std::to_string(info.param.level) +
                                    (info.param.start == Start::Chains ? "Chains" : "Empty");
                         });

// Undone turns are not replayed: the replay ends where the match stands, and
// a loaded game begins where it was loaded.
TEST(ReplayOfHistory, EndsWhereTheMatchStandsAndBeginsAtTheLoadedBoard) {
    Match match({9, 9});
    match.setRandom(std::make_unique<SeededRandom>(5));
    const Board loaded = chains(9);
    match.load(loaded);
    for (int i = 0; match.historyPlayed() < 4; ++i) {
        match.play({4 + i % 3, 2 + i / 3});
    }
    match.undo();
    const Whole before = whole(match);
    MatchReplay replay(match);
    EXPECT_EQ(replay.board(), match.game().board());
    replay.goTo(0);
    EXPECT_EQ(replay.board(), loaded);
    EXPECT_FALSE(replay.step(0).cell);
    replay.goTo(replay.lastStep());
    EXPECT_EQ(replay.board(), match.game().board());
    EXPECT_EQ(replay.step(replay.lastStep()).scores.computer, match.game().scores().computer);
    EXPECT_EQ(whole(match), before);
}

TEST(ReplayOfHistory, AMatchWithNoTurnsHasOnlyItsStart) {
    Match match({15, 15});
    MatchReplay replay(match);
    EXPECT_EQ(replay.stepCount(), 1U);
    replay.goTo(3);
    EXPECT_EQ(replay.at(), 0U);
    EXPECT_EQ(replay.board(), match.game().board());
}

} // namespace
} // namespace kvarnis::testing
