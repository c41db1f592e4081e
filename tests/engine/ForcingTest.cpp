// SPDX-License-Identifier: GPL-3.0-or-later
// Proofs of rows by forcing moves: chains of fours, a four with an open three,
// the order in which rows are crossed out, a four that must be blocked, and
// the same proofs whether the model crops the board or holds all of it.
#include "Forcing.h"
#include "BoardFixture.h"
#include "Position.h"
#include "Searcher.h"
#include "game/Search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace kvarnis::testing {
namespace {

using search::ForcingSearch;
using search::Position;
using search::Proof;

constexpr std::uint64_t kProofNodes = 200000;

int sideOf(Side side) {
    return side == Side::Player ? 0 : 1;
}

Side otherSide(Side side) {
    return side == Side::Player ? Side::Computer : Side::Player;
}

struct Proved {
    int rows = 0;
    std::optional<Cell> move;
};

Proved proofFor(const Board& board, Side side,
                Position::Extent extent = Position::Extent::AroundMarks) {
    Position pos(board, std::nullopt, extent);
    pos.setToMove(sideOf(side));
    ForcingSearch forcing(pos);
    const Proof proof = forcing.prove(kProofNodes);
    Proved proved{proof.rows, std::nullopt};
    if (proof.move >= 0) {
        proved.move = pos.cellOf(proof.move);
    }
    return proved;
}

// A cell where the side completes a row, in row order; none when there is none.
std::optional<Cell> rowCell(const Board& board, Side side) {
    for (int r = 0; r < board.rows(); ++r) {
        for (int c = 0; c < board.cols(); ++c) {
            if (board.isFree({c, r}) && playAndCross(board, {c, r}, side).rows > 0) {
                return Cell{c, r};
            }
        }
    }
    return std::nullopt;
}

// Whether the side's mark on the cell leaves it a cell that completes a row.
bool makesAFour(const Board& board, Cell cell, Side side) {
    const Played played = playAndCross(board, cell, side);
    return played.rows > 0 || rowCell(played.board, side).has_value();
}

// The attacker plays its level's whole turns; the defender blocks a row the
// attacker could complete next, else plays far away in the corner. Returns
// the attacker's rows after `turns` turns.
int rowsAgainstABlocker(Board board, Side attacker, int turns) {
    const Side defender = otherSide(attacker);
    int rows = 0;
    for (int turn = 0; turn < turns; ++turn) {
        const Choice choice = choose(board, attacker, SearchLimits{});
        for (const Cell cell : choice.plan) {
            const Played played = playAndCross(board, cell, attacker);
            rows += played.rows;
            board = played.board;
        }
        Cell answer{board.cols() - 1, board.rows() - 1};
        for (int k = 0; !board.isFree(answer); ++k) {
            answer = {board.cols() - 1 - k % 3, board.rows() - 1 - k / 3};
        }
        if (const auto block = rowCell(board, attacker)) {
            answer = *block;
        }
        board = playAndCross(board, answer, defender).board;
    }
    return rows;
}

// --- The table ---------------------------------------------------------------

struct Forcing {
    const char* name;
    std::vector<std::string> rows; // '.' free, 'x', 'o'
    Side attacker;
    int fours;      // the attacker's moves its shortest line needs
    int won;        // the rows that line wins for certain
    Cell stopper;   // a defender's mark here
    int wonStopped; // leaves this many
};

class ForcingTable : public ::testing::TestWithParam<Forcing> {};

// The proof search finds the rows, and its first move forces.
TEST_P(ForcingTable, IsProved) {
    const Forcing& f = GetParam();
    const Board board = boardFromRows(f.rows);
    const Proved proved = proofFor(board, f.attacker);
    EXPECT_EQ(proved.rows, f.won);
    ASSERT_TRUE(proved.move.has_value());
    EXPECT_TRUE(makesAFour(board, *proved.move, f.attacker))
        << "(" << proved.move->col << ", " << proved.move->row << ") forces nothing";
}

// One defender's mark in the right place takes the proof away: it comes from
// the line, not from the attacker's marks alone.
TEST_P(ForcingTable, FallsWithItsKeyCell) {
    const Forcing& f = GetParam();
    Board board = boardFromRows(f.rows);
    ASSERT_TRUE(board.isFree(f.stopper));
    board.setKind(f.stopper, f.attacker == Side::Computer ? CellText::LowerX : CellText::LowerO);
    EXPECT_EQ(proofFor(board, f.attacker).rows, f.wonStopped);
}

// "Мастер" plays it out against a defender who blocks every row in reach.
TEST_P(ForcingTable, TheSearchingLevelWinsTheRows) {
    const Forcing& f = GetParam();
    const Board board = boardFromRows(f.rows);
    EXPECT_GE(rowsAgainstABlocker(board, f.attacker, f.fours + 1), f.won);
}

// clang-format off
const std::vector<Forcing> kForcings{
    // Fours down column 10, each with a four along its row (blocked on
    // alternate sides, so that the blocks make no line): the last one makes
    // two fours at once. Without (10, 7) the column never completes. Foreign
    // texts ('#') wall off every other line, so that the chain is the only one.
    Forcing{"ChainOfTwoFours", {
        "...............",
        "...............",
        ".....##########",
        ".....#####o.###",
        ".....####.o####",
        ".....##ooo..###",
        ".....####..ooo#",
        ".....#####.####",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, 2, 1, {10, 7}, 0},
    Forcing{"ChainOfThreeFours", {
        "...............",
        "...............",
        ".....##########",
        ".....#####o.###",
        ".....####..ooo#",
        ".....##ooo..###",
        ".....####..ooo#",
        ".....#####.####",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, 3, 1, {10, 7}, 0},
    Forcing{"ChainOfFourFours", {
        "...............",
        "...............",
        ".....##########",
        ".....##ooo..###",
        ".....####..ooo#",
        ".....##ooo..###",
        ".....####..ooo#",
        ".....#####.####",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, 4, 1, {10, 7}, 0},
    // The first four, down column 7 at (7, 3), makes the three of row 3
    // that the column-10 chain needs.
    Forcing{"ChainOfFiveFours", {
        "...............",
        "...............",
        ".....##########",
        ".....##.oo..###",
        ".....##o#..ooo#",
        ".....##ooo..###",
        ".....##o#..ooo#",
        ".....##.##.####",
        ".......#.......",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, 5, 1, {10, 7}, 0},
    // The player's side: (7, 7) makes a four along row 7 and an open three
    // down column 7; once the four is blocked the three becomes a four with
    // two ends. With column 7 closed below, the three is no threat.
    Forcing{"FourThree", {
        "...............",
        "...............",
        "...............",
        "..#########....",
        "..#########....",
        "..#####.###....",
        "..#####.###....",
        "..#oxxx..##....",
        "..#####x###....",
        "..#####x###....",
        "..#####.###....",
        "..#####.###....",
        "..#########....",
        "...............",
        "..............."}, Side::Player, 3, 1, {7, 10}, 0},
    // Three rows ready: row 7 (at (7, 7)), column 5 (at (5, 8)) and the
    // diagonal (at (4, 6), a run of six through (3, 7)). The column shares a
    // mark with each of the others and the diagonal one with row 7: only
    // row 7 first leaves a second row, the diagonal's. Walls keep the marks
    // left behind from making anything new.
    Forcing{"TheBetterRowFirst", {
        ".#########.....",
        ".########x.....",
        ".#######o#.....",
        ".####x#o##.....",
        ".####oo###.....",
        ".####o####.....",
        ".###.o####.....",
        ".#xoooo.##.....",
        ".####.####.....",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "..............."}, Side::Computer, 0, 2, {7, 7}, 1}};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ForcingTable, ::testing::ValuesIn(kForcings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Forcing, TheBetterRowIsCrossedOutFirst) {
    const Board board = boardFromRows(kForcings.back().rows);
    const Proved proved = proofFor(board, Side::Computer);
    ASSERT_TRUE(proved.move.has_value());
    EXPECT_EQ(*proved.move, (Cell{7, 7}));
    const Choice choice = choose(board, Side::Computer, SearchLimits{});
    EXPECT_EQ(choice.best, (std::vector<Cell>{{7, 7}}));
    ASSERT_GE(choice.plan.size(), 2U);
    EXPECT_EQ(choice.plan[0], (Cell{7, 7}));
    EXPECT_EQ(choice.plan[1], (Cell{4, 6}));
}

// The player's four along row 7 completes at (7, 7); the computer's own four
// (at (8, 10), completing at (9, 10)) would cost it a row: the player crosses
// out, moves again and blocks.
TEST(Forcing, ASingleFourIsBlockedNotAnsweredWithAFour) {
    const Board board =
        boardFromRows({"...............", "...............", "...............", "...............",
                       "...............", "...............", "...............", "..oxxxx........",
                       "...............", "...............", "....xooo.......", "...............",
                       "...............", "...............", "..............."});
    EXPECT_EQ(proofFor(board, Side::Computer).rows, 0);
    const Choice choice = choose(board, Side::Computer, SearchLimits{});
    EXPECT_EQ(choice.best, (std::vector<Cell>{{7, 7}}));
    // Were it the player's move, the row would be its.
    EXPECT_EQ(proofFor(board, Side::Player).rows, 1);
}

// --- The cropped model against the whole board ---------------------------

// The table's positions copied onto a large board with their forcing cells
// at the outer edge of the marks, so that the lines run out towards where
// the model crops the board (or towards the board's own edge).
Board placed(const std::vector<std::string>& rows, int side, Cell at, bool mirror) {
    Board board(BoardSize{side, side});
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (ch != '.') {
                const int col = mirror ? at.col - c : at.col + c;
                board.setText({col, at.row + r}, std::string(1, ch));
            }
        }
    }
    return board;
}

void expectSameProofs(const Board& board, const std::string& where) {
    Position cropped(board);
    Position whole(board, std::nullopt, Position::Extent::WholeBoard);
    const auto cells = [](const Position& pos, const std::vector<int>& indices) {
        std::vector<std::pair<int, int>> out;
        for (const int index : indices) {
            const Cell cell = pos.cellOf(index);
            out.emplace_back(cell.row, cell.col);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(cells(cropped, cropped.fives(side)), cells(whole, whole.fives(side))) << where;
        EXPECT_EQ(cells(cropped, cropped.fours(side)), cells(whole, whole.fours(side))) << where;
        EXPECT_EQ(cells(cropped, cropped.wins(side)), cells(whole, whole.wins(side))) << where;
        cropped.setToMove(side);
        whole.setToMove(side);
        const Proof a = ForcingSearch(cropped).prove(kProofNodes);
        const Proof b = ForcingSearch(whole).prove(kProofNodes);
        EXPECT_EQ(a.rows, b.rows) << where << ", side " << side;
        if (a.rows > 0 && b.rows > 0) {
            EXPECT_EQ(cropped.cellOf(a.move), whole.cellOf(b.move)) << where << ", side " << side;
        }
    }
}

// Each position near a corner of the board (the crop meets the board's edge),
// in its middle and near an edge, facing either way; on a 1000 x 1000 board a
// few marks far off widen the modelled part without touching the lines.
TEST(Forcing, TheCroppedModelProvesWhatTheWholeBoardProves) {
    int proved = 0;
    for (const int side : {100, 1000}) {
        for (const Forcing& f : kForcings) {
            for (const bool mirror : {false, true}) {
                for (const Cell at : {Cell{mirror ? 14 : 0, 0}, Cell{side / 2, side / 2},
                                      Cell{mirror ? side - 1 : side - 15, side / 3}}) {
                    Board board = placed(f.rows, side, at, mirror);
                    std::string where = std::string(f.name) + " on " + std::to_string(side) +
                                        " at (" + std::to_string(at.col) + ", " +
                                        std::to_string(at.row) + ")" + (mirror ? " mirrored" : "");
                    if (side == 1000) {
                        board.setKind({at.col, std::min(side - 1, at.row + 80)}, CellText::LowerX);
                        board.setKind({at.col, std::max(0, at.row - 80)}, CellText::LowerO);
                        where += " with marks far off";
                    }
                    expectSameProofs(board, where);
                    proved += proofFor(board, f.attacker).rows > 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(proved, 0) << "no proof came up, so nothing was compared";
}

// A short random match's marks in a 9 x 9 window from `at`, then a few marks
// far off: lower-case ones that widen the modelled part, capitals and
// foreign texts just beyond where it is cut off.
Board clusterBoard(std::mt19937& rng, int side, Cell at) {
    Board board(BoardSize{side, side});
    Side mover = Side::Player;
    for (int m = 0; m < 24; ++m) {
        const Cell cell{at.col + static_cast<int>(rng() % 9), at.row + static_cast<int>(rng() % 9)};
        if (!board.size().contains(cell) || !board.isFree(cell)) {
            continue;
        }
        const Played played = playAndCross(board, cell, mover);
        board = played.board;
        if (played.rows == 0) {
            mover = otherSide(mover);
        }
    }
    const auto put = [&](Cell cell, CellText kind) {
        if (board.size().contains(cell) && board.isFree(cell)) {
            board.setKind(cell, kind);
        }
    };
    put({at.col + 4, at.row - 40}, CellText::LowerX);
    put({at.col - 40, at.row + 4}, CellText::LowerO);
    const int beyond = 8 + Position::kMargin + 1;
    put({at.col + beyond, at.row + 4}, CellText::UpperO);
    put({at.col + 4, at.row + beyond}, CellText::UpperX);
    if (board.size().contains({at.col + beyond, at.row + beyond})) {
        board.setText({at.col + beyond, at.row + beyond}, "zz");
    }
    return board;
}

// The main search on the cropped model chooses what it chooses on the whole
// board, near the board's corners and edges and in its middle.
TEST(Forcing, TheCroppedModelSearchesAsTheWholeBoard) {
    std::mt19937 rng(2026);
    for (const int side : {100, 1000}) {
        for (const Cell at :
             {Cell{0, 0}, Cell{side - 9, 3}, Cell{side / 2, side / 2}, Cell{2, side - 9}}) {
            const Board board = clusterBoard(rng, side, at);
            for (const int mover : {0, 1}) {
                Position cropped(board);
                Position whole(board, std::nullopt, Position::Extent::WholeBoard);
                cropped.setToMove(mover);
                whole.setToMove(mover);
                search::Searcher a(cropped, 3000, nullptr);
                search::Searcher b(whole, 3000, nullptr);
                std::vector<Cell> fromCropped;
                for (const int index : a.bestMoves()) {
                    fromCropped.push_back(cropped.cellOf(index));
                }
                std::vector<Cell> fromWhole;
                for (const int index : b.bestMoves()) {
                    fromWhole.push_back(whole.cellOf(index));
                }
                EXPECT_FALSE(fromWhole.empty());
                EXPECT_EQ(fromCropped, fromWhole)
                    << side << " x " << side << " at (" << at.col << ", " << at.row << "), side "
                    << mover << " to move";
                EXPECT_EQ(a.depthReached(), b.depthReached());
            }
        }
    }
}

} // namespace
} // namespace kvarnis::testing
