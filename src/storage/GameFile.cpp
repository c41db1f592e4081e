// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/GameFile.h"

#include "Message.h"

#include "AtomicFile.h"
#include "InputFile.h"
#include "ShownText.h"
#include "storage/Limits.h"

#include <new>
#include <sstream>

namespace kvarnis::storage {

namespace {

// What is wrong with the file's text, as the end of a sentence.
class TextFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr int kEnd = std::char_traits<char>::eof();
constexpr std::size_t kLongestCount = 32;

bool isLineSpace(int ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// A character a reader of numbers takes into a number: neither a blank nor a
// control character.
bool isVisible(int ch) {
    return ch != kEnd && static_cast<unsigned char>(ch) > ' ' && ch != 0x7F;
}

// The largest game file, in MiB.
std::string aboveTheCap() {
    return std::to_string(kMaxGameFileBytes / (1024 * 1024));
}

// The file byte by byte, counting lines from 1 and refusing a line longer than
// kMaxLineBytes as soon as it gets there.
class LineCursor {
  public:
    explicit LineCursor(std::streambuf& buffer) : buffer_(buffer) {}

    [[nodiscard]] int peek() { return buffer_.sgetc(); }

    int take() {
        const int ch = buffer_.sbumpc();
        if (ch != kEnd && ++taken_ > kMaxGameFileBytes) {
            throw TextFault(
                message(QT_TRANSLATE_NOOP("storage", "он больше %1 МиБ"), {aboveTheCap()}));
        }
        if (ch == '\n') {
            ++line_;
            length_ = 0;
        } else if (ch != kEnd && ++length_ > kMaxLineBytes) {
            // Only the CR of a CR LF may go past the limit: it is the line end.
            if (length_ > kMaxLineBytes + 1 || ch != '\r' || peek() != '\n') {
                throw TextFault(message(QT_TRANSLATE_NOOP("storage", "в строке %1 больше %2 байт"),
                                        {std::to_string(line_), std::to_string(kMaxLineBytes)}));
            }
        }
        return ch;
    }

    [[nodiscard]] long long line() const { return line_; }

  private:
    std::streambuf& buffer_;
    long long line_ = 1;
    std::size_t length_ = 0;
    std::size_t taken_ = 0; // a file may grow while it is read
};

struct CountName {
    const char* name;
};
constexpr CountName kColumns{QT_TRANSLATE_NOOP("storage", "число столбцов")};
constexpr CountName kRows{QT_TRANSLATE_NOOP("storage", "число строк")};

// "в строке 2 число строк «x» " followed by the fault.
std::string countFault(long long line, CountName count, std::string_view shown,
                       const std::string& fault) {
    return message(QT_TRANSLATE_NOOP("storage", "в строке %1 %2 %3 %4"),
                   {std::to_string(line), message(count.name), quotedText(shown), fault});
}

std::string notWhole() {
    return message(QT_TRANSLATE_NOOP("storage", "не является целым числом"));
}

// A count as a reader of numbers takes it: blanks and line ends are skipped,
// then up to 32 visible characters are converted; at the end of the file the
// value is 0. The rest of the line is skipped. A count that is not a number
// ends the reading there.
int readCount(LineCursor& cursor, CountName count) {
    while (isLineSpace(cursor.peek())) {
        cursor.take();
    }
    if (cursor.peek() == kEnd) {
        return 1; // 0, and a grid has at least one line
    }
    const long long line = cursor.line();
    std::string token;
    while (token.size() < kLongestCount && isVisible(cursor.peek())) {
        token.push_back(static_cast<char>(cursor.take()));
    }
    if (token.empty()) {
        // A control character where the number should start: show it.
        const char shown = static_cast<char>(cursor.peek());
        throw TextFault(countFault(line, count, std::string_view(&shown, 1), notWhole()));
    }

    std::size_t pos = 0;
    bool negative = false;
    if (token[pos] == '+' || token[pos] == '-') {
        negative = token[pos] == '-';
        ++pos;
    }
    if (pos == token.size()) {
        throw TextFault(countFault(line, count, token, notWhole()));
    }
    long long value = 0;
    for (; pos < token.size(); ++pos) {
        const char digit = token[pos];
        if (digit < '0' || digit > '9') {
            throw TextFault(countFault(line, count, token, notWhole()));
        }
        value = std::min<long long>(value * 10 + (digit - '0'), 1'000'000'000LL);
    }
    if (!negative && value > kMaxBoardSide) {
        throw TextFault(countFault(
            line, count, token,
            message(QT_TRANSLATE_NOOP("storage", "больше %1"), {std::to_string(kMaxBoardSide)})));
    }
    while (cursor.peek() != kEnd && cursor.take() != '\n') {
    }
    return negative || value <= 0 ? 1 : static_cast<int>(value);
}

// The cells, column by column; reading stops once the last one is read.
Board readBoard(std::streambuf& buffer) {
    LineCursor cursor(buffer);
    const int cols = readCount(cursor, kColumns);
    const int rows = readCount(cursor, kRows);
    Board board(BoardSize{cols, rows});
    std::string text;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (cursor.peek() == kEnd) {
                return board; // the file ended early: the other cells stay empty
            }
            text.clear();
            int ch = cursor.take();
            for (; ch != kEnd && ch != '\n'; ch = cursor.take()) {
                text.push_back(static_cast<char>(ch));
            }
            // Only a CR right before the LF belongs to the line end.
            if (ch == '\n' && !text.empty() && text.back() == '\r') {
                text.pop_back();
            }
            board.setText({c, r}, text);
        }
    }
    return board;
}

std::string readFault(const ReadError& error) {
    return error.systemError() != 0 ? systemReason(error.systemError(), false)
                                    : message(QT_TRANSLATE_NOOP("storage", "ошибка чтения"));
}

std::string openFault(const ReadError& error) {
    switch (error.fault()) {
    case ReadFault::Missing:
        return message(QT_TRANSLATE_NOOP("storage", "такого файла нет"));
    case ReadFault::NotRegularFile:
        return message(QT_TRANSLATE_NOOP("storage", "это не обычный файл"));
    default:
        return readFault(error);
    }
}

} // namespace

Board readGameFile(std::istream& in) {
    try {
        return readBoard(*in.rdbuf());
    } catch (const TextFault& fault) {
        throw GameFileError(
            message(QT_TRANSLATE_NOOP("storage", "Файл игры не прочитан: %1."), {fault.what()}));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        throw GameFileError(message(QT_TRANSLATE_NOOP("storage", "Файл игры не прочитан: %1."),
                                    {message(QT_TRANSLATE_NOOP("storage", "ошибка чтения"))}));
    }
}

Board readGameFile(const std::filesystem::path& file) {
    const std::string shown = shownPath(file);
    try {
        InputFile input(file);
        if (input.size() > kMaxGameFileBytes) {
            // Before a byte of it is read.
            throw TextFault(
                message(QT_TRANSLATE_NOOP("storage", "он больше %1 МиБ"), {aboveTheCap()}));
        }
        InputFileBuffer buffer(input);
        try {
            return readBoard(buffer);
        } catch (const ReadError& error) {
            throw TextFault(readFault(error));
        }
    } catch (const ReadError& error) {
        throw GameFileError(
            message(QT_TRANSLATE_NOOP("storage", "Не удалось открыть файл игры «%1»: %2."),
                    {shown, openFault(error)}));
    } catch (const TextFault& fault) {
        throw GameFileError(message(QT_TRANSLATE_NOOP("storage", "Файл игры «%1» не прочитан: %2."),
                                    {shown, fault.what()}));
    } catch (const std::bad_alloc&) {
        throw GameFileError(message(
            QT_TRANSLATE_NOOP("storage", "Не хватило памяти, чтобы прочитать файл игры «%1»."),
            {shown}));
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
    const std::string shown = shownPath(file);
    try {
        std::ostringstream text(std::ios::binary);
        writeGameFile(board, text);
        if (text.view().size() > kMaxGameFileBytes) {
            // The reader would refuse it.
            throw WriteError(
                message(QT_TRANSLATE_NOOP("storage", "он был бы больше %1 МиБ"), {aboveTheCap()}));
        }
        writeFileAtomically(file, text.view());
    } catch (const WriteError& error) {
        throw GameFileError(
            message(QT_TRANSLATE_NOOP("storage", "Не удалось сохранить игру в файл «%1»: %2."),
                    {shown, error.what()}));
    } catch (const std::bad_alloc&) {
        throw GameFileError(message(
            QT_TRANSLATE_NOOP("storage", "Не хватило памяти, чтобы сохранить игру в файл «%1»."),
            {shown}));
    }
}

} // namespace kvarnis::storage
