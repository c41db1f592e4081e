// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/MatchFile.h"

#include "AtomicFile.h"
#include "SettingsFile.h"
#include "ShownText.h"
#include "storage/Limits.h"

#include <charconv>
#include <system_error>

namespace kvarnis::storage {

namespace {

constexpr std::string_view kHeader = "kvarnis-match 1";
// A board of 1000 by 1000 with long foreign texts stays far below the limit.
// Lines end at LF alone (a cell text may hold a CR); Lines checks them.
constexpr SettingsFileKind kMatchFileKind{"файл прерванной игры", "Файл прерванной игры",
                                          std::size_t{256} * 1024 * 1024, false};

void line(std::string& out, std::string_view text) {
    out.append(text);
    out.append("\r\n");
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

void cellList(std::string& out, std::string_view name, const std::vector<Cell>& cells) {
    line(out, std::string(name) + " " + std::to_string(cells.size()));
    for (const Cell cell : cells) {
        line(out, std::to_string(cell.col) + " " + std::to_string(cell.row));
    }
}

void weightRows(std::string& out, std::string_view name, const WeightGrid& weights) {
    line(out, name);
    const BoardSize size = weights.size();
    for (int r = 0; r < size.rows; ++r) {
        std::string row;
        for (int c = 0; c < size.cols; ++c) {
            if (c != 0) {
                row.push_back(' ');
            }
            row +=
                weights.isEmpty({c, r}) ? std::string("-") : std::to_string(weights.value({c, r}));
        }
        line(out, row);
    }
}

// Lines of the text, one at a time, with their numbers for the messages.
class Lines {
  public:
    Lines(std::string_view bytes, const std::filesystem::path& file) : bytes_(bytes), file_(file) {}

    std::string_view next() {
        if (pos_ >= bytes_.size()) {
            fail("файл кончился раньше времени");
        }
        ++number_;
        const std::size_t end = std::min(bytes_.find('\n', pos_), bytes_.size());
        std::string_view text = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (text.size() > kMaxLineBytes) {
            throw SettingsError(overlongLineMessage(kMatchFileKind, file_, number_));
        }
        return text;
    }

    // The words of a line that must start with `name`.
    std::vector<std::string_view> named(std::string_view name, std::size_t count) {
        std::vector<std::string_view> words = split(next());
        if (words.empty() || words.front() != name || words.size() != count + 1) {
            fail("ожидалась строка «" + std::string(name) + "»");
        }
        words.erase(words.begin());
        return words;
    }

    [[noreturn]] void fail(const std::string& fault) const {
        throw SettingsError(lineMessageStart(kMatchFileKind, file_, number_) + fault + ".");
    }

    static std::vector<std::string_view> split(std::string_view text) {
        std::vector<std::string_view> words;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t end = std::min(text.find(' ', pos), text.size());
            if (end > pos) {
                words.push_back(text.substr(pos, end - pos));
            }
            pos = end + 1;
        }
        return words;
    }

    int number(std::string_view word, int lowest, int highest) const {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < lowest ||
            value > highest) {
            fail("«" + shownText(word) + "» — не число от " + std::to_string(lowest) + " до " +
                 std::to_string(highest));
        }
        return value;
    }

    bool onOff(std::string_view word) const { return number(word, 0, 1) == 1; }

    std::string_view rest() const { return bytes_.substr(std::min(pos_, bytes_.size())); }

  private:
    std::string_view bytes_;
    const std::filesystem::path& file_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

constexpr int kMaxNumber = 1'000'000'000;

WeightGrid readWeights(Lines& lines, std::string_view name, BoardSize size) {
    lines.named(name, 0);
    WeightGrid weights(size);
    for (int r = 0; r < size.rows; ++r) {
        const auto words = Lines::split(lines.next());
        if (words.size() != static_cast<std::size_t>(size.cols)) {
            lines.fail("ожидалось " + std::to_string(size.cols) + " весов");
        }
        for (int c = 0; c < size.cols; ++c) {
            if (words[static_cast<std::size_t>(c)] == "-") {
                weights.clearCell({c, r});
            } else {
                weights.set({c, r}, lines.number(words[static_cast<std::size_t>(c)], 0, 32767));
            }
        }
    }
    return weights;
}

std::vector<Cell> readCells(Lines& lines, std::string_view name, std::size_t most) {
    const int count = lines.number(lines.named(name, 1)[0], 0, kMaxNumber);
    if (static_cast<std::size_t>(count) > most) {
        lines.fail("слишком много клеток");
    }
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto words = Lines::split(lines.next());
        if (words.size() != 2) {
            lines.fail("ожидались столбец и строка клетки");
        }
        cells.push_back({lines.number(words[0], 0, kMaxBoardSide - 1),
                         lines.number(words[1], 0, kMaxBoardSide - 1)});
    }
    return cells;
}

} // namespace

std::filesystem::path matchFilePath(const std::filesystem::path& dir) {
    return dir / "match.dat";
}

