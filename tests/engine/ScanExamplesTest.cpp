// SPDX-License-Identifier: GPL-3.0-or-later
// The worked examples of the line scans, each run with only the passes it names.
#include "BoardFixture.h"
#include "scan/LineScan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kvarnis::testing {
namespace {

using scan::Direction;

// Sets up a board from a few marks, scans it for one side and compares the weights, flags and
// completed rows with numbers written out in two tables. Each table entry is a ScanCase;
// directionsOf turns its Passes into directions, whose bits form the mask given to scanDirections,
// and both tables share one test body. No match is involved, so the weights are those of the scan
// before anything zeroes them on occupied cells: ThreeBlockedOnOneEnd expects 10 on the very cell
// that holds the blocking o.
enum class Side { Player, Computer };
// The first two values run a pair of directions together. The single diagonals leave out what the
// crossing diagonal would add: PairEndingAtTheSideEdge can demand that (2, 4) is the only cell
// with a weight, whereas with both diagonals the marks would also weigh on their other neighbours.
enum class Passes { RowsColumns, Diagonals, DownLeft, DownRight };

// The expected counterparts of the report's playerThree, playerFour and computerFour, in that
// order. A three of the computer has no field here; ComputerThreeRaisesNothing expects all of
// these to stay false.
struct Flags {
    bool line3a = false;
    bool line4a = false;
    bool line4b = false;
};

// The tables fill this by position, so adding or moving a field means going through every entry.
struct ScanCase {
    const char* name;
    Side side;
    Passes passes;
    int boardSide;
    std::vector<Mark> marks;
    // Cells given as column and row, with the exact weight after all the chosen directions have
    // run. With onlyThese false, cells left out of this list are not checked at all.
    std::vector<std::pair<Cell, int>> weights;
    bool onlyThese; // every other weight must be 0
    Flags flags;
    // Order counts twice: the rows must come in the order the scan reports them, and the cells of
    // each row in the order the scan lists them.
    std::vector<std::vector<Cell>> completedRows;
};

std::vector<Direction> directionsOf(Passes passes) {
    switch (passes) {
    case Passes::RowsColumns:
        return {Direction::Rows, Direction::Columns};
    case Passes::Diagonals:
        return {Direction::DownLeft, Direction::DownRight};
    case Passes::DownLeft:
        return {Direction::DownLeft};
    case Passes::DownRight:
        return {Direction::DownRight};
    }
    // Reached only by a value outside the four enumerators; the empty list then leaves the mask at
    // 0.
    return {};
}

// GoogleTest uses this to print a failing case by name instead of dumping its bytes. It is found
// through the namespace of ScanCase, so the two must stay together.
std::ostream& operator<<(std::ostream& out, const ScanCase& c) {
    return out << c.name;
}

class ScanExample : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanExample, WeightsFlagsAndCompletedRows) {
    const ScanCase& c = GetParam();
    const Board board = boardWith(c.boardSide, c.marks);
    const auto& side = c.side == Side::Player ? scan::kPlayerScan : scan::kComputerScan;
    WeightGrid weights(board.size());
    // All chosen directions write into this one grid, and untouched cells are later compared with
    // 0, so it has to start from zero.
    weights.fill(0);
    scan::ScanReport report;
    // A mask carries no order. The order in which completed rows are reported is therefore up to
    // scanDirections and not to the list from directionsOf: TwoCrossingFives expects the down-left
    // row before the down-right one.
    scan::DirectionMask mask = 0;
    for (const Direction direction : directionsOf(c.passes)) {
        mask |= scan::directionBit(direction);
    }
    scan::scanDirections(board, side, weights, report, mask);

    std::map<std::pair<int, int>, int> expected;
    for (const auto& [cell, weight] : c.weights) {
        expected[{cell.col, cell.row}] = weight;
        // EXPECT rather than ASSERT, so that one run shows every weight that is off.
        EXPECT_EQ(weights.value(cell), weight) << "at (" << cell.col << ", " << cell.row << ")";
    }
    // An empty weight list together with onlyThese asks for a grid of nothing but zeros, as in
    // EmptyBoard, where all 225 cells are compared.
    if (c.onlyThese) {
        for (int r = 0; r < board.rows(); ++r) {
            for (int col = 0; col < board.cols(); ++col) {
                if (!expected.contains({col, r})) {
                    EXPECT_EQ(weights.value({col, r}), 0) << "at (" << col << ", " << r << ")";
                }
            }
        }
    }
    // The flags are checked in every case, whatever onlyThese says, so an entry with kNone also
    // states that the scan raises none of the three.
    EXPECT_EQ(report.playerThree, c.flags.line3a);
    EXPECT_EQ(report.playerFour, c.flags.line4a);
    EXPECT_EQ(report.computerFour, c.flags.line4b);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
    // length.
    ASSERT_EQ(report.completedRows.size(), c.completedRows.size());
    for (std::size_t i = 0; i < c.completedRows.size(); ++i) {
        // Compares whole vectors, so the direction of listing matters. The player's columns and
        // diagonals are expected from the bottom upwards, the computer's from the top downwards,
        // and the rows of both from left to right.
        EXPECT_EQ(report.completedRows[i], c.completedRows[i]) << "completed row " << i;
    }
}

