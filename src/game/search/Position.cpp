// SPDX-License-Identifier: GPL-3.0-or-later
#include "Position.h"

#include "Mix.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <tuple>
#include <utility>

namespace kvarnis::search {

namespace {

// What a state is in the neighbours' keys.
constexpr std::array<unsigned, 7> kLineCode{kLineFree,    kLineX,       kLineO,      kLineBlocked,
                                            kLineBlocked, kLineBlocked, kLineBlocked};

// Where a neighbour `offset` cells along the line (-4..4, not 0) sits in a key.
constexpr unsigned shiftOf(int offset) {
    // Offsets -4 to -1 give shifts 0 to 6 and 1 to 4 give 8 to 14, closing the gap at 0. This must
    // match the neighbour order in which the pattern tables were built.
    return static_cast<unsigned>(2 * (offset < 0 ? offset + 4 : offset + 3));
}

constexpr State crossedOf(State mark) {
    return mark == kMarkX ? kCrossedX : kCrossedO;
}

// The Zobrist key of a state on a board cell, made when needed rather than
// kept in a table as large as the board. By the board's cell, not the model's
// index, so that the key does not depend on where the model crops the board.
std::uint64_t cellKey(Cell cell, State state) {
    const auto place =
        static_cast<std::uint64_t>(cell.row) * 1024 + static_cast<std::uint64_t>(cell.col);
    // The seven states fit in the three low bits, so place and state do not overlap.
    return mix((place << 3) | state);
}

State stateOf(CellText kind) {
    switch (kind) {
    case CellText::Empty:
        return kEmpty;
    case CellText::LowerX:
        return kMarkX;
    case CellText::LowerO:
        return kMarkO;
    case CellText::UpperX:
        return kCrossedX;
    case CellText::UpperO:
        return kCrossedO;
    case CellText::Other:
        break;
    }
    // Any other text blocks both sides and is left alone by `writeTo`.
    return kForeign;
}

// The lower-case marks' bounding box with `include`, widened by the margin
// and kept on the board; the whole board when there is no mark.
std::pair<Cell, BoardSize> modelledPart(const Board& board, std::optional<Cell> include) {
    // The box starts inside out, so the first cell sets all four sides and `right` stays at -1 if
    // there was none.
    int left = board.cols();
    int top = board.rows();
    int right = -1;
    int bottom = -1;
    const auto extend = [&](Cell cell) {
        left = std::min(left, cell.col);
        right = std::max(right, cell.col);
        top = std::min(top, cell.row);
        bottom = std::max(bottom, cell.row);
    };
    board.forEachOf(CellText::LowerX, extend);
    board.forEachOf(CellText::LowerO, extend);
    if (include) {
        extend(*include);
    }
    if (right < 0) {
        return {{0, 0}, board.size()};
    }
    constexpr int margin = Position::kMargin;
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(board.cols() - 1, right + margin);
    bottom = std::min(board.rows() - 1, bottom + margin);
    // Both ends are included, hence the + 1. A single mark at column 40, row 10 of a 100 by 100
    // board gives columns 8 to 72 and rows 0 to 42, a part of 65 by 43.
    return {{left, top}, {right - left + 1, bottom - top + 1}};
}

// The per-cell buffers of the largest model built last, kept for the next:
// a search builds a model per move, and on a large board fresh memory costs
// more in page faults than the search itself.
struct SpareBuffers {
    // Guards all the vectors below, as models may be built and destroyed on different threads.
    std::mutex lock;
    std::vector<std::uint8_t> cells, patterns, near;
    std::vector<std::uint16_t> lines;
    std::vector<int> candidateAt, listed;
};

SpareBuffers& spare() {
    static SpareBuffers buffers;
    return buffers;
}

template <typename T> void keepLarger(std::vector<T>& from, std::vector<T>& spare) {
    // Only the capacity matters: the old contents are overwritten by `assign` when the next model
    // takes the buffer. A smaller buffer is left to its owner to free.
    if (from.capacity() > spare.capacity()) {
        spare = std::move(from);
    }
}

} // namespace

Position::~Position() {
    SpareBuffers& s = spare();
    const std::scoped_lock held(s.lock);
    keepLarger(cells_, s.cells);
    keepLarger(patterns_, s.patterns);
    keepLarger(near_, s.near);
    keepLarger(lines_, s.lines);
    keepLarger(candidateAt_, s.candidateAt);
    keepLarger(listed_, s.listed);
}

// The order of the steps matters: cells first, then old rows crossed out, then the neighbours'
// keys, then the near counts and candidates, and last the patterns, which read the finished keys.
Position::Position(const Board& board, std::optional<Cell> include, Extent extent)
    : linePatterns_(&linePatternTables()), worth_(worthTable()) {
    std::tie(origin_, size_) = extent == Extent::WholeBoard
                                   ? std::pair<Cell, BoardSize>{{0, 0}, board.size()}
                                   : modelledPart(board, include);
    boardSize_ = board.size();
    width_ = size_.cols + 2 * kPad;
    height_ = size_.rows + 2 * kPad;
    // The same order of lines as `moves` below; keys, patterns and steps all share this index.
    step_ = {1, width_, width_ - 1, width_ + 1};
    const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    {
        SpareBuffers& s = spare();
        const std::scoped_lock held(s.lock);
        // `exchange` leaves empty vectors behind, so a second model built meanwhile allocates its
        // own. The lock is held for the handover alone, not for the filling.
        cells_ = std::exchange(s.cells, {});
        patterns_ = std::exchange(s.patterns, {});
        near_ = std::exchange(s.near, {});
        lines_ = std::exchange(s.lines, {});
        candidateAt_ = std::exchange(s.candidateAt, {});
        listed_ = std::exchange(s.listed, {});
    }
    // Everything starts as off the board and the modelled cells are then overwritten, which leaves
    // a frame of `kPad` cells. Scans along a line stop at that frame without a bounds check.
    cells_.assign(count, kOffBoard);
    for (int r = 0; r < size_.rows; ++r) {
        for (int c = 0; c < size_.cols; ++c) {
            const Cell cell{origin_.col + c, origin_.row + r};
            const State state = stateOf(board.kind(cell));
            cells_[static_cast<std::size_t>(indexOf(cell))] = state;
            free_ += state == kEmpty ? 1 : 0;
        }
    }
    const auto* kinds = board.data();
    // Counted over the whole board, less those already counted inside, so that `freeCells` holds
    // for the full board even when a part is modelled.
    freeBeyond_ =
        static_cast<int>(std::count(kinds, kinds + board.size().cellCount(), CellText::Empty)) -
        free_;
    // Must come before the keys are built: it writes `cells_` directly, and keys made earlier
    // would still show the crossed marks as live.
    settle();
    // All `kDead` is worth 0 with no threat, which agrees with the zeroed sums and empty lists.
    // From here on `refreshLine` need only book differences.
    patterns_.assign(count * 8, kDead);
    near_.assign(count, 0);
    candidateAt_.assign(count, -1);
    listed_.assign(count * 2, -1);
    // The neighbours' keys: only cells within four of a cell that is not free
    // (the frame around the board included) hold anything.
    lines_.assign(count * 4, 0);
    // Columns and rows rather than index steps, because a neighbour of a frame cell can fall
    // outside the buffer and has to be tested first.
    const std::array<std::pair<int, int>, 4> moves{{{1, 0}, {0, 1}, {-1, 1}, {1, 1}}};
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c) {
            const unsigned code = kLineCode[at(r * width_ + c)];
            if (code == kLineFree) {
                continue;
            }
            for (std::size_t d = 0; d < 4; ++d) {
                for (const int k : {-4, -3, -2, -1, 1, 2, 3, 4}) {
                    const int jc = c + k * moves[d].first;
                    const int jr = r + k * moves[d].second;
                    // Frame cells give their code to others but get no key here; they are never
                    // free, so their patterns are not read.
                    if (jc >= kPad && jr >= kPad && jc < kPad + size_.cols &&
                        jr < kPad + size_.rows) {
                        // Seen from that cell, this one is -k along the line.
                        lines_[static_cast<std::size_t>(jr * width_ + jc) * 4 + d] |=
                            static_cast<std::uint16_t>(code << shiftOf(-k));
                    }
                }
            }
        }
    }
    for (int r = 0; r < size_.rows; ++r) {
        for (int c = 0; c < size_.cols; ++c) {
            const int index = indexOf({origin_.col + c, origin_.row + r});
            const State state = at(index);
            if (state == kMarkX || state == kMarkO) {
                ++marks_;
                cellsKey_ ^= cellKey(cellOf(index), state);
                // Enters the free cells around the mark as candidates. This works before any
                // pattern is known, since it looks at the states alone.
                nearMarks(index, 1);
            } else if (state == kCrossedX || state == kCrossedO) {
                // Crossed marks are part of the key, but they bring no candidates near them.
                cellsKey_ ^= cellKey(cellOf(index), state);
            }
        }
    }
    // A line holds a pattern only with a lower-case mark among the neighbours.
    for (int r = 0; r < size_.rows; ++r) {
        for (int c = 0; c < size_.cols; ++c) {
            const int index = indexOf({origin_.col + c, origin_.row + r});
            if (at(index) != kEmpty) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                const unsigned key =
                    lines_[static_cast<std::size_t>(index) * 4 + static_cast<std::size_t>(d)];
                // The XOR sets the low bit of a pair when its two bits differ, which is so for 1
                // ("x") and 2 ("o") but not for 0 or 3. Lines that fail the test keep the `kDead`
                // they were given, the same answer the table would return.
                if (((key ^ (key >> 1)) & 0x5555u) != 0) {
                    refreshLine(index, d);
                }
            }
        }
    }
}

