// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/LineScan.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace kvarnis::scan {

// Finds the unbroken runs of one side's mark and turns each into weights, flags and completed
// rows. There are two routes to the same run evaluation: one walks every line of a single
// direction from end to end, the other visits the marks once and keeps run counters for all asked
// directions. The second finds runs in the order they end, so it sorts completed rows by line and
// place before reporting them. Flags are only ever set, so a report gathers the results of many
// runs.
void ScanReport::raise(FlagBits flags) {
    for (const Flag flag : {Flag::PlayerThree, Flag::PlayerFour, Flag::ComputerFour}) {
        if ((flags & flagBit(flag)) != 0) {
            raise(flag);
        }
    }
}

// None leaves the report unchanged, and no case clears a flag raised by an earlier run.
void ScanReport::raise(Flag flag) {
    switch (flag) {
    case Flag::PlayerThree:
        playerThree = true;
        break;
    case Flag::PlayerFour:
        playerFour = true;
        break;
    case Flag::ComputerFour:
        computerFour = true;
        break;
    case Flag::None:
        break;
    }
}

// Lines come in ascending number, each starting at its topmost or leftmost cell; scanOrderKey must
// number them the same way. Diagonals too short for a row are listed too.
std::vector<Line> linesOf(Direction direction, BoardSize size) {
    const int C = size.cols;
    const int R = size.rows;
    const Step step = stepOf(direction);
    std::vector<Line> lines;
    switch (direction) {
    case Direction::Rows:
        for (int r = 0; r < R; ++r) {
            lines.push_back({{0, r}, step, C});
        }
        break;
    case Direction::Columns:
        for (int c = 0; c < C; ++c) {
            lines.push_back({{c, 0}, step, R});
        }
        break;
    case Direction::DownLeft:
        // k is column plus row, the same along the whole diagonal. With 5 columns and 4 rows, k =
        // 6 starts at column 4, row 2 and has min(4, 1) + 1 = 2 cells.
        for (int k = 0; k <= C + R - 2; ++k) {
            const Cell first = k <= C - 1 ? Cell{k, 0} : Cell{C - 1, k - C + 1};
            lines.push_back({first, step, std::min(first.col, R - 1 - first.row) + 1});
        }
        break;
    case Direction::DownRight:
        // k is column minus row, negative for diagonals that start on the left edge: k = -2 starts
        // at column 0, row 2.
        for (int k = -(R - 1); k <= C - 1; ++k) {
            const Cell first = k >= 0 ? Cell{k, 0} : Cell{0, -k};
            lines.push_back({first, step, std::min(C - 1 - first.col, R - 1 - first.row) + 1});
        }
        break;
    }
    return lines;
}

// The scan order of a run: its line's number, then its place along the line.
std::pair<int, int> scanOrderKey(Direction direction, Cell first) {
    // Both diagonals go down one row per step, so the row serves as the place along the line. A
    // down-left run starting at column 4, row 2 gets the key {6, 2}.
    switch (direction) {
    case Direction::Rows:
        return {first.row, first.col};
    case Direction::Columns:
        return {first.col, first.row};
    case Direction::DownLeft:
        return {first.col + first.row, first.row};
    case Direction::DownRight:
        return {first.col - first.row, first.row};
    }
    return {};
}

// The rules decide from which end the cells are listed: a run over columns 2 to 6 of a row comes
// out as 2 to 6, or as 6 to 2. `n` must match the distance between `first` and `last`.
std::vector<Cell> completedRowCells(const DirectionRules& rules, Cell first, Cell last, int n) {
    const Step step = stepOf(rules.direction);
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        cells.push_back(rules.order == ListOrder::FirstToLast ? offset(first, step, i)
                                                              : offset(last, step, -i));
    }
    return cells;
}

