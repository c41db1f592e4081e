// SPDX-License-Identifier: GPL-3.0-or-later
// The searching engine's model of the board: its crossings are the turn
// cycle's, and what it keeps up to date move by move is what a fresh look at
// the board gives.
#include "Position.h"
#include "game/Game.h"
#include "game/Search.h"
#include "scan/LineScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kvarnis::testing {
namespace {

// A dense board of short runs of both sides, some capitals and foreign texts.
Board randomBoard(std::mt19937& rng, int cols, int rows) {
    Board board(BoardSize{cols, rows});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto k = rng() % 100;
            if (k < 33) {
                board.setKind({c, r}, CellText::LowerX);
            } else if (k < 66) {
                board.setKind({c, r}, CellText::LowerO);
            } else if (k < 71) {
                board.setKind({c, r}, k % 2 == 0 ? CellText::UpperX : CellText::UpperO);
            } else if (k < 73) {
                board.setText({c, r}, "zz");
            }
        }
    }
    return board;
}

// Breaks every completed row, as found by the classic scans, so that the board
// is one the turn cycle can leave.
void breakRows(Board& board) {
    for (bool found = true; found;) {
        found = false;
        for (const auto* rules : {&scan::kPlayerScan, &scan::kComputerScan}) {
            WeightGrid weights(board.size());
            weights.fill(0);
            scan::ScanReport report;
            scan::scanLines(board, *rules, weights, report);
            for (const auto& row : report.completedRows) {
                board.setKind(row.front(), CellText::Empty);
                found = true;
            }
        }
    }
}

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

// A free cell, one that completes a row for the side when there is one among
// a few tried, so that chains of extra moves come up often.
Cell pickCell(std::mt19937& rng, const Board& board, Side side) {
    const auto cells = freeCells(board);
    for (int tries = 0; tries < 12; ++tries) {
        const Cell cell = cells[rng() % cells.size()];
        if (playAndCross(board, cell, side).rows > 0) {
            return cell;
        }
    }
    return cells[rng() % cells.size()];
}

TEST(SearchModel, CrossesOutWhatTheTurnCycleCrossesOut) {
    std::mt19937 rng(20260601);
    int playerRows = 0;
    int computerRows = 0;
    int extraMoves = 0;
    for (int round = 0; round < 150; ++round) {
        const int cols = 6 + static_cast<int>(rng() % 14);
        const int rows = 6 + static_cast<int>(rng() % 14);
        Board board = randomBoard(rng, cols, rows);
        breakRows(board);
        if (freeCells(board).size() < 2) {
            continue;
        }

        // The model's turn, checked against every board the game's computer
        // move finds and the board the turn ends with.
        Game game;
        game.loadBoard(board);
        game.setRandom(std::make_unique<SeededRandom>(1));
        const Cell cell = pickCell(rng, board, Side::Player);
        Played expected = playAndCross(board, cell, Side::Player);
        int expectedPlayer = expected.rows;
        int expectedComputer = 0;
        bool computerMoves = expected.rows == 0;
        int calls = 0;
        game.setMoveChooser([&](const Board& seen) -> std::vector<Cell> {
            ++calls;
            EXPECT_TRUE(computerMoves) << "round " << round << ": the computer moved after a row";
            EXPECT_EQ(seen, expected.board) << "round " << round << ", computer move " << calls;
            if (freeCells(seen).empty()) {
                return {};
            }
            const Cell answer = pickCell(rng, seen, Side::Computer);
            expected = playAndCross(seen, answer, Side::Computer);
            expectedComputer += expected.rows;
            computerMoves = expected.rows > 0;
            extraMoves += expected.rows > 0 ? 1 : 0;
            return {answer};
        });
        ASSERT_TRUE(game.playerMove(cell));
        EXPECT_EQ(game.board(), expected.board) << "round " << round;
        EXPECT_EQ(game.scores().player, expectedPlayer) << "round " << round;
        EXPECT_EQ(game.scores().computer, expectedComputer) << "round " << round;
        EXPECT_EQ(calls > 0, expectedPlayer == 0) << "round " << round;
        playerRows += expectedPlayer;
        computerRows += expectedComputer;
    }
    // The fixture is worth something only if rows and chains came up.
    EXPECT_GT(playerRows, 20);
    EXPECT_GT(computerRows, 20);
    EXPECT_GT(extraMoves, 10);
}

// The computer's turn as the game plays it from a loaded board.
struct GameTurn {
    int playerRows = 0;
    int computerRows = 0;
    int computerMoves = 0;
};