// Every run of five or more is found on the board as it stands, then all of
// them are crossed out: a mark shared by two rows counts for both.
void Position::settle() {
    std::vector<int> cells;
    for (int r = 0; r < size_.rows; ++r) {
        for (int c = 0; c < size_.cols; ++c) {
            const int index = indexOf({origin_.col + c, origin_.row + r});
            const State mark = at(index);
            if (mark != kMarkX && mark != kMarkO) {
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                const int step = step_[static_cast<std::size_t>(d)];
                // Starting at the first mark alone counts a run once. Reading one step back is
                // within the buffer even at the edge, thanks to the frame.
                if (at(index - step) == mark) {
                    continue; // not the first mark of its run
                }
                int n = 1;
                while (at(index + n * step) == mark) {
                    ++n;
                }
                // A longer run is still one row: seven in line add 1 here, and all seven are
                // crossed out.
                if (n >= 5) {
                    ++settled_[mark == kMarkX ? 0 : 1];
                    for (int k = 0; k < n; ++k) {
                        cells.push_back(index + k * step);
                    }
                }
            }
        }
    }
    // A mark shared by two rows is in the list twice; the second time it is already crossed and is
    // passed over.
    for (const int index : cells) {
        const State state = at(index);
        if (state == kMarkX || state == kMarkO) {
            cells_[static_cast<std::size_t>(index)] = crossedOf(state);
        }
    }
}

