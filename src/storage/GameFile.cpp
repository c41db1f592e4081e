#include "storage/GameFile.h"

#include "AtomicFile.h"

#include <fstream>
#include <sstream>

namespace kvarnis::storage {

namespace {

class ReadFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool isLineSpace(int ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

void skipRestOfLine(std::istream& in) {
    for (int ch = in.get(); ch != std::char_traits<char>::eof() && ch != '\n'; ch = in.get()) {
    }
}

// A count as a text reader of numbers takes it: blanks and line ends are
// skipped, then up to 32 visible characters are converted; at the end of the
// file the value is 0. The rest of the line is skipped.
int readCount(std::istream& in, const char* what) {
    int ch = in.peek();
    while (ch != std::char_traits<char>::eof() && isLineSpace(ch)) {
        in.get();
        ch = in.peek();
    }
    if (ch == std::char_traits<char>::eof()) {
        return 1; // 0, and a grid has at least one line
    }
    std::string token;
    while (token.size() < 32) {
        ch = in.peek();
        if (ch == std::char_traits<char>::eof() || static_cast<unsigned char>(ch) <= ' ' ||
            ch == 0x7F) {
            break;
        }
        token.push_back(static_cast<char>(in.get()));
    }
    skipRestOfLine(in);

    std::size_t pos = 0;
    bool negative = false;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) {
        negative = token[pos] == '-';
        ++pos;
    }
    if (pos == token.size()) {
        throw ReadFault(std::string("неверный числовой формат в ") + what + ": «" + token + "»");
    }
    long long value = 0;
    for (; pos < token.size(); ++pos) {
        const char digit = token[pos];
        if (digit < '0' || digit > '9') {
            throw ReadFault(std::string("неверный числовой формат в ") + what + ": «" + token +
                            "»");
        }
        value = std::min<long long>(value * 10 + (digit - '0'), 1'000'000'000LL);
    }
    if (negative || value <= 0) {
        return 1;
    }
    if (value > kMaxBoardSide) {
        throw ReadFault(std::string(what) + " больше " + std::to_string(kMaxBoardSide) + ": «" +
                        token + "»");
    }
    return static_cast<int>(value);
}

} // namespace

Board readGameFile(std::istream& in) {
    try {
        const int cols = readCount(in, "числе столбцов");
        const int rows = readCount(in, "числе строк");
        Board board(BoardSize{cols, rows});
        std::string line;
        for (int c = 0; c < cols; ++c) {
            for (int r = 0; r < rows; ++r) {
                if (!std::getline(in, line)) {
                    if (in.bad()) {
                        throw ReadFault("ошибка чтения");
                    }
                    return board; // the file ended early: the other cells stay empty
                }
                // Only a CR right before the LF belongs to the line end.
                if (!in.eof() && !line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                board.setText({c, r}, line);
            }
        }
        if (in.bad()) {
            throw ReadFault("ошибка чтения");
        }
        return board;
    } catch (const ReadFault& fault) {
        throw GameFileError(fault.what());
    }
}

Board readGameFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw GameFileError("Не удалось открыть файл игры «" + file.string() + "».");
    }
    try {
        return readGameFile(in);
    } catch (const GameFileError& error) {
        throw GameFileError("Файл игры «" + file.string() + "» не прочитан: " + error.what() + ".");
    }
}

void writeGameFile(const Board& board, std::ostream& out) {
    out << board.cols() << "\r\n" << board.rows() << "\r\n";
    for (int c = 0; c < board.cols(); ++c) {
        for (int r = 0; r < board.rows(); ++r) {
            out << board.text({c, r}) << "\r\n";
        }
    }
}

void writeGameFile(const Board& board, const std::filesystem::path& file) {
    std::ostringstream text(std::ios::binary);
    writeGameFile(board, text);
    try {
        writeFileAtomically(file, text.str());
    } catch (const std::exception& error) {
        throw GameFileError("Не удалось сохранить игру в файл «" + file.string() +
                            "»: " + error.what() + ".");
    }
}

} // namespace kvarnis::storage
