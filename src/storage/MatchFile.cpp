// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/MatchFile.h"

#include "AtomicFile.h"
#include "Message.h"
#include "SettingsFile.h"
#include "ShownText.h"
#include "scan/Board.h"
#include "storage/Limits.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <system_error>

namespace kvarnis::storage {

namespace {

// The first line: the name and the version. Version 1 ends with the board;
// version 2 adds the parts after it.
constexpr std::string_view kHeaderName = "kvarnis-match ";
// matchText writes this version, while parseMatchText spells out the versions it accepts. Raising
// it here alone would make every save fail, since writeMatchFile reads its own text back first.
constexpr std::string_view kVersion = "2";
// A board of 1000 by 1000 with long foreign texts stays far below the limit.
// Lines end at LF alone (a cell text may hold a CR); Lines checks them.
constexpr SettingsFileKind kMatchFileKind{QT_TRANSLATE_NOOP("storage", "файл прерванной игры"),
                                          QT_TRANSLATE_NOOP("storage", "Файл прерванной игры"),
                                          QT_TRANSLATE_NOOP("storage", "прерванная игра"),
                                          std::size_t{256} * 1024 * 1024, false};

// Lines::next takes off exactly one CR before the LF, so a text that itself ends in CR survives:
// "a" CR is written as "a" CR CR LF and read back as "a" CR. The text must not hold an LF, which
// would be read as two lines and shift everything after it.
void line(std::string& out, std::string_view text) {
    out.append(text);
    out.append("\r\n");
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

// One line "C R" per cell.
void cellLines(std::string& out, const std::vector<Cell>& cells) {
    for (const Cell cell : cells) {
        line(out, std::to_string(cell.col) + " " + std::to_string(cell.row));
    }
}

// The count in the first line tells the reader where the list ends. Two cells under "player" give
// "player 2", then for example "3 4" and "5 6"; an empty list is "player 0" alone.
void cellList(std::string& out, std::string_view name, const std::vector<Cell>& cells) {
    line(out, std::string(name) + " " + std::to_string(cells.size()));
    cellLines(out, cells);
}

// The weights go row by row, while the board texts go column by column. An empty cell is "-" and
// not 0, because 0 is a weight the reader accepts: "5 - 0" holds two weights and one empty cell.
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
    // Both the bytes and the path must outlive this object. The words and lines it hands out are
    // views into the same bytes, so they stay valid after the next call of next().
    Lines(std::string_view bytes, const std::filesystem::path& file) : bytes_(bytes), file_(file) {}

    // The number rises only after the end check, so a file that stops early is reported at its
    // last line. The last line may lack its LF: find() then gives npos, the end becomes the size,
    // and pos_ ends up one past the size.
    std::string_view next() {
        if (pos_ >= bytes_.size()) {
            fail(message(QT_TRANSLATE_NOOP("storage", "файл кончился раньше времени")));
        }
        ++number_;
        const std::size_t end = std::min(bytes_.find('\n', pos_), bytes_.size());
        std::string_view text = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        // The length is checked here because kMatchFileKind turns off the check in
        // readSettingsFile, where a lone CR also ends a line. The CR taken off above is not
        // counted.
        if (text.size() > kMaxLineBytes) {
            throw SettingsError(overlongLineMessage(kMatchFileKind, file_, number_));
        }
        return text;
    }

    // The words of a line that must start with `name`.
    std::vector<std::string_view> named(std::string_view name, std::size_t count) {
        std::vector<std::string_view> words = split(next());
        // The number of words must match exactly, and the emptiness test has to precede front().
        // named("size", 2) takes "size 10 12" and returns "10" and "12"; "size 10" is refused.
        if (words.empty() || words.front() != name || words.size() != count + 1) {
            fail(message(QT_TRANSLATE_NOOP("storage", "ожидалась строка «%1»"),
                         {std::string(name)}));
        }
        words.erase(words.begin());
        return words;
    }

    // The message names the line last handed out by next(), so a check must run before the
    // following line is read. The full stop is added here, so a fault is passed without one.
    [[noreturn]] void fail(const std::string& fault) const {
        throw SettingsError(lineMessageStart(kMatchFileKind, file_, number_) + fault + ".");
    }

    // Runs of spaces give no empty words: "a  b " becomes "a" and "b", and a line of spaces gives
    // an empty list. Callers must therefore check the size before they index.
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
        // from_chars stops at the first character it can't use, so the end is compared too: "12x"
        // is refused, not read as 12. A number too large for int sets the error, and an empty word
        // does as well.
        if (error != std::errc() || end != word.data() + word.size() || value < lowest ||
            value > highest) {
            fail(message(QT_TRANSLATE_NOOP("storage", "«%1» — не число от %2 до %3"),
                         {shownText(word), std::to_string(lowest), std::to_string(highest)}));
        }
        return value;
    }