namespace {

// Adds one run's effect to the weights and the report.
class RunEvaluator {
  public:
    RunEvaluator(const Board& board, const SideRules& side, const DirectionRules& rules,
                 WeightGrid& weights, ScanReport& report)
        : board_(board), size_(board.size()), side_(side), rules_(rules), weights_(weights),
          report_(report) {}

    // The run must be whole, from its first mark to its last. The cells just before and after it
    // gain weight only when the effect marks them as on the board, since an index is taken for
    // each.
    void evaluate(Cell first, Cell last, int n) const {
        const RunEffect effect = evaluateRun(board_, side_, rules_, first, last, n);
        report_.raise(effect.flags);
        if (effect.completed) {
            listCompletedRow(first, last, n);
        }
        if (effect.beforeOnBoard) {
            weights_.addAt(size_.index(effect.before), effect.beforeAmount);
        }
        if (effect.afterOnBoard) {
            weights_.addAt(size_.index(effect.after), effect.afterAmount);
        }
    }

  private:
    void listCompletedRow(Cell first, Cell last, int n) const {
        report_.completedRows.push_back(completedRowCells(rules_, first, last, n));
    }

    // Board, rules, weights and report are held by reference and must outlive the evaluator.
    const Board& board_;
    BoardSize size_;
    const SideRules& side_;
    const DirectionRules& rules_;
    WeightGrid& weights_;
    ScanReport& report_;
};

// One direction's share of the row-by-row walk: a run counter per line and
// the completed rows found, with the key that puts them in scan order.
template <Direction D> class DirectionWalk {
  public:
    // The evaluator reports into this walk's own found_, so each direction's rows stay apart until
    // report() merges them.
    DirectionWalk(const Board& board, const SideRules& side, const DirectionRules& rules,
                  WeightGrid& weights)
        : board_(board), size_(board.size()), side_(side),
          evaluator_(board, side, rules, weights, found_) {
        runs_.assign(lineCount(D, size_), 0);
    }
    // The evaluator points into this object.
    DirectionWalk(const DirectionWalk&) = delete;
    DirectionWalk& operator=(const DirectionWalk&) = delete;

    // A scanned mark at `cell`: the run grows, and ends here when the next
    // cell along the line is off the board or holds anything else.
    void mark(Cell cell) {
        // One counter per line is enough only because the marks of a line arrive in order from its
        // first cell to its last, each once. Another visiting order would break runs apart or join
        // them wrongly.
        int& run = runs_[lineOf(D, cell, size_)];
        ++run;
        const Cell next = offset(cell, step_, 1);
        if (!size_.contains(next) || board_.kind(next) != side_.mark) {
            // With marks in columns 3, 4 and 5 of a row, the run is 3 when column 5 is reached,
            // and the first cell lies 2 steps back, at column 3.
            const Cell first = offset(cell, step_, -(run - 1));
            const std::size_t before = found_.completedRows.size();
            evaluator_.evaluate(first, cell, run);
            // One run adds at most one completed row. It is moved out together with its sort key,
            // which leaves found_ with nothing but flags between runs.
            if (found_.completedRows.size() != before) {
                completed_.push_back(
                    {scanOrderKey(D, first), std::move(found_.completedRows.back())});
                found_.completedRows.pop_back();
            }
            run = 0;
        }
    }

    void report(ScanReport& report) {
        // Flags are merged with what the report already holds, so an earlier direction's finding
        // is not lost.
        report.playerThree = report.playerThree || found_.playerThree;
        report.playerFour = report.playerFour || found_.playerFour;
        report.computerFour = report.computerFour || found_.computerFour;
        // Runs were met in the order they ended: a column run ending in row 5 of column 7 comes
        // before one ending in row 9 of column 2, though column 2 is scanned first. No two runs
        // share a key, so the order is definite.
        std::sort(completed_.begin(), completed_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& row : completed_) {
            report.completedRows.push_back(std::move(row.second));
        }
    }

  private:
    static constexpr Step step_ = stepOf(D);
    const Board& board_;
    BoardSize size_;
    const SideRules& side_;
    ScanReport found_;
    RunEvaluator evaluator_;
    std::vector<int> runs_;
    std::vector<std::pair<std::pair<int, int>, std::vector<Cell>>> completed_;
};

} // namespace