int Position::roomToCrop(int index) const {
    const Cell cell = cellOf(index);
    // Stays at the maximum when the modelled part reaches the board's own edge on all four sides,
    // so no crop is near.
    int room = std::numeric_limits<int>::max();
    if (origin_.col > 0) {
        // With the first modelled column at 8, a cell in column 40 has 32 to spare on this side; a
        // cell on the crop's edge has 0.
        room = std::min(room, cell.col - origin_.col);
    }
    if (origin_.row > 0) {
        room = std::min(room, cell.row - origin_.row);
    }
    if (origin_.col + size_.cols < boardSize_.cols) {
        room = std::min(room, origin_.col + size_.cols - 1 - cell.col);
    }
    if (origin_.row + size_.rows < boardSize_.rows) {
        room = std::min(room, origin_.row + size_.rows - 1 - cell.row);
    }
    return room;
}

void Position::setToMove(int side) {
    toMove_ = side;
}

std::uint64_t Position::key() const {
    // The offset keeps the number from going negative for leads down to -4096. Only the difference
    // in rows enters the key, so 3 to 1 and 2 to 0 look alike when the cells and the side to move
    // are the same.
    const auto balance = static_cast<std::uint64_t>(rows_[0] - rows_[1] + 4096);
    return cellsKey_ ^ mix(balance << 1 | static_cast<std::uint64_t>(toMove_));
}

