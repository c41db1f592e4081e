// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/Board.h"

#include <gtest/gtest.h>

namespace kvarnis {
namespace {

// Shrinks a board, grows it back and checks which cell texts survive, among them a two-byte text
// of non-ASCII bytes. Cell (3, 2) lies outside 2 by 5, so growing back to 4 by 3 leaves it empty.
TEST(Board, ResizeKeepsTheCellsInsideBothSizes) {
    Board board({4, 3});
    board.setKind({0, 0}, CellText::LowerX);
    board.setText({3, 2}, "far");
    board.setText({1, 2}, "\xff\x01");
    board.resize({2, 5});
    EXPECT_EQ(board.text({0, 0}), "x");
    EXPECT_EQ(board.text({1, 2}), "\xff\x01");
    EXPECT_EQ(board.text({1, 4}), "") << "new cells are empty";
    board.resize({4, 3});
    EXPECT_EQ(board.text({3, 2}), "") << "a text outside the smaller size is gone";
    EXPECT_EQ(board.text({1, 2}), "\xff\x01");
    board.setKind({1, 2}, CellText::LowerO);
    EXPECT_EQ(board.text({1, 2}), "o");
}

} // namespace
} // namespace kvarnis