GameTurn playInGame(const Board& board, Cell cell) {
    Game game;
    game.loadBoard(board);
    game.setRandom(std::make_unique<SeededRandom>(1));
    GameTurn turn;
    game.onMove = [&](ChoiceMode, std::optional<Cell> taken) {
        turn.computerMoves += taken ? 1 : 0;
    };
    EXPECT_TRUE(game.playerMove(cell));
    turn.playerRows = game.scores().player;
    turn.computerRows = game.scores().computer;
    return turn;
}

TEST(SearchModel, ReplyCrossesTheRowsALoadedBoardHolds) {
    // Five "o" already complete on a loaded board: crossed out before the
    // computer's answer, which still comes.
    Board board(BoardSize{12, 12});
    for (int c = 0; c < 5; ++c) {
        board.setKind({c, 0}, CellText::LowerO);
    }
    for (int c = 1; c < 5; ++c) {
        board.setKind({c, 5}, CellText::LowerX);
    }
    const Reply answer = replyTo(board, {9, 9}, SearchLimits{});
    ASSERT_FALSE(answer.playerMovesAgain);
    ASSERT_FALSE(answer.plan.empty());
    EXPECT_NE(answer.plan.front().row, 0) << "a crossed-out cell is not free";
    const GameTurn plain = playInGame(board, {9, 9});
    EXPECT_EQ(plain.computerRows, 1);
    EXPECT_GE(plain.computerMoves, 1);

    // The player's fifth "x": no answer.
    EXPECT_TRUE(replyTo(board, {5, 5}, SearchLimits{}).playerMovesAgain);
    EXPECT_TRUE(replyTo(board, {5, 5}, SearchLimits{}).plan.empty());
    EXPECT_EQ(playInGame(board, {5, 5}).computerMoves, 0);

    // Five "x" already complete: the game counts them for the player's move,
    // wherever it is, and the computer does not answer.
    board.setKind({0, 5}, CellText::LowerX);
    EXPECT_TRUE(replyTo(board, {9, 9}, SearchLimits{}).playerMovesAgain);
    const GameTurn loaded = playInGame(board, {9, 9});
    EXPECT_EQ(loaded.playerRows, 1);
    EXPECT_EQ(loaded.computerMoves, 0);
}

// What the search keeps move by move, against the same position built afresh.
void expectSameAsFresh(const search::Position& kept, const Board& start, const char* when) {
    Board board = start;
    kept.writeTo(board);
    const search::Position fresh(board);
    const auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(kept.shapeSum(side), fresh.shapeSum(side)) << when;
        EXPECT_EQ(sorted(kept.fives(side)), sorted(fresh.fives(side))) << when;
        EXPECT_EQ(sorted(kept.wins(side)), sorted(fresh.wins(side))) << when;
        EXPECT_EQ(sorted(kept.fours(side)), sorted(fresh.fours(side))) << when;
        for (int t = search::kThreatFlex3; t <= search::kThreatFive; ++t) {
            EXPECT_EQ(kept.threatCount(side, static_cast<search::Threat>(t)),
                      fresh.threatCount(side, static_cast<search::Threat>(t)))
                << when;
        }
    }
    EXPECT_EQ(sorted(kept.candidates()), sorted(fresh.candidates())) << when;
    EXPECT_EQ(kept.freeCells(), fresh.freeCells()) << when;
    EXPECT_EQ(kept.lowerMarks(), fresh.lowerMarks()) << when;
}

TEST(SearchModel, MovesAndTheirUndoKeepWhatAFreshLookGives) {
    std::mt19937 rng(7);
    for (int round = 0; round < 120; ++round) {
        const int side = 5 + static_cast<int>(rng() % 12);
        Board board = randomBoard(rng, side, side);
        // Thinner than the crossing fixture, so that moves have room.
        for (const Cell cell : freeCells(Board(board.size()))) {
            if (rng() % 3 == 0) {
                board.setKind(cell, CellText::Empty);
            }
        }
        breakRows(board);
        search::Position pos(board);
        const std::uint64_t key = pos.key();
        int made = 0;
        int crossed = 0;
        for (int m = 0; m < 25 && pos.freeCells() > 0; ++m) {
            std::vector<int> cells;
            for (const Cell cell : freeCells(Board(board.size()))) {
                if (pos.at(pos.indexOf(cell)) == search::kEmpty) {
                    cells.push_back(pos.indexOf(cell));
                }
            }
            pos.setToMove(static_cast<int>(rng() % 2));
            crossed += pos.make(cells[rng() % cells.size()]);
            ++made;
            expectSameAsFresh(pos, board, "after a move");
        }
        while (made-- > 0) {
            pos.unmake();
            expectSameAsFresh(pos, board, "after an undo");
        }
        pos.setToMove(0);
        EXPECT_EQ(pos.key(), key);
        if (::testing::Test::HasFailure()) {
            FAIL() << "round " << round << ", " << crossed << " rows crossed";
        }
    }
}

} // namespace
} // namespace kvarnis::testing