// The cell at `index` is counted without being read, so the mark must already stand there. `first`
// receives the run's lowest index, from which `make` walks forward.
int Position::runLength(int index, int dir, State mark, int& first) const {
    const int step = step_[static_cast<std::size_t>(dir)];
    int back = 0;
    while (at(index - (back + 1) * step) == mark) {
        ++back;
    }
    int ahead = 0;
    while (at(index + (ahead + 1) * step) == mark) {
        ++ahead;
    }
    first = index - back * step;
    return back + 1 + ahead;
}

// The cell must be free and in the modelled part. The rest of the state is kept in step by
// differences, so each change here has its opposite in `unmake`.
int Position::make(int index) {
    const int side = toMove_;
    const State mark = markOf(side);
    // Has to happen while the cell's patterns still describe it. Once the mark is down, `setState`
    // no longer refreshes this cell, and its old worth would stay in the sums.
    dropCell(index);
    removeCandidate(index);
    setState(index, mark);
    cellsKey_ ^= cellKey(cellOf(index), mark);
    --free_;
    ++marks_;
    nearMarks(index, 1);

    // Every row through the new mark is found before any is crossed out: the
    // mark may complete rows along several lines at once.
    std::array<std::pair<int, int>, 4> rows{};
    int found = 0;
    for (int d = 0; d < 4; ++d) {
        int first = 0;
        const int n = runLength(index, d, mark, first);
        if (n >= 5) {
            rows[static_cast<std::size_t>(found++)] = {first, n * 4 + d};
        }
    }
    // Where this move's entries in `crossed_` begin; `unmake` restores everything from here to the
    // end.
    const int from = static_cast<int>(crossed_.size());
    for (int k = 0; k < found; ++k) {
        const auto [first, lengthAndDir] = rows[static_cast<std::size_t>(k)];
        const int step = step_[static_cast<std::size_t>(lengthAndDir % 4)];
        for (int i = 0; i < lengthAndDir / 4; ++i) {
            const int cell = first + i * step;
            // The new mark belongs to every row found, so a later row meets it already crossed.
            // Crossing it twice would take it off `marks_` and the near counts twice.
            if (at(cell) == mark) {
                crossOut(cell, crossedOf(mark));
            }
        }
    }
    rows_[static_cast<std::size_t>(side)] += found;
    // A completed row gives the same side another move, so sides do not simply alternate and the
    // undo record has to hold the side.
    if (found == 0) {
        toMove_ = 1 - side;
    }
    undo_.push_back({index, side, from, found});
    return found;
}

// The cell must hold a lower-case mark. Its code goes from 1 or 2 to 3, so lines that counted it
// for its owner now find it blocking both sides.
void Position::crossOut(int index, State crossed) {
    const State mark = at(index);
    setState(index, crossed);
    // XOR takes the old state out of the key and puts the new one in.
    cellsKey_ ^= cellKey(cellOf(index), mark) ^ cellKey(cellOf(index), crossed);
    --marks_;
    // Free cells that were candidates through this mark alone drop out of the list.
    nearMarks(index, -1);
    crossed_.push_back(index);
}

// Takes back the latest move, so calls must pair with `make` in last-in, first-out order, with at
// least one move outstanding.
void Position::unmake() {
    const Undo undo = undo_.back();
    undo_.pop_back();
    const State mark = markOf(undo.side);
    const auto from = static_cast<std::size_t>(undo.crossedFrom);
    // If the move completed a row, its own mark is among these cells. It has to become a
    // lower-case mark again before it is removed below, or the key and the counts would not
    // balance.
    for (std::size_t i = crossed_.size(); i-- > from;) {
        const int cell = crossed_[i];
        cellsKey_ ^= cellKey(cellOf(cell), crossedOf(mark)) ^ cellKey(cellOf(cell), mark);
        setState(cell, mark);
        ++marks_;
        nearMarks(cell, 1);
    }
    crossed_.resize(from);
    rows_[static_cast<std::size_t>(undo.side)] -= undo.rows;
    toMove_ = undo.side;

    const int index = undo.index;
    setState(index, kEmpty);
    cellsKey_ ^= cellKey(cellOf(index), mark);
    ++free_;
    --marks_;
    nearMarks(index, -1);
    // `setState` refreshes the neighbours but not the cell itself, and its stored patterns date
    // from before the move.
    computeCell(index);
    // The near count was kept up while the cell was taken, so it tells whether the cell belongs in
    // the list. The cell goes to the end: the order of `candidates_` may differ from before the
    // move.
    if (near_[static_cast<std::size_t>(index)] > 0) {
        addCandidate(index);
    }
}