namespace {

template <Direction D>
void walkLineByLine(const Board& board, const SideRules& side, const DirectionRules& rules,
                    WeightGrid& weights, ScanReport& report) {
    const RunEvaluator evaluator(board, side, rules, weights, report);
    for (const Line& line : linesOf(D, board.size())) {
        int run = 0;
        // The extra step past the end closes a run that touches the edge: with length 15 and marks
        // at 12 to 14, p = 15 evaluates 12 to 14. The length test comes first, so no cell beyond
        // the line is read.
        for (int p = 0; p <= line.length; ++p) {
            if (p < line.length && board.kind(line.at(p)) == side.mark) {
                ++run;
            } else if (run > 0) {
                evaluator.evaluate(line.at(p - run), line.at(p - 1), run);
                run = 0;
            }
        }
    }
}

template <Direction D>
void startIfAsked(std::optional<DirectionWalk<D>>& walk, const Board& board, const SideRules& side,
                  WeightGrid& weights, DirectionMask mask) {
    if ((mask & directionBit(D)) == 0) {
        return;
    }
    // The walk stays empty if the side has no rules for this direction, and the scan then passes
    // over it. It is built in place because it cannot be copied.
    for (const DirectionRules& rules : side.directions) {
        if (rules.direction == D) {
            walk.emplace(board, side, rules, weights);
        }
    }
}

} // namespace

// Turns the direction known at run time into the template argument, and adds to the weights and
// report without resetting them.
void scanLineByLine(const Board& board, const SideRules& side, const DirectionRules& rules,
                    WeightGrid& weights, ScanReport& report) {
    switch (rules.direction) {
    case Direction::Rows:
        return walkLineByLine<Direction::Rows>(board, side, rules, weights, report);
    case Direction::Columns:
        return walkLineByLine<Direction::Columns>(board, side, rules, weights, report);
    case Direction::DownLeft:
        return walkLineByLine<Direction::DownLeft>(board, side, rules, weights, report);
    case Direction::DownRight:
        return walkLineByLine<Direction::DownRight>(board, side, rules, weights, report);
    }
}

void scanDirections(const Board& board, const SideRules& side, WeightGrid& weights,
                    ScanReport& report, DirectionMask mask) {
    // The walks in scan order: rows, columns, down-left, down-right.
    std::tuple<std::optional<DirectionWalk<Direction::Rows>>,
               std::optional<DirectionWalk<Direction::Columns>>,
               std::optional<DirectionWalk<Direction::DownLeft>>,
               std::optional<DirectionWalk<Direction::DownRight>>>
        walks;
    std::apply([&](auto&... walk) { (startIfAsked(walk, board, side, weights, mask), ...); },
               walks);
    auto eachWalk = [&walks](auto&& action) {
        // The comma fold runs from left to right and skips empty walks, so the tuple's order is
        // also the order in which directions report.
        std::apply([&](auto&... walk) { ((walk ? action(*walk) : void()), ...); }, walks);
    };

    // Only the scanned marks need any work; the rest of a row is skipped.
    board.forEachOf(side.mark,
                    [&](Cell cell) { eachWalk([cell](auto& walk) { walk.mark(cell); }); });
    // Reporting waits until every mark has been visited, since a direction's rows can be sorted
    // only once all are found. It moves the rows out, so each walk reports once.
    eachWalk([&report](auto& walk) { walk.report(report); });
}

void scanLines(const Board& board, const SideRules& side, WeightGrid& weights, ScanReport& report) {
    scanDirections(board, side, weights, report, kAllDirections);
}

} // namespace kvarnis::scan