std::string matchText(const MatchState& state) {
    std::string out;
    const BoardSize size = state.board.size();
    out.reserve(size.cellCount() * 16 + 256);
    line(out, kHeader);
    line(out, "size " + std::to_string(size.cols) + " " + std::to_string(size.rows));
    const MatchFlags& f = state.flags;
    line(out, "flags " + flag(f.firstMove) + " " + flag(f.playerThree) + " " + flag(f.playerFour) +
                  " " + flag(f.computerThree) + " " + flag(f.computerFour) + " " +
                  flag(f.playerCompletedRow) + " " + flag(f.computerMovesAgain));
    if (const auto& n = state.lastChoice) {
        line(out, "choice " + flag(n->playerThree) + " " + flag(n->playerFour) + " " +
                      flag(n->computerThree) + " " + flag(n->computerFour));
    } else {
        line(out, "choice -");
    }
    line(out, "scores " + std::to_string(state.scores.computer) + " " +
                  std::to_string(state.scores.player) + " " + std::to_string(state.scores.matches));
    line(out, "full " + flag(state.boardFull));
    weightRows(out, "defence", state.defenceWeights);
    weightRows(out, "attack", state.attackWeights);
    line(out, "occupied");
    for (int r = 0; r < size.rows; ++r) {
        std::string row;
        for (int c = 0; c < size.cols; ++c) {
            row.push_back(state.occupied.isMarked({c, r}) ? '1' : '0');
        }
        line(out, row);
    }
    cellList(out, "player", state.playerCrossedOut);
    cellList(out, "computer", state.computerCrossedOut);
    cellList(out, "first", state.firstPassCandidates);
    cellList(out, "final", state.finalCandidates);
    line(out, "board");
    for (int c = 0; c < size.cols; ++c) {
        for (int r = 0; r < size.rows; ++r) {
            line(out, state.board.text({c, r}));
        }
    }
    return out;
}

MatchState parseMatchText(std::string_view bytes, const std::filesystem::path& file) {
    Lines lines(bytes, file);
    if (lines.next() != kHeader) {
        lines.fail("это не файл прерванной игры");
    }
    const auto sizeWords = lines.named("size", 2);
    const BoardSize size{lines.number(sizeWords[0], 1, kMaxBoardSide),
                         lines.number(sizeWords[1], 1, kMaxBoardSide)};
    MatchState state;
    const auto flags = lines.named("flags", 7);
    bool* const flagFields[] = {&state.flags.firstMove,         &state.flags.playerThree,
                                &state.flags.playerFour,        &state.flags.computerThree,
                                &state.flags.computerFour,      &state.flags.playerCompletedRow,
                                &state.flags.computerMovesAgain};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        *flagFields[i] = lines.onOff(flags[i]);
    }
    const auto choice = Lines::split(lines.next());
    if (choice.size() == 2 && choice[0] == "choice" && choice[1] == "-") {
        state.lastChoice.reset();
    } else if (choice.size() == 5 && choice[0] == "choice") {
        state.lastChoice = ThreatNotes{lines.onOff(choice[1]), lines.onOff(choice[2]),
                                       lines.onOff(choice[3]), lines.onOff(choice[4])};
    } else {
        lines.fail("ожидалась строка «choice»");
    }
    const auto scores = lines.named("scores", 3);
    state.scores = {lines.number(scores[0], 0, kMaxNumber), lines.number(scores[1], 0, kMaxNumber),
                    lines.number(scores[2], 0, kMaxNumber)};
    state.boardFull = lines.onOff(lines.named("full", 1)[0]);
    state.defenceWeights = readWeights(lines, "defence", size);
    state.attackWeights = readWeights(lines, "attack", size);
    lines.named("occupied", 0);
    state.occupied = MarkGrid(size);
    for (int r = 0; r < size.rows; ++r) {
        const std::string_view row = lines.next();
        if (row.size() != static_cast<std::size_t>(size.cols) ||
            row.find_first_not_of("01") != std::string_view::npos) {
            lines.fail("ожидалось " + std::to_string(size.cols) + " знаков «0» или «1»");
        }
        for (int c = 0; c < size.cols; ++c) {
            state.occupied.set({c, r}, row[static_cast<std::size_t>(c)] == '1');
        }
    }
    // A cell may stand in a crossed-out list twice; the candidates at most once.
    const std::size_t cells = size.cellCount();
    state.playerCrossedOut = readCells(lines, "player", 8 * cells);
    state.computerCrossedOut = readCells(lines, "computer", 8 * cells);
    state.firstPassCandidates = readCells(lines, "first", cells);
    state.finalCandidates = readCells(lines, "final", cells);
    lines.named("board", 0);
    state.board = Board(size);
    for (int c = 0; c < size.cols; ++c) {
        for (int r = 0; r < size.rows; ++r) {
            state.board.setText({c, r}, lines.next());
        }
    }
    if (!lines.rest().empty()) {
        lines.fail("после последней клетки ещё что-то есть");
    }
    return state;
}

bool readMatchFile(const std::filesystem::path& file, MatchState& state) {
    const auto bytes = readSettingsFile(file, kMatchFileKind);
    if (!bytes) {
        return false;
    }
    state = parseMatchText(*bytes, file);
    return true;
}

void writeMatchFile(const MatchState& state, const std::filesystem::path& file) {
    try {
        writeFileAtomically(file, matchText(state));
    } catch (const WriteError& error) {
        throw SettingsError("Не удалось сохранить прерванную игру в файл «" + shownPath(file) +
                            "»: " + error.what() + ".");
    }
}

void removeMatchFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) {
        throw SettingsError("Не удалось удалить файл прерванной игры «" + shownPath(file) +
                            "»: " + systemReason(ec.value(), true) + ".");
    }
}

} // namespace kvarnis::storage
