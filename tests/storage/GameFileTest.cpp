#include "storage/GameFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::TempFolder;

Board readText(const std::string& text) {
    std::istringstream in(text, std::ios::binary);
    return readGameFile(in);
}

TEST(GameFile, EmptyBoardIs227Lines) {
    TempFolder dir;
    const auto file = dir / "empty.dorv";
    writeGameFile(Board(BoardSize{15, 15}), file);
    std::string expected = "15\r\n15\r\n";
    for (int i = 0; i < 225; ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(fileBytes(file), expected);
}

TEST(GameFile, CellsAreWrittenColumnByColumn) {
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
    const char* texts[] = {"x", "o", "X", "O", "", "заметка", "x o"};
    for (int c = 0; c < board.cols(); ++c) {
        for (int r = 0; r < board.rows(); ++r) {
            board.setText({c, r}, texts[(c * 5 + r * 3) % 7]);
        }
    }
    writeGameFile(board, file);
    const Board read = readGameFile(file);
    ASSERT_EQ(read.size(), board.size());
    for (int c = 0; c < board.cols(); ++c) {
        for (int r = 0; r < board.rows(); ++r) {
            EXPECT_EQ(read.text({c, r}), board.text({c, r})) << c << "," << r;
        }
    }

    Board bigger(BoardSize{20, 20});
    bigger.setText({19, 19}, "x");
    writeGameFile(bigger, file); // replaces the 7 by 5 game without asking
    EXPECT_EQ(readGameFile(file).size(), (BoardSize{20, 20}));
    EXPECT_EQ(readGameFile(file).text({19, 19}), "x");
}

TEST(GameFile, ReadsWhatPeopleMayHaveWritten) {
    struct Case {
        std::string text;
        BoardSize size;
        std::vector<std::pair<Cell, std::string>> cells; // the others are empty
    };
    const Case cases[] = {
        {"20\r\n20\r\n", {20, 20}, {}},
        {"3\n2\nx\no\nX", {3, 2}, {{{0, 0}, "x"}, {{0, 1}, "o"}, {{1, 0}, "X"}}},
        {"2\r\n1\r\nx\r\no\r\nextra\r\nmore\r\n", {2, 1}, {{{0, 0}, "x"}, {{1, 0}, "o"}}},
        {"0\r\n-5\r\nO\r\n", {1, 1}, {{{0, 0}, "O"}}},
        {"", {1, 1}, {}},
        {"4", {4, 1}, {}},
        {" \t\r\n\r\n 4 columns\r\n2 rows\r\n", {4, 2}, {}},
        {"1000\r\n1\r\n", {1000, 1}, {}},
        {"1\r\n3\r\nfree text\r\n\r\nx \r\n", {1, 3}, {{{0, 0}, "free text"}, {{0, 2}, "x "}}},
        {"1\n1\nx\r\r\n", {1, 1}, {{{0, 0}, "x\r"}}},
    };
    for (const Case& c : cases) {
        const Board board = readText(c.text);
        ASSERT_EQ(board.size(), c.size) << c.text;
        for (int col = 0; col < c.size.cols; ++col) {
            for (int row = 0; row < c.size.rows; ++row) {
                std::string expected;
                for (const auto& [cell, text] : c.cells) {
                    if (cell == Cell{col, row}) {
                        expected = text;
                    }
                }
                EXPECT_EQ(board.text({col, row}), expected)
                    << c.text << " at " << col << "," << row;
            }
        }
    }
}

TEST(GameFile, RefusesCountsThatAreNoNumberOrTooLarge) {
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"abc\r\n15\r\n", "неверный числовой формат"},
        {"15\r\nabc\r\n", "неверный числовой формат"},
        {"1x5\r\n15\r\n", "неверный числовой формат"},
        {"-\r\n15\r\n", "неверный числовой формат"},
        {"1001\r\n1\r\n", "1000"},
        {"15\r\n1001\r\n", "1000"},
        {"99999999999999999999999999\r\n1\r\n", "1000"},
    };
    for (const Case& c : cases) {
        try {
            (void)readText(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const GameFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

// Serves the text, then fails as a broken disk would.
class FailingBuffer : public std::streambuf {
  public:
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

  private:
    std::string text_;
};

TEST(GameFile, ReadThatFailsMidwayGivesNoBoard) {
    const std::string good = "3\r\n3\r\nx\r\no\r\n";
    for (std::size_t cut : {std::size_t{1}, std::size_t{4}, std::size_t{8}, good.size() - 1}) {
        FailingBuffer buffer(good.substr(0, cut));
        std::istream in(&buffer);
        EXPECT_THROW((void)readGameFile(in), GameFileError) << "cut at " << cut;
    }
}

TEST(GameFile, FilesThatCannotBeReadNameThemselves) {
    TempFolder dir;
    for (const auto& file : {dir / "missing.dorv", dir.path()}) {
        try {
            (void)readGameFile(file);
            ADD_FAILURE() << "read " << file;
        } catch (const GameFileError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace kvarnis::storage