    bool onOff(std::string_view word) const { return number(word, 0, 1) == 1; }

    // After a last line without LF, pos_ is one past the size, and substr would throw for it; the
    // clamp gives an empty rest instead.
    std::string_view rest() const { return bytes_.substr(std::min(pos_, bytes_.size())); }

  private:
    std::string_view bytes_;
    const std::filesystem::path& file_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

// The largest score the file takes. storedScore clamps to the same bound that readState checks, so
// the two must go on sharing it.
constexpr int kMaxNumber = 1'000'000'000;

WeightGrid readWeights(Lines& lines, std::string_view name, BoardSize size) {
    lines.named(name, 0);
    WeightGrid weights(size);
    for (int r = 0; r < size.rows; ++r) {
        const auto words = Lines::split(lines.next());
        // Checked before the loop below indexes the words by column. A row with too many weights
        // is refused as well.
        if (words.size() != static_cast<std::size_t>(size.cols)) {
            lines.fail(message(QT_TRANSLATE_NOOP("storage", "ожидалось %1 весов"),
                               {std::to_string(size.cols)}));
        }
        for (int c = 0; c < size.cols; ++c) {
            // The dash has to be tested first, because number() would refuse it.
            if (words[static_cast<std::size_t>(c)] == "-") {
                weights.clearCell({c, r});
            } else {
                weights.set({c, r}, lines.number(words[static_cast<std::size_t>(c)], 0, 32767));
            }
        }
    }
    return weights;
}

// N lines "C R", N given.
std::vector<Cell> readCellLines(Lines& lines, std::string_view count, std::size_t most) {
    const int n = lines.number(count, 0, kMaxNumber);
    // The count is held to the caller's bound before reserve(), so a count that is far too large
    // fails with a message and not by asking for memory. With a bound of 100, "first 101" is
    // refused before a single cell is read.
    if (static_cast<std::size_t>(n) > most) {
        lines.fail(message(QT_TRANSLATE_NOOP("storage", "слишком много клеток")));
    }
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto words = Lines::split(lines.next());
        if (words.size() != 2) {
            lines.fail(message(QT_TRANSLATE_NOOP("storage", "ожидались столбец и строка клетки")));
        }
        cells.push_back({lines.number(words[0], 0, kMaxBoardSide - 1),
                         lines.number(words[1], 0, kMaxBoardSide - 1)});
    }
    return cells;
}

std::vector<Cell> readCells(Lines& lines, std::string_view name, std::size_t most) {
    return readCellLines(lines, lines.named(name, 1)[0], most);
}

// Every score the file holds stays within what the reader takes, so that a
// count the game raised past it (a hand-made file at the limit) is kept as
// the limit.
std::string storedScore(int score) {
    // For example, -5 is stored as 0 and 1000000001 as 1000000000.
    return std::to_string(std::clamp(score, 0, kMaxNumber));
}

// A cell without a mark: free, or a foreign text, which a scan takes as free
// too, so that the match does not end while one is left.
bool hasUnmarkedCell(const Board& board) {
    const CellText* kinds = board.data();
    return std::any_of(kinds, kinds + board.size().cellCount(),
                       [](CellText kind) { return !holdsMark(kind); });
}

// --- The match itself, in a fixed order ---

void writeState(std::string& out, const MatchState& state) {
    // readState takes these lines back in exactly this order, so the two must change together. The
    // same block is written twice when there is a history: once for the current state and once for
    // the state the history starts from.
    const BoardSize size = state.board.size();
    line(out, "size " + std::to_string(size.cols) + " " + std::to_string(size.rows));
    const MatchFlags& f = state.flags;
    // The flags have no names in the file, only places. Their order must match flagFields in
    // readState.
    line(out, "flags " + flag(f.firstMove) + " " + flag(f.playerThree) + " " + flag(f.playerFour) +
                  " " + flag(f.computerThree) + " " + flag(f.computerFour) + " " +
                  flag(f.playerCompletedRow) + " " + flag(f.computerMovesAgain));
    // The line has two forms: "choice -" when there is no last choice, or four flags, as in
    // "choice 1 0 0 1".
    if (const auto& n = state.lastChoice) {
        line(out, "choice " + flag(n->playerThree) + " " + flag(n->playerFour) + " " +
                      flag(n->computerThree) + " " + flag(n->computerFour));
    } else {
        line(out, "choice -");
    }
    line(out, "scores " + storedScore(state.scores.computer) + " " +
                  storedScore(state.scores.player) + " " + storedScore(state.scores.matches));
    line(out, "full " + flag(state.boardFull));
    weightRows(out, "defence", state.defenceWeights);
    weightRows(out, "attack", state.attackWeights);
    line(out, "occupied");
    // One line per row without spaces, so three cells with only the middle one marked give "010".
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
    // One line per cell, column by column: a board of 2 columns and 2 rows goes out as (0,0),
    // (0,1), (1,0), (1,1). The whole line is the text, so it may hold spaces and needs no quoting.
    for (int c = 0; c < size.cols; ++c) {
        for (int r = 0; r < size.rows; ++r) {
            line(out, state.board.text({c, r}));
        }
    }
}

MatchState readState(Lines& lines) {
    const auto sizeWords = lines.named("size", 2);
    // The size comes first because the grids, the row lengths and the bounds of the lists below
    // all follow from it. A side of 0 is refused.
    const BoardSize size{lines.number(sizeWords[0], 1, kMaxBoardSide),
                         lines.number(sizeWords[1], 1, kMaxBoardSide)};
    MatchState state;
    const auto flags = lines.named("flags", 7);
    // The order is that of the "flags" line in writeState. named() has made sure there are seven
    // words, one for each pointer, so a new flag needs the array, the count and the writer changed
    // together.
    bool* const flagFields[] = {&state.flags.firstMove,         &state.flags.playerThree,
                                &state.flags.playerFour,        &state.flags.computerThree,
                                &state.flags.computerFour,      &state.flags.playerCompletedRow,
                                &state.flags.computerMovesAgain};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        *flagFields[i] = lines.onOff(flags[i]);
    }
    // Split by hand and not through named(), because the line has either two words or five.
    const auto choice = Lines::split(lines.next());
    if (choice.size() == 2 && choice[0] == "choice" && choice[1] == "-") {
        state.lastChoice.reset();
    } else if (choice.size() == 5 && choice[0] == "choice") {
        state.lastChoice = ThreatNotes{lines.onOff(choice[1]), lines.onOff(choice[2]),
                                       lines.onOff(choice[3]), lines.onOff(choice[4])};
    } else {
        lines.fail(message(QT_TRANSLATE_NOOP("storage", "ожидалась строка «%1»"), {"choice"}));
    }
    const auto scores = lines.named("scores", 3);
    state.scores = {lines.number(scores[0], 0, kMaxNumber), lines.number(scores[1], 0, kMaxNumber),
                    lines.number(scores[2], 0, kMaxNumber)};
    // Read to check that the line is there and holds 0 or 1. The value is replaced at the end,
    // once the board is known.
    state.boardFull = lines.onOff(lines.named("full", 1)[0]);
    state.defenceWeights = readWeights(lines, "defence", size);
    state.attackWeights = readWeights(lines, "attack", size);
    lines.named("occupied", 0);
    state.occupied = MarkGrid(size);
    for (int r = 0; r < size.rows; ++r) {
        const std::string_view row = lines.next();
        // The length must be right before the loop indexes the row. Since other characters are
        // refused here, whatever is not '1' below is '0'.
        if (row.size() != static_cast<std::size_t>(size.cols) ||
            row.find_first_not_of("01") != std::string_view::npos) {
            lines.fail(message(QT_TRANSLATE_NOOP("storage", "ожидалось %1 знаков «0» или «1»"),
                               {std::to_string(size.cols)}));
        }
        for (int c = 0; c < size.cols; ++c) {
            state.occupied.set({c, r}, row[static_cast<std::size_t>(c)] == '1');
        }
    }
    // A cell may stand in a crossed-out list twice; the candidates at most once.
    const std::size_t cells = size.cellCount();
    // On a board of 10 by 10 a crossed-out list may hold up to 800 entries and a candidate list up
    // to 100.
    state.playerCrossedOut = readCells(lines, "player", 8 * cells);
    state.computerCrossedOut = readCells(lines, "computer", 8 * cells);
    state.firstPassCandidates = readCells(lines, "first", cells);
    state.finalCandidates = readCells(lines, "final", cells);
    lines.named("board", 0);
    state.board = Board(size);
    for (int c = 0; c < size.cols; ++c) {
        for (int r = 0; r < size.rows; ++r) {
            // The line is taken whole, not split into words, so spaces inside a text are kept.
            state.board.setText({c, r}, lines.next());
        }
    }
    // The finished mark is the board's: a match ends when no cell is free. A
    // hand-made mark that says otherwise would leave a full board that never
    // ends, or a match shown as ended that is never counted.
    state.boardFull = !hasUnmarkedCell(state.board);
    return state;
}