// Builds an expected row from column and row pairs and keeps their order, so {{3, 7}, {4, 7}}
// means columns 3 and 4 of row 7.
std::vector<Cell> cells(std::initializer_list<std::pair<int, int>> list) {
    std::vector<Cell> out;
    for (const auto& [c, r] : list) {
        out.push_back({c, r});
    }
    return out;
}

// The digits and letters follow the fields of Flags: k3a4a raises line3a and line4a, which is what
// an open three of the player in a row gives.
constexpr Flags kNone{};
constexpr Flags k3a{true, false, false};
constexpr Flags k3a4a{true, true, false};
constexpr Flags k4a{false, true, false};
constexpr Flags k4b{false, false, true};

const auto P = Side::Player;
const auto C = Side::Computer;
// Rows and columns run together, so the marks of a row also weigh as lone marks in their columns:
// OpenPair expects 5 at each end of the pair and 2 above and below both marks. Joining across a
// gap adds more: with x at columns 5, 6 and 8, column 7 expects 10, which is 5 for the pair, 2 for
// the single mark and 3 on top.
const auto RC = Passes::RowsColumns;
const auto DG = Passes::Diagonals;

// clang-format off
INSTANTIATE_TEST_SUITE_P(RowsAndColumns, ScanExample, ::testing::Values(
    ScanCase{"LoneMark", P, RC, 15, {{{7, 7}, 'x'}},
             {{{6, 7}, 2}, {{8, 7}, 2}, {{7, 6}, 2}, {{7, 8}, 2}}, true, kNone, {}},
    ScanCase{"OpenPair", P, RC, 15, run('x', {6, 7}, 1, 0, 2),
             {{{5, 7}, 5}, {{8, 7}, 5}, {{6, 6}, 2}, {{6, 8}, 2}, {{7, 6}, 2}, {{7, 8}, 2}},
             true, kNone, {}},
    ScanCase{"FourInTheCorner", P, RC, 15, run('x', {0, 0}, 1, 0, 4),
             {{{4, 0}, 19}, {{0, 1}, 2}, {{1, 1}, 2}, {{2, 1}, 2}, {{3, 1}, 2}}, true, k4a, {}},
    ScanCase{"OpenThree", P, RC, 15, run('x', {5, 7}, 1, 0, 3),
             {{{4, 7}, 13}, {{8, 7}, 13}, {{5, 6}, 2}, {{5, 8}, 2}, {{6, 6}, 2}, {{6, 8}, 2},
              {{7, 6}, 2}, {{7, 8}, 2}}, true, k3a4a, {}},
    ScanCase{"ThreeBlockedOnOneEnd", P, RC, 15, run('x', {5, 7}, 1, 0, 3) + std::vector<Mark>{{{4, 7}, 'o'}},
             {{{4, 7}, 10}, {{8, 7}, 10}, {{5, 6}, 2}, {{5, 8}, 2}, {{6, 6}, 2}, {{6, 8}, 2},
              {{7, 6}, 2}, {{7, 8}, 2}}, true, k3a, {}},
    ScanCase{"PairNearTheStart", P, RC, 15, run('x', {1, 0}, 1, 0, 2),
             {{{0, 0}, 3}, {{3, 0}, 5}, {{1, 1}, 2}, {{2, 1}, 2}}, true, kNone, {}},
    ScanCase{"PairNearTheEndReachesOneFurther", P, RC, 15, run('x', {11, 0}, 1, 0, 2),
             {{{13, 0}, 3}, {{10, 0}, 5}, {{11, 1}, 2}, {{12, 1}, 2}}, true, kNone, {}},
    ScanCase{"PairJustClearOfTheEnd", P, RC, 15, run('x', {10, 0}, 1, 0, 2),
             {{{9, 0}, 5}, {{12, 0}, 5}}, false, kNone, {}},
    ScanCase{"PairJoinedAcrossAGap", P, RC, 15,
             run('x', {5, 7}, 1, 0, 2) + std::vector<Mark>{{{8, 7}, 'x'}},
             {{{7, 7}, 10}, {{4, 7}, 5}, {{9, 7}, 2}, {{5, 6}, 2}, {{5, 8}, 2}, {{6, 6}, 2},
              {{6, 8}, 2}, {{8, 6}, 2}, {{8, 8}, 2}}, true, kNone, {}},
    ScanCase{"ComputerThreeJoinsThePlayersMark", C, RC, 15,
             run('o', {5, 7}, 1, 0, 3) + std::vector<Mark>{{{9, 7}, 'x'}},
             {{{8, 7}, 14}, {{4, 7}, 10}, {{5, 6}, 2}, {{5, 8}, 2}, {{6, 6}, 2}, {{6, 8}, 2},
              {{7, 6}, 2}, {{7, 8}, 2}}, true, kNone, {}},
    ScanCase{"ComputerThreeBesideItsOwnMark", C, RC, 15,
             run('o', {5, 7}, 1, 0, 3) + std::vector<Mark>{{{9, 7}, 'o'}},
             {{{8, 7}, 12}, {{4, 7}, 10}, {{10, 7}, 2}, {{9, 6}, 2}, {{9, 8}, 2}, {{5, 6}, 2},
              {{5, 8}, 2}, {{6, 6}, 2}, {{6, 8}, 2}, {{7, 6}, 2}, {{7, 8}, 2}}, true, kNone, {}},
    ScanCase{"ColumnThreeJoinedOverAnO", P, RC, 15,
             std::vector<Mark>{{{3, 2}, 'x'}, {{3, 3}, 'o'}} + run('x', {3, 4}, 0, 1, 3),
             {}, false, k3a4a, {}},
    ScanCase{"RowThreeJoinedOverAnO", P, RC, 15,
             std::vector<Mark>{{{2, 3}, 'x'}, {{3, 3}, 'o'}} + run('x', {4, 3}, 1, 0, 3),
             {}, false, k3a, {}},
    ScanCase{"FiveInARow", P, RC, 15, run('x', {3, 7}, 1, 0, 5),
             {{{2, 7}, 5}, {{8, 7}, 5}}, false, kNone,
             {cells({{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}})}},
    ScanCase{"SixInARowCountOnce", P, RC, 15, run('x', {3, 7}, 1, 0, 6),
             {{{2, 7}, 6}, {{9, 7}, 6}}, false, kNone,
             {cells({{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}})}},
    ScanCase{"RowAndColumnShareACell", P, RC, 15,
             run('x', {3, 7}, 1, 0, 5) + std::vector<Mark>{{{5, 5}, 'x'}, {{5, 6}, 'x'}, {{5, 8}, 'x'}, {{5, 9}, 'x'}},
             {}, false, kNone,
             {cells({{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}),
              cells({{5, 9}, {5, 8}, {5, 7}, {5, 6}, {5, 5}})}},
    ScanCase{"PlayersColumnOnTheBottomEdgeListsUpwards", P, RC, 15, run('x', {3, 10}, 0, 1, 5),
             {{{3, 9}, 5}}, false, kNone,
             {cells({{3, 14}, {3, 13}, {3, 12}, {3, 11}, {3, 10}})}},
    ScanCase{"ComputersRowOnTheRightEdge", C, RC, 15, run('o', {10, 0}, 1, 0, 5),
             {{{9, 0}, 5}}, false, kNone,
             {cells({{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}})}},
    ScanCase{"ComputersColumnListsDownwards", C, RC, 15, run('o', {3, 10}, 0, 1, 5),
             {}, false, kNone,
             {cells({{3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}})}},
    ScanCase{"ThreeOnTheBottomEdgeHasNoOpenEnds", P, RC, 15, run('x', {3, 12}, 0, 1, 3),
             {{{3, 11}, 10}}, false, k3a, {}},
    ScanCase{"ComputerFourBlockedByThePlayer", C, RC, 15,
             run('o', {5, 5}, 1, 0, 4) + std::vector<Mark>{{{4, 5}, 'x'}},
             {{{4, 5}, 19}, {{9, 5}, 19}}, false, k4b, {}},
    ScanCase{"EmptyBoard", P, RC, 15, {}, {}, true, kNone, {}}
), [](const auto& info) { return std::string(info.param.name); });

// Diagonals have numbers of their own and must not be copied from the table above: an open three
// expects 10 at each end and only line3a, against 13 and two flags in a row. The bonus for a join
// depends on direction and side. A four gives 19 and a lone mark 2, so the gap between them
// expects 38 (17 more) when the lone mark comes before the four on a down-right line, 27 (6 more)
// when it comes after, and 36 (15 more) on either side of a down-left line.
INSTANTIATE_TEST_SUITE_P(Diagonals, ScanExample, ::testing::Values(
    ScanCase{"LoneMark", P, DG, 15, {{{7, 7}, 'x'}},
             {{{8, 6}, 2}, {{6, 8}, 2}, {{6, 6}, 2}, {{8, 8}, 2}}, true, kNone, {}},
    ScanCase{"DownLeftPair", P, DG, 15, {{{7, 7}, 'x'}, {{6, 8}, 'x'}},
             {{{8, 6}, 5}, {{5, 9}, 5}, {{6, 6}, 2}, {{8, 8}, 2}, {{5, 7}, 2}, {{7, 9}, 2}},
             true, kNone, {}},
    ScanCase{"FourHasNoOpenEndsBonus", P, DG, 15, run('x', {4, 4}, 1, 1, 4),
             {{{3, 3}, 19}, {{8, 8}, 19}, {{5, 3}, 2}, {{3, 5}, 2}, {{6, 4}, 2}, {{4, 6}, 2},
              {{7, 5}, 2}, {{5, 7}, 2}, {{8, 6}, 2}, {{6, 8}, 2}}, true, k4a, {}},
    ScanCase{"ComputerFour", C, DG, 15, run('o', {4, 4}, 1, 1, 4),
             {{{3, 3}, 19}, {{8, 8}, 19}}, false, k4b, {}},
    ScanCase{"OpenThreeRaisesOnly3a", P, DG, 15, run('x', {5, 5}, 1, 1, 3),
             {{{4, 4}, 10}, {{8, 8}, 10}}, false, k3a, {}},
    ScanCase{"ComputerThreeRaisesNothing", C, DG, 15, run('o', {5, 5}, 1, 1, 3),
             {{{4, 4}, 10}, {{8, 8}, 10}}, false, kNone, {}},
    ScanCase{"FiveDownRight", P, DG, 15, run('x', {3, 3}, 1, 1, 5),
             {{{2, 2}, 5}, {{8, 8}, 5}}, false, kNone,
             {cells({{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}})}},
    ScanCase{"SixDownRight", P, DG, 15, run('x', {3, 3}, 1, 1, 6),
             {{{2, 2}, 6}, {{9, 9}, 6}}, false, kNone,
             {cells({{8, 8}, {7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}})}},
    ScanCase{"ComputerFiveDownLeftListsDownwards", C, DG, 15, run('o', {8, 3}, -1, 1, 5),
             {{{9, 2}, 5}, {{3, 8}, 5}}, false, kNone,
             {cells({{8, 3}, {7, 4}, {6, 5}, {5, 6}, {4, 7}})}},
    ScanCase{"PlayerFiveDownLeftListsUpwards", P, DG, 15, run('x', {8, 3}, -1, 1, 5),
             {}, false, kNone, {cells({{4, 7}, {5, 6}, {6, 5}, {7, 4}, {8, 3}})}},
    ScanCase{"FiveEndingAtTheLeftEdge", P, DG, 15, run('x', {4, 3}, -1, 1, 5),
             {{{5, 2}, 5}}, false, kNone, {cells({{0, 7}, {1, 6}, {2, 5}, {3, 4}, {4, 3}})}},
    ScanCase{"FiveEndingAtTheRightEdge", P, DG, 15, run('x', {10, 3}, 1, 1, 5),
             {{{9, 2}, 5}}, false, kNone,
             {cells({{14, 7}, {13, 6}, {12, 5}, {11, 4}, {10, 3}})}},
    ScanCase{"FiveEndingAtTheBottomEdge", P, DG, 15, run('x', {3, 10}, 1, 1, 5),
             {{{2, 9}, 5}}, false, kNone,
             {cells({{7, 14}, {6, 13}, {5, 12}, {4, 11}, {3, 10}})}},
    ScanCase{"PairEndingAtTheSideEdge", P, Passes::DownLeft, 15, {{{1, 5}, 'x'}, {{0, 6}, 'x'}},
             {{{2, 4}, 5}}, true, kNone, {}},
    ScanCase{"ThreeEndingAtTheSideEdge", P, Passes::DownLeft, 15, run('x', {2, 5}, -1, 1, 3),
             {{{3, 4}, 10}}, true, k3a, {}},
    ScanCase{"ThreeEndingAtTheSideEdgeBlocked", P, Passes::DownLeft, 15,
             run('x', {2, 5}, -1, 1, 3) + std::vector<Mark>{{{3, 4}, 'o'}},
             {{{3, 4}, 10}}, true, kNone, {}},
    ScanCase{"EdgeBeforeAboveAnInnerColumn", P, Passes::DownLeft, 15, {{{10, 1}, 'x'}, {{9, 2}, 'x'}},
             {{{11, 0}, 3}, {{8, 3}, 5}}, true, kNone, {}},
    ScanCase{"NoEdgeAboveTheLastColumn", P, Passes::DownLeft, 15, {{{12, 1}, 'x'}, {{11, 2}, 'x'}},
             {{{13, 0}, 5}}, false, kNone, {}},
    ScanCase{"EdgeBeforeLeftOfAnInnerRow", P, Passes::DownRight, 15, {{{1, 3}, 'x'}, {{2, 4}, 'x'}},
             {{{0, 2}, 3}}, false, kNone, {}},
    ScanCase{"NoEdgeLeftOfTheFirstRow", P, Passes::DownRight, 15, {{{1, 2}, 'x'}, {{2, 3}, 'x'}},
             {{{0, 1}, 5}}, false, kNone, {}},
    ScanCase{"EdgeAfterPair", P, Passes::DownLeft, 15, {{{6, 12}, 'x'}, {{5, 13}, 'x'}},
             {{{4, 14}, 3}, {{7, 11}, 5}}, true, kNone, {}},
    ScanCase{"EdgeAfterThree", P, Passes::DownLeft, 15, run('x', {7, 11}, -1, 1, 3),
             {{{4, 14}, 9}, {{8, 10}, 10}}, true, k3a, {}},
    ScanCase{"DownRightJoinBeforeIs17", P, DG, 15,
             std::vector<Mark>{{{3, 3}, 'x'}} + run('x', {5, 5}, 1, 1, 4),
             {{{4, 4}, 38}, {{9, 9}, 19}}, false, k4a, {}},
    ScanCase{"DownRightJoinAfterIs6", P, DG, 15,
             run('x', {5, 5}, 1, 1, 4) + std::vector<Mark>{{{10, 10}, 'x'}},
             {{{9, 9}, 27}}, false, k4a, {}},
    ScanCase{"DownLeftJoinsAre15", P, DG, 15,
             std::vector<Mark>{{{11, 3}, 'x'}, {{4, 10}, 'x'}} + run('x', {9, 5}, -1, 1, 4),
             {{{10, 4}, 36}, {{5, 9}, 36}}, false, k4a, {}},
    ScanCase{"GapBetweenTwoPairs", P, DG, 15,
             run('x', {3, 3}, 1, 1, 2) + run('x', {6, 6}, 1, 1, 2),
             {{{5, 5}, 15}}, false, kNone, {}},
    ScanCase{"ComputerJoinOnTheDiagonal", C, DG, 15,
             run('o', {9, 5}, -1, 1, 3) + std::vector<Mark>{{{11, 3}, 'x'}},
             {{{10, 4}, 14}, {{6, 8}, 10}}, false, kNone, {}},
    ScanCase{"ComputerNoJoinOverItsOwnMark", C, DG, 15,
             run('o', {9, 5}, -1, 1, 3) + std::vector<Mark>{{{11, 3}, 'o'}},
             {{{10, 4}, 12}}, false, kNone, {}},
    ScanCase{"TwoCrossingFives", P, DG, 15,
             run('x', {3, 3}, 1, 1, 5) + run('x', {7, 3}, -1, 1, 5),
             {}, false, kNone,
             {cells({{3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}}),
              cells({{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}})}},
    ScanCase{"WholeMainDiagonalOfASmallBoard", P, Passes::DownRight, 5, run('x', {0, 0}, 1, 1, 5),
             {}, true, kNone, {cells({{4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}})}},
    ScanCase{"WholeOtherDiagonalOfASmallBoard", C, Passes::DownLeft, 5, run('o', {4, 0}, -1, 1, 5),
             {}, true, kNone, {cells({{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}})}},
    ScanCase{"EmptyBoard", C, DG, 15, {}, {}, true, kNone, {}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace kvarnis::testing