void Position::nearMarks(int index, int delta) {
    for (const int step : step_) {
        for (const int k : {-2, -1, 1, 2}) {
            const int cell = index + k * step;
            auto& count = near_[static_cast<std::size_t>(cell)];
            // Counted for taken and frame cells as well, since `unmake` relies on the count when a
            // cell becomes free. At most 16 marks can be near, four on each line.
            count = static_cast<std::uint8_t>(count + delta);
            if (at(cell) != kEmpty) {
                continue;
            }
            // A count of 1 after an increase, or 0 after a decrease, means the cell has just
            // crossed the border between having no mark near and having one.
            if (delta > 0 && count == 1) {
                addCandidate(cell);
            } else if (delta < 0 && count == 0) {
                removeCandidate(cell);
            }
        }
    }
}

void Position::addCandidate(int index) {
    auto& at = candidateAt_[static_cast<std::size_t>(index)];
    if (at < 0) {
        at = static_cast<int>(candidates_.size());
        candidates_.push_back(index);
    }
}

void Position::removeCandidate(int index) {
    auto& at = candidateAt_[static_cast<std::size_t>(index)];
    if (at >= 0) {
        // The last candidate fills the gap, so removal takes constant time but changes the order.
        const int last = candidates_.back();
        candidates_[static_cast<std::size_t>(at)] = last;
        candidateAt_[static_cast<std::size_t>(last)] = at;
        candidates_.pop_back();
        // Comes last on purpose: when the cell is itself the last entry, the line that moves
        // `last` has just written its old place back.
        at = -1;
    }
}

// The cell's new state goes into its neighbours' keys; the free ones among
// them read their pattern along that line again.
void Position::setState(int index, State state) {
    // The difference as bits: "x" turning into a crossed "x" is 1 ^ 3 = 2. Applying the same
    // difference again undoes it, which lets `make` and `unmake` share this code.
    const unsigned change = kLineCode[at(index)] ^ kLineCode[state];
    cells_[static_cast<std::size_t>(index)] = state;
    // Two blocking states look the same to the neighbours, so their keys and patterns stand.
    if (change == 0) {
        return;
    }
    for (int d = 0; d < 4; ++d) {
        const int step = step_[static_cast<std::size_t>(d)];
        for (int k = 1; k <= 4; ++k) {
            // Four cells either way cannot leave the buffer, since `kPad` is as wide as this
            // reach. Keys of taken cells are updated too, so that `computeCell` finds them current
            // when such a cell is freed.
            const int before = index - k * step; // sees this cell k ahead
            const int after = index + k * step;  // sees it k behind
            lines_[static_cast<std::size_t>(before) * 4 + static_cast<std::size_t>(d)] ^=
                static_cast<std::uint16_t>(change << shiftOf(k));
            lines_[static_cast<std::size_t>(after) * 4 + static_cast<std::size_t>(d)] ^=
                static_cast<std::uint16_t>(change << shiftOf(-k));
            // Taken cells are skipped because they have no share in the sums; refreshing one would
            // add a worth that `dropCell` had removed.
            if (at(before) == kEmpty) {
                refreshLine(before, d);
            }
            if (at(after) == kEmpty) {
                refreshLine(after, d);
            }
        }
    }
}

// The cell's pattern along one line, for both sides, from its neighbours' key.
void Position::refreshLine(int index, int dir) {
    // The cell must be free, and its key already up to date.
    const auto d = static_cast<std::size_t>(dir);
    const std::uint16_t key = lines_[static_cast<std::size_t>(index) * 4 + d];
    std::uint8_t* p = &patterns_[static_cast<std::size_t>(index) * 8];
    const Pattern new0 = (*linePatterns_)[0][key];
    const Pattern new1 = (*linePatterns_)[1][key];
    // Most table lookups that give the same pattern end here, without touching sums or lists.
    if (p[d] != new0) {
        // The reference points into the worth table, not at the patterns, so it still names the
        // old shape after `p[d]` changes.
        const CellWorth& before = worth_[shapeIndex(p)];
        p[d] = new0;
        account(index, 0, before, worth_[shapeIndex(p)]);
    }
    if (p[4 + d] != new1) {
        const CellWorth& before = worth_[shapeIndex(p + 4)];
        p[4 + d] = new1;
        account(index, 1, before, worth_[shapeIndex(p + 4)]);
    }
}