// --- The parts after the board (version 2 on) ---
// Each starts with a line that names it; each may be missing (an older file)
// and is given at most once, in the table's order. A new part is a row here.

//   match ID C   the match's identity, and 1 when it counts in the record
void writeIdentity(std::string& out, const KeptMatch& kept) {
    line(out, "match " + kept.id.text() + " " + flag(kept.countsInRecord));
}

void readIdentity(Lines& lines, const std::vector<std::string_view>& words, KeptMatch& kept) {
    // The words still begin with the part's name, unlike those named() returns, so three words
    // mean the name, the identity and the flag. A wrong count and an unreadable identity end in
    // the same message.
    const auto id = words.size() == 3 ? MatchId::fromText(words[1]) : std::nullopt;
    if (!id) {
        lines.fail(message(
            QT_TRANSLATE_NOOP("storage", "ожидались 16 шестнадцатеричных цифр и «0» или «1»")));
    }
    // Replaces the fresh identity and the assumed flag that parseMatchText set beforehand.
    kept.id = *id;
    kept.countsInRecord = lines.onOff(words[2]);
}

// What the window showed: its first line, then the computer's cells.
void writeView(std::string& out, const MatchView& view) {
    // The progress is clamped because readView refuses a value outside 0 to 100, and such a
    // refusal would make the save fail.
    line(out, "shown " + flag(view.panel) + " " +
                  std::to_string(std::clamp(view.progress, 0, 100)) + " " +
                  std::to_string(view.computerCells.size()));
    cellLines(out, view.computerCells);
}

