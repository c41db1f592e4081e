/*
 * Checks the game file format from both ends: byte strings go through the reader and the resulting
 * board is compared cell by cell, or a GameFileError is expected. The writer is checked by reading
 * its output back and by comparing an empty board's exact bytes. Two parameter tables hold the
 * accepted and the rejected inputs, so a new case is one more row.
 */
#include "storage/GameFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvarnis::storage {
namespace {

// Binary mode keeps line ends and odd bytes as given; a GameFileError passes through to the
// caller.
Board read(const std::string& bytes) {
    std::istringstream in(bytes, std::ios::binary);
    return readGameFile(in);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    // The size expected of the board, not the number as written: "0" and "-4" both give 1, and so
    // does a token whose first 32 characters are all zeros.
    int cols;
    int rows;
    // Expected texts column by column; cells past the list must be empty.
    std::vector<std::string> cells;
};

class GameFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GameFileRead, CountsAndCells) {
    const auto& c = GetParam();
    const Board board = read(c.bytes);
    // Stops here on a wrong size, as the loops below index the board by the expected counts.
    ASSERT_EQ(board.cols(), c.cols);
    ASSERT_EQ(board.rows(), c.rows);
    // Runs on across columns, so cell (col, row) is text number col * rows + row: in a 2 x 2 board
    // the third text, "X", belongs to (1, 0).
    std::size_t i = 0;
    for (int col = 0; col < c.cols; ++col) {
        for (int row = 0; row < c.rows; ++row, ++i) {
            const std::string expected = i < c.cells.size() ? c.cells[i] : "";
            EXPECT_EQ(board.text({col, row}), expected) << "(" << col << ", " << row << ")";
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GameFileRead, ::testing::Values(
    ReadCase{"ColumnByColumn", "2\r\n2\r\nx\r\no\r\nX\r\nO\r\n", 2, 2, {"x", "o", "X", "O"}},
    ReadCase{"PlainLineFeeds", "2\n1\nx\no\n", 2, 1, {"x", "o"}},
    ReadCase{"EndsAfterTheCounts", "3\r\n3\r\n", 3, 3, {}},
    ReadCase{"EndsMidway", "2\r\n2\r\nx\r\no", 2, 2, {"x", "o"}},
    ReadCase{"EmptyFileGivesOneCell", "", 1, 1, {}},
    ReadCase{"ZeroAndNegativeGiveOne", "0\r\n-4\r\nx\r\n", 1, 1, {"x"}},
    ReadCase{"BlanksAndBlankLinesBeforeCounts", "  \t3 trailing words\r\n\r\n\r\n 1\r\nx\r\n\r\no\r\n", 3, 1, {"x", "", "o"}},
    ReadCase{"PlusSignAccepted", "+2\r\n1\r\n", 2, 1, {}},
    ReadCase{"ExtraLinesIgnored", "1\r\n1\r\nx\r\nsurplus\r\n", 1, 1, {"x"}},
    ReadCase{"AnyTextByteForByte", "1\r\n3\r\n\xc0\xff z\r\n\x01\r\nx \r\n", 1, 3, {"\xc0\xff z", "\x01", "x "}},
    ReadCase{"LoneCarriageReturnIsText", "1\r\n2\r\na\rb\r\n\r\r\n", 1, 2, {"a\rb", "\r"}},
    ReadCase{"CarriageReturnAtTheVeryEndIsText", "1\r\n2\r\nx\r\no\r", 1, 2, {"x", "o\r"}},
    ReadCase{"LongTokenReadsOnly32Characters", std::string(40, '0') + "7\r\n2\r\n", 1, 2, {}},
    ReadCase{"TheLimitItself", "1000\r\n1\r\n", 1000, 1, {}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct BadCase {
    const char* name;
    std::string bytes;
};

class GameFileRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(GameFileRejects, ThrowsAndAppliesNothing) {
    EXPECT_THROW((void)read(GetParam().bytes), GameFileError);
}

// 1001 is one past the largest count the reading table accepts; the fourteen nines overflow a
// 32-bit int, so a count that wrapped round could slip through.
INSTANTIATE_TEST_SUITE_P(Table, GameFileRejects,
                         ::testing::Values(BadCase{"LettersForColumns", "abc\r\n2\r\n"},
                                           BadCase{"LettersForRows", "2\r\nzz\r\n"},
                                           BadCase{"DigitsThenLetters", "12ab\r\n2\r\n"},
                                           BadCase{"SignAlone", "-\r\n2\r\n"},
                                           BadCase{"HexNotDecimal", "$10\r\n2\r\n"},
                                           BadCase{"ControlCharacterToken", "\x01\r\n2\r\n"},
                                           BadCase{"ColumnsAboveTheLimit", "1001\r\n2\r\n"},
                                           BadCase{"RowsAboveTheLimit", "2\r\n99999999999999\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameFileRoundTrip, WritingThenReadingRestoresEveryCell) {
    Board board({4, 3});
    board.setKind({0, 0}, CellText::LowerX);
    board.setKind({3, 2}, CellText::UpperO);
    // The explicit length keeps both bytes; without it the string would end at the leading NUL and
    // be empty.
    board.setText({1, 2}, std::string("\0\xfe", 2));
    std::ostringstream out(std::ios::binary);
    writeGameFile(board, out);
    const Board back = read(out.str());
    ASSERT_EQ(back.size(), board.size());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(back.text({c, r}), board.text({c, r}));
        }
    }
}

TEST(GameFileWrite, EmptyBoardIsTheCountsAndEmptyLines) {
    std::ostringstream out(std::ios::binary);
    writeGameFile(Board({15, 15}), out);
    std::string expected = "15\r\n15\r\n";
    // One line for each of the 15 * 15 cells, the last one ended like the others.
    for (int i = 0; i < 225; ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(out.str(), expected);
}

} // namespace
} // namespace kvarnis::storage
