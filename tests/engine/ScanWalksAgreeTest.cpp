// SPDX-License-Identifier: GPL-3.0-or-later
// The row-by-row walk of the scans against the plain line-by-line walk, on
// random boards of every shape, with completed rows in every direction.
#include "scan/LineScan.h"

#include <gtest/gtest.h>

#include <random>

namespace kvarnis::scan {
namespace {

// Two ways of scanning a board are run side by side and must leave the same results. Random boards
// of varying shape and density are scanned under both the player's and the computer's rules, once
// by the combined walk and once direction by direction. Each run starts from its own zeroed weight
// grid and new report, and the two pairs are then compared.
Board randomBoard(BoardSize size, double share, std::mt19937& rng) {
    Board board(size);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const CellText kinds[] = {CellText::LowerX, CellText::LowerO, CellText::UpperX,
                              CellText::UpperO};
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
            const double u = unit(rng);
            // One draw decides both whether the cell is marked and its kind: with share 0.8, below
            // 0.36 is LowerX, below 0.72 LowerO, below 0.76 UpperX, and the rest below 0.8 UpperO.
            if (u < share) {
                board.setKind({c, r}, u < share * 0.45   ? kinds[0]
                                      : u < share * 0.9  ? kinds[1]
                                      : u < share * 0.95 ? kinds[2]
                                                         : kinds[3]);
            } else if (u > 0.995) {
                board.setText({c, r}, "?");
            }
        }
    }
    return board;
}

TEST(ScanWalks, AgreeOnWeightsFlagsAndCompletedRows) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> side(1, 24);
    std::uniform_real_distribution<double> share(0.05, 0.95);
    int completed = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const BoardSize size{side(rng), trial % 3 == 0 ? side(rng) : 0};
        // Zero rows stands for a square, so {7, 0} becomes 7 by 7; only every third trial draws
        // its own row count.
        const BoardSize shape{size.cols, size.rows == 0 ? size.cols : size.rows};
        const Board board = randomBoard(shape, share(rng), rng);
        for (const SideRules* rules : {&kPlayerScan, &kComputerScan}) {
            WeightGrid walked(shape);
            walked.fill(0);
            ScanReport walkedReport;
            scanLines(board, *rules, walked, walkedReport);

            WeightGrid plain(shape);
            plain.fill(0);
            ScanReport plainReport;
            // All directions write into one grid and one report, so only the state after the last
            // direction is comparable.
            for (const auto& direction : rules->directions) {
                scanLineByLine(board, *rules, direction, plain, plainReport);
            }

            for (int r = 0; r < shape.rows; ++r) {
                for (int c = 0; c < shape.cols; ++c) {
                    ASSERT_EQ(walked.value({c, r}), plain.value({c, r}))
                        << "trial " << trial << " at (" << c << ", " << r << ")";
                }
            }
            ASSERT_EQ(walkedReport.playerThree, plainReport.playerThree) << trial;
            ASSERT_EQ(walkedReport.playerFour, plainReport.playerFour) << trial;
            ASSERT_EQ(walkedReport.computerFour, plainReport.computerFour) << trial;
            ASSERT_EQ(walkedReport.completedRows, plainReport.completedRows) << trial;
            completed += static_cast<int>(plainReport.completedRows.size());
        }
    }
    // Without this floor, the completed-row comparison could pass by matching empty lists.
    EXPECT_GT(completed, 100) << "the boards should hold many completed rows";
}

} // namespace
} // namespace kvarnis::scan