MatchView readView(Lines& lines, const std::vector<std::string_view>& words, BoardSize size) {
    // The name is checked here too: readHistory passes the line after its own first one without
    // having looked at it.
    if (words.size() != 4 || words[0] != "shown") {
        lines.fail(message(QT_TRANSLATE_NOOP("storage", "ожидалась строка «%1»"), {"shown"}));
    }
    MatchView view;
    view.panel = lines.onOff(words[1]);
    view.progress = lines.number(words[2], 0, 100);
    view.computerCells = readCellLines(lines, words[3], size.cellCount());
    return view;
}

void writeShown(std::string& out, const KeptMatch& kept) {
    writeView(out, kept.view);
}

void readShown(Lines& lines, const std::vector<std::string_view>& words, KeptMatch& kept) {
    // Needs the board's size, which is known because parseMatchText reads the state before the
    // trailing parts.
    kept.view = readView(lines, words, kept.state.board.size());
}

void writeHistory(std::string& out, const KeptMatch& kept) {
    // Without a history nothing is written, not even an empty part; readTrailingParts accepts its
    // absence.
    if (!kept.history) {
        return;
    }
    const MatchHistory& h = *kept.history;
    // The part is "history T P", the view and the state at the start, then T turns. The view
    // before a turn is not written, because the reader gets it from the turn before.
    line(out, "history " + std::to_string(h.turns.size()) + " " + std::to_string(h.played));
    writeView(out, h.startView);
    writeState(out, h.start);
    for (const TurnMoves& turn : h.turns) {
        line(out, "turn " + std::to_string(turn.player.col) + " " +
                      std::to_string(turn.player.row) + " " + flag(turn.after.panel) + " " +
                      std::to_string(std::clamp(turn.after.progress, 0, 100)) + " " +
                      std::to_string(turn.computer.size()));
        cellLines(out, turn.computer);
    }
}

