// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/GameFile.h"
#include "ChildRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::runInChild;
using testing::TempFolder;

// Feeds bytes straight to the stream reader. Its messages carry no file name, unlike those of the
// overload that takes a path.
Board readText(const std::string& text) {
    std::istringstream in(text, std::ios::binary);
    return readGameFile(in);
}

// --- Reading ---

struct ReadCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores,
    // and must differ from the others in its table.
    const char* name;
    std::string bytes;
    // A missing count gives 1, and so does a count below 1. The expected size is therefore not
    // always what the bytes say: "0" and "-5" make a board of one cell.
    BoardSize size;
    // Texts column by column from the first cell; the cells after them are empty.
    std::vector<std::string> cells;
};

// Cases show by their names, in test names and in failures.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// The table below fixes the format. Blank lines before a count are skipped, but among the cells a
// blank line is an empty cell. A count is read from at most 32 characters: forty zeros and a 7
// give 0, hence one column, not seven.
class GameFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GameFileRead, CountsAndCells) {
    const ReadCase& c = GetParam();
    const Board board = readText(c.bytes);
    // A fatal check, because the loops below address cells by the expected size and would leave a
    // smaller board.
    ASSERT_EQ(board.size(), c.size);
    // Runs over the cells in file order, with the row moving fastest. For 3 columns, 2 rows and
    // the texts x, o, X the cells (0, 0), (0, 1) and (1, 0) are filled, and from i = 3 on an empty
    // text is expected.
    std::size_t i = 0;
    for (int col = 0; col < c.size.cols; ++col) {
        for (int row = 0; row < c.size.rows; ++row, ++i) {
            const std::string expected = i < c.cells.size() ? c.cells[i] : "";
            EXPECT_EQ(board.text({col, row}), expected) << "(" << col << ", " << row << ")";
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GameFileRead, ::testing::Values(
    ReadCase{"ColumnByColumn", "2\r\n2\r\nx\r\no\r\nX\r\nO\r\n", {2, 2}, {"x", "o", "X", "O"}},
    ReadCase{"PlainLineFeeds", "3\n2\nx\no\nX", {3, 2}, {"x", "o", "X"}},
    ReadCase{"EndsAfterTheCounts", "20\r\n20\r\n", {20, 20}, {}},
    ReadCase{"EndsMidway", "2\r\n2\r\nx\r\no", {2, 2}, {"x", "o"}},
    ReadCase{"EmptyFileGivesOneCell", "", {1, 1}, {}},
    ReadCase{"OnlyTheColumns", "4", {4, 1}, {}},
    ReadCase{"ZeroAndNegativeGiveOne", "0\r\n-5\r\nO\r\n", {1, 1}, {"O"}},
    ReadCase{"HugeNegativeGivesOne", "-99999999999999999999\r\n2\r\n", {1, 2}, {}},
    ReadCase{"BlanksAndBlankLinesBeforeCounts", " \t\r\n\r\n 4 columns\r\n2 rows\r\n", {4, 2}, {}},
    ReadCase{"WordsAfterACount", "  \t3 trailing words\r\n\r\n\r\n 1\r\nx\r\n\r\no\r\n", {3, 1}, {"x", "", "o"}},
    ReadCase{"ControlCharacterEndsACount", "2\x01junk\r\n1\r\n", {2, 1}, {}},
    ReadCase{"PlusSignAccepted", "+2\r\n1\r\n", {2, 1}, {}},
    ReadCase{"ExtraLinesIgnored", "2\r\n1\r\nx\r\no\r\nextra\r\nmore\r\n", {2, 1}, {"x", "o"}},
    ReadCase{"AnyTextByteForByte", "1\r\n4\r\n\xc0\xff z\r\n\x01\r\nx \r\nfree text\r\n", {1, 4}, {"\xc0\xff z", "\x01", "x ", "free text"}},
    ReadCase{"LoneCarriageReturnIsText", "1\r\n2\r\na\rb\r\n\r\r\n", {1, 2}, {"a\rb", "\r"}},
    ReadCase{"OnlyTheLastCarriageReturnEndsTheLine", "1\n1\nx\r\r\n", {1, 1}, {"x\r"}},
    ReadCase{"CarriageReturnAtTheVeryEndIsText", "1\r\n2\r\nx\r\no\r", {1, 2}, {"x", "o\r"}},
    ReadCase{"LongTokenReadsOnly32Characters", std::string(40, '0') + "7\r\n2\r\n", {1, 2}, {}},
    ReadCase{"TheLimitItself", "1000\r\n1\r\n", {1000, 1}, {}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct BadCase {
    const char* name;
    std::string bytes;
    // Holds the part between the fixed opening and the full stop, both of which the test adds.
    std::string says; // the whole message
};

// Has to stay in the namespace of BadCase, since GoogleTest finds it by argument-dependent lookup.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class GameFileRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(GameFileRejects, WithASentenceNamingTheLine) {
    try {
        (void)readText(GetParam().bytes);
        FAIL() << "accepted";
    } catch (const GameFileError& error) {
        EXPECT_EQ(std::string(error.what()), "Файл игры не прочитан: " + GetParam().says + ".");
    }
}

// The longest line the reader accepts, its line end not counted. One more byte is refused, and a
// CR at the very end of the input is such a byte, since without an LF it belongs to the text.
const std::string kLongest(65536, 'x');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GameFileRejects, ::testing::Values(
    BadCase{"LettersForColumns", "abc\r\n2\r\n", "в строке 1 число столбцов «abc» не является целым числом"},
    BadCase{"LettersForRows", "2\r\nzz\r\n", "в строке 2 число строк «zz» не является целым числом"},
    BadCase{"RowsAfterBlankLines", "\r\n\r\n7\r\n\r\nzz\r\n", "в строке 5 число строк «zz» не является целым числом"},
    BadCase{"DigitsThenLetters", "12ab\r\n2\r\n", "в строке 1 число столбцов «12ab» не является целым числом"},
    BadCase{"SignAlone", "-\r\n2\r\n", "в строке 1 число столбцов «-» не является целым числом"},
    BadCase{"HexNotDecimal", "$10\r\n2\r\n", "в строке 1 число столбцов «$10» не является целым числом"},
    BadCase{"ControlCharacterShownAsEscape", "\x01\r\n2\r\n", "в строке 1 число столбцов «\\x01» не является целым числом"},
    BadCase{"BytesThatAreNoTextShownAsEscapes", "1\xff\r\n2\r\n", "в строке 1 число столбцов «1\\xFF» не является целым числом"},
    BadCase{"ColumnsAboveTheLimit", "1001\r\n2\r\n", "в строке 1 число столбцов «1001» больше 1000"},
    BadCase{"RowsAboveTheLimit", "2\r\n99999999999999\r\n", "в строке 2 число строк «99999999999999» больше 1000"},
    BadCase{"FarAboveTheLimit", "99999999999999999999999999\r\n1\r\n", "в строке 1 число столбцов «99999999999999999999999999» больше 1000"},
    BadCase{"CellLineTooLong", "2\r\n2\r\nx\r\n" + kLongest + "y\r\n", "в строке 4 больше 65536 байт"},
    BadCase{"CountLineTooLong", "2" + std::string(70000, ' ') + "\r\n2\r\n", "в строке 1 больше 65536 байт"},
    BadCase{"BlanksBeforeACountTooLong", std::string(70000, ' ') + "2\r\n", "в строке 1 больше 65536 байт"},
    BadCase{"CarriageReturnAtTheEndIsPartOfTheLine", "1\r\n1\r\n" + kLongest + "\r", "в строке 3 больше 65536 байт"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(GameFile, LongestLinesAreRead) {
    // The same longest text with CR LF, with LF alone and with no line end, so none of the three
    // may count its ending against the limit.
    const Board board = readText("1\r\n3\r\n" + kLongest + "\r\n" + kLongest + "\n" + kLongest);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(board.text({0, row}), kLongest) << row;
    }
}

// Serves the text one byte at a time, then the fill byte for ever; counts
// what it served.
class EndlessBuffer : public std::streambuf {
  public:
    EndlessBuffer(std::string text, char fill) : text_(std::move(text)), fill_(fill) {}
    // As the buffer hands out one byte at a time, this is the number of bytes the reader has taken
    // or looked at.
    std::size_t served() const { return served_; }

  protected:
    // Called when the one-byte window is used up. It does not report an end, so a reader that
    // waits for the end of the input would not return.
    int_type underflow() override {
        current_ = served_ < text_.size() ? text_[served_] : fill_;
        setg(&current_, &current_, &current_ + 1);
        ++served_;
        // to_int_type goes through unsigned char, which keeps a byte such as 0xFF apart from the
        // end-of-file value.
        return traits_type::to_int_type(current_);
    }

  private:
    std::string text_;
    char fill_;
    char current_ = 0;
    std::size_t served_ = 0;
};

// Each case runs in a child process, because a reader that fails to stop could not be ended from
// within the test.
TEST(GameFile, ReadingStopsAtTheFirstBadCountAndAfterTheLastCell) {
    struct Case {
        const char* text;
        char fill;
        const char* result; // the message, or the cells read
    };
    // A control character ends a count, so endless zeros are refused after the first one. Endless
    // letters are cut at 32 characters: "abc" and 29 times x.
    const Case cases[] = {
        // A device that gives zeros for ever.
        {"", '\0',
         "Файл игры не прочитан: в строке 1 число столбцов «\\x00» не является целым "
         "числом."},
        {"abc", 'x',
         "Файл игры не прочитан: в строке 1 число столбцов "
         "«abcxxxxxxxxxxxxxxxxxxxxxxxxxxxxx» не является целым числом."},
        {"3\r\n", 'z',
         "Файл игры не прочитан: в строке 2 число строк "
         "«zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz» не является целым числом."},
        {"1\r\n2\r\nx\r\no\r\n", '\n', "x,o"},
        {"2\r\n1\r\nX\r\nO", '\0', ""}, // the second cell goes on without end
    };
    for (const Case& c : cases) {
        const auto outcome = runInChild([&] {
            EndlessBuffer buffer(c.text, c.fill);
            std::istream in(&buffer);
            try {
                const Board board = readGameFile(in);
                // One byte of looking ahead is allowed. For the board of two cells the text has 12
                // bytes, so a thirteenth may be fetched but no more.
                if (buffer.served() > std::string(c.text).size() + 1) {
                    return "read " + std::to_string(buffer.served()) + " bytes";
                }
                return board.text({0, 0}) + "," + board.text({0, 1});
            } catch (const GameFileError& error) {
                // Turned into a std::string because a lambda without a written return type needs
                // the same type from each return.
                return std::string(error.what());
            }
        });
        ASSERT_TRUE(outcome.finished) << c.text << ": still reading after 10 s";
        // An empty result stands for the cell without end, where only the piece about the line
        // limit is looked for.
        if (std::string(c.result).empty()) {
            EXPECT_NE(outcome.said.find("больше 65536 байт"), std::string::npos) << outcome.said;
        } else {
            EXPECT_EQ(outcome.said, c.result) << c.text;
        }
    }
}

// Serves the text, then fails as a broken disk would.
class FailingBuffer : public std::streambuf {
  public:
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        // The pointers must lead into the member, not into the parameter of nearly the same name,
        // whose text has been moved away by now.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    // The reading functions of std::istream catch this and set badbit. The reader has to tell that
    // from a plain end of file, because a game file that ends early is valid and its remaining
    // cells are empty.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

  private:
    std::string text_;
};

TEST(GameFile, ReadThatFailsMidwayGivesNoBoard) {
    const std::string good = "3\r\n3\r\nx\r\no\r\n";
    // The cuts fall after the columns digit, after the rows digit, between the CR and LF of the
    // first cell, and before the last LF. At each of them a plain end of file would give a board.
    for (std::size_t cut : {std::size_t{1}, std::size_t{4}, std::size_t{8}, good.size() - 1}) {
        FailingBuffer buffer(good.substr(0, cut));
        std::istream in(&buffer);
        try {
            (void)readGameFile(in);
            ADD_FAILURE() << "a board from a broken disk, cut at " << cut;
        } catch (const GameFileError& error) {
            EXPECT_STREQ(error.what(), "Файл игры не прочитан: ошибка чтения.") << cut;
        }
    }
}

TEST(GameFile, FilesThatCannotBeOpenedNameThemselves) {
    TempFolder dir;
    // A missing game file is an error, whereas a missing Font.dat gives defaults: there is no game
    // to fall back on.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {dir / "missing.dorv", "такого файла нет"},
        {dir.path(), "это не обычный файл"},
    };
    for (const auto& [file, why] : cases) {
        try {
            (void)readGameFile(file);
            ADD_FAILURE() << "read " << file;
        } catch (const GameFileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Не удалось открыть файл игры «" + file.string() + "»: " + why + ".");
        }
    }
}

TEST(GameFile, FaultOfAFileNamesTheFileAndTheLine) {
    TempFolder dir;
    const auto file = dir / "game.dorv";
    putFile(file, "1001\r\n1001\r\n");
    try {
        (void)readGameFile(file);
        FAIL() << "accepted 1001 columns";
    } catch (const GameFileError& error) {
        EXPECT_EQ(std::string(error.what()), "Файл игры «" + file.string() +
                                                 "» не прочитан: в строке 1 число столбцов "
                                                 "«1001» больше 1000.");
    }
}

// A file above the cap is refused from its size, before anything is read; the
// reader would stop after the last cell of this one long before its end.
TEST(GameFile, FileAboveSixtyFourMebibytesIsRefusedAtOnce) {
    TempFolder dir;
    const auto file = dir / "game.dorv";
    const off_t cap = off_t{64} * 1024 * 1024;
    // Exactly 64 MiB is still allowed; one byte more is not.
    for (const off_t size : {cap, cap + 1, off_t{300} * 1024 * 1024}) {
        putFile(file, "1\r\n1\r\nx\r\n");
        // Grows the file with zero bytes without writing them. At the cap the reader still returns
        // "x", as it stops after the only cell and does not reach the zeros.
        ASSERT_EQ(truncate(file.c_str(), size), 0);
        const auto outcome = runInChild([&] {
            try {
                return readGameFile(file).text({0, 0});
            } catch (const GameFileError& error) {
                return std::string(error.what());
            }
        });
        ASSERT_TRUE(outcome.finished) << size;
        if (size == cap) {
            EXPECT_EQ(outcome.said, "x");
        } else {
            EXPECT_EQ(outcome.said,
                      "Файл игры «" + file.string() + "» не прочитан: он больше 64 МиБ.")
                << size;
            // 8 * 1024 kilobytes are 8 MiB, far less than the file, so loading it whole before
            // refusing it would fail here.
            EXPECT_LT(outcome.peakExtraKilobytes, 8 * 1024) << size;
        }
    }
}

// Lines of cells, 100 bytes each, for ever, after the counts of the largest board.
class LinesForEver : public std::streambuf {
  public:
    LinesForEver() : block_("1000\r\n1000\r\n") {}
    std::size_t served() const { return served_; }

  protected:
    int_type underflow() override {
        // The first call hands out the counts; from the second on, each block is 1000 lines of 99
        // letters and an LF, which is one column of the board.
        if (served_ > 0) {
            block_.assign(1000 * 100, 'z');
            for (std::size_t end = 99; end < block_.size(); end += 100) {
                block_[end] = '\n';
            }
        }
        served_ += block_.size();
        // Set anew on each call, since assign may have moved the block's memory.
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type(block_[0]);
    }

  private:
    std::string block_;
    std::size_t served_ = 0;
};

// A stream has no size to ask for, so the limit must be kept while reading. The full board would
// take 1000 * 1000 * 100 = 100,000,000 bytes; the limit of 67,108,864 is passed in the 672nd
// column.
TEST(GameFile, StreamIsRefusedOnceSixtyFourMebibytesAreRead) {
    LinesForEver buffer;
    std::istream in(&buffer);
    try {
        (void)readGameFile(in);
        FAIL() << "a board of 100 MB read";
    } catch (const GameFileError& error) {
        EXPECT_STREQ(error.what(), "Файл игры не прочитан: он больше 64 МиБ.");
    }
    // The extra mebibyte leaves room for the buffer's habit of counting a whole block as served
    // when its first byte is asked for.
    EXPECT_LT(buffer.served(), std::size_t{65} * 1024 * 1024);
}

// --- Writing ---

TEST(GameFile, EmptyBoardIs227Lines) {
    TempFolder dir;
    const auto file = dir / "empty.dorv";
    writeGameFile(Board(BoardSize{15, 15}), file);
    std::string expected = "15\r\n15\r\n";
    // An empty cell still takes a line of its own: 15 * 15 = 225 of them after the two counts.
    for (int i = 0; i < 225; ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(fileBytes(file), expected);
}

TEST(GameFile, CellsAreWrittenColumnByColumn) {
    // Two columns of three rows. The cells come out as empty, x, empty for the first column and O,
    // empty, o for the second.
    Board board(BoardSize{2, 3});
    board.setText({0, 1}, "x");
    board.setText({1, 0}, "O");
    board.setText({1, 2}, "o");
    std::ostringstream out(std::ios::binary);
    writeGameFile(board, out);
    EXPECT_EQ(out.str(), "2\r\n3\r\n\r\nx\r\n\r\nO\r\n\r\no\r\n");
}

TEST(GameFile, RoundTripRestoresEveryCell) {
    TempFolder dir;
    const auto file = dir / "game.dorv";
    Board board(BoardSize{7, 5});
    // The last text holds a zero byte and therefore needs its length given; made from the bare
    // literal it would end before that byte.
    const std::string texts[] = {"x", "o", "X", "O", "", "заметка", std::string("\0\xfe", 2)};
    for (int c = 0; c < board.cols(); ++c) {
        for (int r = 0; r < board.rows(); ++r) {
            // As 5 and 7 share no factor, the seven columns of a row get seven different texts.
            // Cells that changed places within a row or column would not go unnoticed.
            board.setText({c, r}, texts[(c * 5 + r * 3) % 7]);
        }
    }
    writeGameFile(board, file);
    EXPECT_EQ(readGameFile(file), board);

    Board bigger(BoardSize{20, 20});
    // Only the last cell is filled, so the text comes back only if all 399 empty cells before it
    // kept their lines.
    bigger.setText({19, 19}, "x");
    writeGameFile(bigger, file); // replaces the 7 by 5 game without asking
    EXPECT_EQ(readGameFile(file), bigger);
}

// The board may hold more than a game file may (texts from a kept match, or
// LF line ends that the writer makes CR LF): such a file is not written, the
// old one stays.
TEST(GameFile, WhatTheReaderWouldRefuseIsNotWritten) {
    TempFolder dir;
    const auto file = dir / "game.dorv";
    putFile(file, "1\r\n1\r\nx\r\n");
    // 2 * 1000 cells of 34,000 bytes are 68,000,000 bytes, above 67,108,864. Each text alone is
    // well under the line limit of 65536, so the total is what gets refused.
    Board board(BoardSize{2, 1000});
    const std::string text(34'000, 't'); // 68 MB in all
    for (int c = 0; c < board.cols(); ++c) {
        for (int r = 0; r < board.rows(); ++r) {
            board.setText({c, r}, text);
        }
    }
    try {
        writeGameFile(board, file);
        FAIL() << "wrote a game file of 68 MB";
    } catch (const GameFileError& error) {
        EXPECT_EQ(std::string(error.what()), "Не удалось сохранить игру в файл «" + file.string() +
                                                 "»: он был бы больше 64 МиБ.");
    }
    // The size must be known before the old file is touched; a writer that found out halfway would
    // have lost the earlier game.
    EXPECT_EQ(fileBytes(file), "1\r\n1\r\nx\r\n");
}

} // namespace
} // namespace kvarnis::storage