// A cell free again: its patterns from scratch.
void Position::computeCell(int index) {
    std::uint8_t* p = &patterns_[static_cast<std::size_t>(index) * 8];
    // The patterns can be cleared without booking it, because `dropCell` already took their worth
    // out when the cell was marked. `refreshLine` then adds the new worth line by line.
    std::fill(p, p + 8, kDead);
    for (int d = 0; d < 4; ++d) {
        refreshLine(index, d);
    }
}

// A cell taken: what it was worth to either side leaves the sums.
void Position::dropCell(int index) {
    for (int side = 0; side < 2; ++side) {
        // `worth_[0]` is the shape of four dead lines: worth 0 and no threat. The stored patterns
        // are left as they are until the cell is free again.
        account(index, side, worth(index, side), worth_[0]);
    }
}

void Position::account(int index, int side, const CellWorth& before, const CellWorth& after) {
    const auto s = static_cast<std::size_t>(side);
    // Adding the difference keeps `shapeSum` current without a pass over the board.
    sums_[s] += after.value - before.value;
    if (before.threat == after.threat) {
        return;
    }
    // The counts start at 0 and move by differences, so the `kNoThreat` entry is a running balance
    // and not a number of cells.
    --threats_[s][before.threat];
    ++threats_[s][after.threat];
    // One place per cell and side is enough, as a cell has a single threat for a side and so is in
    // at most one of that side's lists.
    int& place = listed_[static_cast<std::size_t>(index) * 2 + s];
    const auto leave = [&](std::vector<int>& list) {
        const int last = list.back();
        list[static_cast<std::size_t>(place)] = last;
        listed_[static_cast<std::size_t>(last) * 2 + s] = place;
        list.pop_back();
        // Set after the last entry's place is written, because that entry may be this very cell.
        place = -1;
    };
    const auto join = [&](std::vector<int>& list) {
        place = static_cast<int>(list.size());
        list.push_back(index);
    };
    // Leaving must come before joining, since both use the same `place`. A change from
    // `kThreatFour` to `kThreatWin` moves the cell from `fours_` to `wins_`.
    if (std::vector<int>* list = listOf(s, before.threat)) {
        leave(*list);
    }
    if (std::vector<int>* list = listOf(s, after.threat)) {
        join(*list);
    }
}

std::vector<int>* Position::listOf(std::size_t side, Threat threat) {
    switch (threat) {
    case kThreatFive:
        return &fives_[side];
    case kThreatWin:
        return &wins_[side];
    case kThreatFour:
        return &fours_[side];
    default:
        // Open threes, single or double, are counted in `threats_` but have no list of cells.
        return nullptr;
    }
}

// Writes the modelled part alone and leaves the rest of `board` untouched, so the board given must
// cover that part. Rows crossed out by `settle` are written as capitals too.
void Position::writeTo(Board& board) const {
    for (int r = 0; r < size_.rows; ++r) {
        for (int c = 0; c < size_.cols; ++c) {
            CellText kind = CellText::Empty;
            switch (at(indexOf({origin_.col + c, origin_.row + r}))) {
            case kEmpty:
                kind = CellText::Empty;
                break;
            case kMarkX:
                kind = CellText::LowerX;
                break;
            case kMarkO:
                kind = CellText::LowerO;
                break;
            case kCrossedX:
                kind = CellText::UpperX;
                break;
            case kCrossedO:
                kind = CellText::UpperO;
                break;
            default:
                continue; // a foreign text stays as it is
            }
            const Cell cell{origin_.col + c, origin_.row + r};
            // Cells that already agree are not set again.
            if (board.kind(cell) != kind) {
                board.setKind(cell, kind);
            }
        }
    }
}

} // namespace kvarnis::search