void readHistory(Lines& lines, const std::vector<std::string_view>& words, KeptMatch& kept) {
    if (words.size() != 3) {
        lines.fail(
            message(QT_TRANSLATE_NOOP("storage", "ожидались число ходов и число сыгранных")));
    }
    MatchHistory h;
    // The played count is bounded by the turns just read: with "history 5 P", P may be 0 to 5. A
    // history longer than kMaxKeptTurns is refused here, and so also when writeMatchFile reads its
    // text back.
    const auto turns = static_cast<std::size_t>(lines.number(words[1], 0, kMaxKeptTurns));
    h.played = static_cast<std::size_t>(lines.number(words[2], 0, static_cast<int>(turns)));
    // The start state has not been read yet, so this view is bounded by the current board. The
    // turns below are bounded by the start board.
    h.startView = readView(lines, Lines::split(lines.next()), kept.state.board.size());
    h.start = readState(lines);
    const std::size_t cells = h.start.board.size().cellCount();
    // Carries the view from turn to turn: the first turn's before is the start view, the second
    // turn's before is the first turn's after, and so on.
    MatchView shown = h.startView;
    for (std::size_t i = 0; i < turns; ++i) {
        const auto turn = lines.named("turn", 5);
        TurnMoves moves;
        moves.player = {lines.number(turn[0], 0, kMaxBoardSide - 1),
                        lines.number(turn[1], 0, kMaxBoardSide - 1)};
        moves.before = shown;
        moves.after.panel = lines.onOff(turn[2]);
        moves.after.progress = lines.number(turn[3], 0, 100);
        moves.computer = readCellLines(lines, turn[4], cells);
        // The file holds these cells once, and they fill both the computer's moves and the view
        // after them. writeHistory writes turn.computer alone, so a view with other cells would
        // not come back as it was.
        moves.after.computerCells = moves.computer;
        // Must come before the move below, which may leave moves.after without its cells.
        shown = moves.after;
        h.turns.push_back(std::move(moves));
    }
    // Set only after every turn has been read; a fault on the way throws and leaves the match's
    // history alone.
    kept.history = std::move(h);
}

// The name must be the first word its write function puts out, since readTrailingParts finds the
// row by it. The read function gets that first line already split, with the name still in front,
// and takes any further lines itself.
struct TrailingPart {
    std::string_view name;
    void (*write)(std::string& out, const KeptMatch& kept);
    void (*read)(Lines& lines, const std::vector<std::string_view>& words, KeptMatch& kept);
};

constexpr TrailingPart kTrailingParts[] = {
    {"match", writeIdentity, readIdentity},
    {"shown", writeShown, readShown},
    {"history", writeHistory, readHistory},
};

void readTrailingParts(Lines& lines, KeptMatch& kept) {
    std::size_t next = 0;
    // The loop runs until no byte is left. A blank line at the end still counts as something left
    // and is refused.
    while (!lines.rest().empty()) {
        const auto words = Lines::split(lines.next());
        // The search starts at the first row still allowed. It gives null for a blank line and the
        // table's end for a name that is unknown, repeated or out of order, and all of these are
        // refused below.
        const auto known =
            words.empty() ? nullptr
                          : std::find_if(std::begin(kTrailingParts) + next,
                                         std::end(kTrailingParts), [&](const TrailingPart& part) {
                                             return part.name == words.front();
                                         });
        if (known == nullptr || known == std::end(kTrailingParts)) {
            lines.fail(
                message(QT_TRANSLATE_NOOP("storage", "после последней клетки ещё что-то есть")));
        }
        known->read(lines, words, kept);
        // After "shown", which is row 1, next becomes 2 and only "history" may follow; a second
        // "shown" or a late "match" is no longer found.
        next = static_cast<std::size_t>(known - std::begin(kTrailingParts)) + 1;
    }
}

} // namespace

std::filesystem::path matchFilePath(const std::filesystem::path& dir) {
    return dir / "match.dat";
}

std::string matchText(const KeptMatch& kept) {
    std::string out;
    // Only a starting size, to save reallocations: 1856 bytes for a board of 10 by 10. Longer
    // texts and a history make the string grow as usual.
    out.reserve(kept.state.board.size().cellCount() * 16 + 256);
    line(out, std::string(kHeaderName) + std::string(kVersion));
    writeState(out, kept.state);
    for (const TrailingPart& part : kTrailingParts) {
        part.write(out, kept);
    }
    return out;
}

KeptMatch parseMatchText(std::string_view bytes, const std::filesystem::path& file) {
    Lines lines(bytes, file);
    const std::string_view header = lines.next();
    const std::string_view version =
        header.starts_with(kHeaderName) ? header.substr(kHeaderName.size()) : "";
    // The version is compared as text up to the end of the line, so "20" or "2 " is refused and
    // not taken for 2.
    if (version != "1" && version != "2") {
        lines.fail(message(QT_TRANSLATE_NOOP("storage", "это не файл прерванной игры")));
    }
    // The fresh identity stands in until a "match" part replaces it. A file without that part gets
    // a new one at each reading.
    KeptMatch kept{readState(lines), MatchId::fresh()};
    // Without its identity (an older version's file), a match that had ended
    // was counted when it ended.
    kept.countsInRecord = !kept.state.boardFull;
    if (version == "1") {
        if (!lines.rest().empty()) {
            lines.fail(
                message(QT_TRANSLATE_NOOP("storage", "после последней клетки ещё что-то есть")));
        }
    } else {
        readTrailingParts(lines, kept);
    }
    return kept;
}

// Only a missing file gives nullopt. A file that can't be read or parsed throws SettingsError, so
// a caller can tell no match from a damaged one.
std::optional<KeptMatch> readMatchFile(const std::filesystem::path& file) {
    const auto bytes = readSettingsFile(file, kMatchFileKind);
    if (!bytes) {
        return std::nullopt;
    }
    return parseMatchText(*bytes, file);
}

// Without a file both fields are empty. A refused file is renamed, so that the next save does not
// write over it, and the reason is returned for showing. Only SettingsError is handled: running
// out of memory while parsing passes on to the caller, and the file keeps its name.
MatchFileAtStart loadMatchFile(const std::filesystem::path& file) {
    try {
        return {readMatchFile(file), std::nullopt};
    } catch (const SettingsError& refused) {
        return {std::nullopt, setRefusedFileAside(file, refused.what())};
    }
}

// The caller has already found that the moves don't fit; nothing is checked here. The text must be
// a full sentence with its stop, because setRefusedFileAside adds another one after it.
SetAside setMatchFileAsideForItsHistory(const std::filesystem::path& file) {
    return setRefusedFileAside(
        file, message(QT_TRANSLATE_NOOP("storage",
                                        "Ходы партии из файла «%1» не ведут к её позиции: партия "
                                        "продолжена без них, отменить прежние ходы нельзя."),
                      {shownPath(file)}));
}

// The text is built, measured and read back before the file is touched, so a match that could not
// be loaded again never replaces one that could. Write errors and lack of memory leave here as
// SettingsError too.
void writeMatchFile(const KeptMatch& kept, const std::filesystem::path& file) {
    // Builds the error and leaves the throw to the caller. The reason closes the sentence, so it
    // must bring its own full stop: the refusal and the write error get one added, while the
    // reader's messages already end with one.
    const auto failed = [&file](const std::string& why) {
        return SettingsError(message(
            QT_TRANSLATE_NOOP("storage", "Не удалось сохранить прерванную игру в файл «%1»: %2"),
            {shownPath(file), why}));
    };
    try {
        const std::string text = matchText(kept);
        // Made to be read, but the match may hold more than the file may (the
        // texts of a larger file): the reader itself decides.
        if (const auto refusal = refusalOfText(kMatchFileKind, text)) {
            throw failed(*refusal + ".");
        }
        try {
            (void)parseMatchText(text, file);
        } catch (const SettingsError& error) {
            throw failed(message(
                QT_TRANSLATE_NOOP("storage", "программа не смогла бы прочитать его снова. %1"),
                {error.what()}));
        }
        writeFileAtomically(file, text);
    } catch (const WriteError& error) {
        throw failed(std::string(error.what()) + ".");
    } catch (const std::bad_alloc&) {
        // The text and the parsed copy have been released by now, which leaves memory for building
        // this message.
        throw SettingsError(message(
            QT_TRANSLATE_NOOP("storage",
                              "Не хватило памяти, чтобы сохранить прерванную игру в файл «%1»."),
            {shownPath(file)}));
    }
}

void removeMatchFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // A file that is not there is no error for remove(), so removing twice is harmless; only a
    // real failure throws.
    if (ec) {
        throw SettingsError(message(
            QT_TRANSLATE_NOOP("storage", "Не удалось удалить файл прерванной игры «%1»: %2."),
            {shownPath(file), systemReason(ec.value(), true)}));
    }
}

} // namespace kvarnis::storage
