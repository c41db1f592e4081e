#include "scan/LineScan.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

namespace kvarnis::scan {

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

namespace {
constexpr Step kStep(Direction direction) {
    switch (direction) {
    case Direction::Rows:
        return {1, 0};
    case Direction::Columns:
        return {0, 1};
    case Direction::DownLeft:
        return {-1, 1};
    case Direction::DownRight:
        return {1, 1};
    }
    return {1, 0};
}
} // namespace

Step stepOf(Direction direction) {
    return kStep(direction);
}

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
        for (int k = 0; k <= C + R - 2; ++k) {
            const Cell first = k <= C - 1 ? Cell{k, 0} : Cell{C - 1, k - C + 1};
            lines.push_back({first, step, std::min(first.col, R - 1 - first.row) + 1});
        }
        break;
    case Direction::DownRight:
        for (int k = -(R - 1); k <= C - 1; ++k) {
            const Cell first = k >= 0 ? Cell{k, 0} : Cell{0, -k};
            lines.push_back({first, step, std::min(C - 1 - first.col, R - 1 - first.row) + 1});
        }
        break;
    }
    return lines;
}

namespace {

// A second cell off the board brings the diagonal correction when it lies
// beyond one edge only, level with an inner cell of that edge.
bool diagonalEdgeApplies(Cell second, BoardSize size) {
    const bool colOutside = second.col < 0 || second.col >= size.cols;
    const bool rowOutside = second.row < 0 || second.row >= size.rows;
    const bool colInner = second.col >= 1 && second.col <= size.cols - 2;
    const bool rowInner = second.row >= 1 && second.row <= size.rows - 2;
    return (colOutside && rowInner) || (rowOutside && colInner);
}

constexpr Cell offset(Cell cell, Step step, int times) {
    return {cell.col + times * step.dc, cell.row + times * step.dr};
}

// The scan order of a run: its line's number, then its place along the line.
std::pair<int, int> scanOrderKey(Direction direction, Cell first) {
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

// The evaluation of one run, shared by every direction and both sides; the
// differences live in the rule tables. The direction is a template argument
// only so that its step is a constant.
template <Direction D> class RunEvaluator {
  public:
    RunEvaluator(const Board& board, const SideRules& side, const DirectionRules& rules,
                 WeightGrid& weights, ScanReport& report)
        : board_(board), size_(board.size()), side_(side), rules_(rules), weights_(weights),
          report_(report) {}

    // A run of n marks from `first` to `last` along the direction. A position
    // beyond either end of the line is exactly a cell off the board.
    void evaluate(Cell first, Cell last, int n) const {
        const Cell before = offset(first, step_, -1);
        const Cell after = offset(last, step_, 1);
        const bool beforeOnBoard = size_.contains(before);
        const bool afterOnBoard = size_.contains(after);
        if (n == 1) {
            // A lone mark: no flag, join, edge or open-ends term applies.
            if (beforeOnBoard) {
                weights_.addAt(size_.index(before), 1 + baseWeight(1));
            }
            if (afterOnBoard) {
                weights_.addAt(size_.index(after), 1 + baseWeight(1));
            }
            return;
        }
        const bool beforeFree = beforeOnBoard && board_.isFree(before);
        const bool afterFree = afterOnBoard && board_.isFree(after);
        const int base = baseWeight(n);

        if (n == 3 && (beforeFree || afterFree)) {
            report_.raise(side_.threeFlag);
        }
        if (n == 4 && (beforeFree || afterFree)) {
            report_.raise(side_.fourFlag);
        }
        if (n >= 5) {
            listCompletedRow(first, last, n);
        }

        const Cell secondBefore = offset(first, step_, -2);
        const Cell secondAfter = offset(last, step_, 2);
        int joinBefore = 0;
        int joinAfter = 0;
        if (n >= 2 && n <= 4) {
            if (holdsPlayersMark(secondAfter)) {
                joinAfter = rules_.joinAfter[static_cast<std::size_t>(n - 2)];
            }
            if (holdsPlayersMark(secondBefore)) {
                joinBefore = rules_.joinBefore[static_cast<std::size_t>(n - 2)];
                if (n == 3 && rules_.joinedThreeRaises4a) {
                    report_.raise(Flag::PlayerFour);
                }
            }
        }

        bool edgeBefore = false;
        bool edgeAfter = false;
        if (rules_.edge == EdgeRule::AlongLine) {
            // The run starts on one of the line's first two cells, or ends on
            // one of its last three.
            edgeBefore = !size_.contains(secondBefore);
            edgeAfter = !size_.contains(offset(last, step_, 3));
        } else {
            edgeBefore = diagonalEdgeApplies(secondBefore, size_);
            edgeAfter = diagonalEdgeApplies(secondAfter, size_);
        }

        int openEnds = 0;
        if (rules_.openEnds && beforeFree && afterFree) {
            openEnds = openEndsBonus(n);
            if (n == 3) {
                report_.raise(Flag::PlayerFour);
            }
        }

        const int common = n + base + openEnds;
        if (beforeOnBoard) {
            weights_.addAt(size_.index(before),
                           common + joinBefore + (edgeBefore ? edgeCorrection(n) : 0));
        }
        if (afterOnBoard) {
            weights_.addAt(size_.index(after),
                           common + joinAfter + (edgeAfter ? edgeCorrection(n) : 0));
        }
    }

  private:
    bool holdsPlayersMark(Cell cell) const {
        return size_.contains(cell) && board_.kind(cell) == CellText::LowerX;
    }

    void listCompletedRow(Cell first, Cell last, int n) const {
        std::vector<Cell> cells;
        cells.reserve(static_cast<std::size_t>(n));
        if (rules_.order == ListOrder::FirstToLast) {
            for (int i = 0; i < n; ++i) {
                cells.push_back(offset(first, step_, i));
            }
        } else {
            for (int i = 0; i < n; ++i) {
                cells.push_back(offset(last, step_, -i));
            }
        }
        report_.completedRows.push_back(std::move(cells));
    }

    static constexpr Step step_ = kStep(D);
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
    DirectionWalk(const Board& board, const SideRules& side, const DirectionRules& rules,
                  WeightGrid& weights)
        : board_(board), size_(board.size()), side_(side),
          evaluator_(board, side, rules, weights, found_) {
        const int lines = D == Direction::Rows      ? size_.rows
                          : D == Direction::Columns ? size_.cols
                                                    : size_.cols + size_.rows - 1;
        runs_.assign(static_cast<std::size_t>(lines), 0);
    }
    // The evaluator points into this object.
    DirectionWalk(const DirectionWalk&) = delete;
    DirectionWalk& operator=(const DirectionWalk&) = delete;

    // A scanned mark at `cell`: the run grows, and ends here when the next
    // cell along the line is off the board or holds anything else.
    void mark(Cell cell) {
        int& run = runs_[lineOf(cell)];
        ++run;
        const Cell next = offset(cell, step_, 1);
        if (!size_.contains(next) || board_.kind(next) != side_.mark) {
            const Cell first = offset(cell, step_, -(run - 1));
            const std::size_t before = found_.completedRows.size();
            evaluator_.evaluate(first, cell, run);
            if (found_.completedRows.size() != before) {
                completed_.push_back(
                    {scanOrderKey(D, first), std::move(found_.completedRows.back())});
                found_.completedRows.pop_back();
            }
            run = 0;
        }
    }

    void report(ScanReport& report) {
        report.playerThree = report.playerThree || found_.playerThree;
        report.playerFour = report.playerFour || found_.playerFour;
        report.computerFour = report.computerFour || found_.computerFour;
        std::sort(completed_.begin(), completed_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& row : completed_) {
            report.completedRows.push_back(std::move(row.second));
        }
    }

  private:
    std::size_t lineOf(Cell cell) const {
        if constexpr (D == Direction::Rows) {
            return static_cast<std::size_t>(cell.row);
        } else if constexpr (D == Direction::Columns) {
            return static_cast<std::size_t>(cell.col);
        } else if constexpr (D == Direction::DownLeft) {
            return static_cast<std::size_t>(cell.col + cell.row);
        } else {
            return static_cast<std::size_t>(cell.col - cell.row + size_.rows - 1);
        }
    }

    static constexpr Step step_ = kStep(D);
    const Board& board_;
    BoardSize size_;
    const SideRules& side_;
    ScanReport found_;
    RunEvaluator<D> evaluator_;
    std::vector<int> runs_;
    std::vector<std::pair<std::pair<int, int>, std::vector<Cell>>> completed_;
};

} // namespace

namespace {

template <Direction D>
void walkLineByLine(const Board& board, const SideRules& side, const DirectionRules& rules,
                    WeightGrid& weights, ScanReport& report) {
    const RunEvaluator<D> evaluator(board, side, rules, weights, report);
    for (const Line& line : linesOf(D, board.size())) {
        int run = 0;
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
    for (const DirectionRules& rules : side.directions) {
        if (rules.direction == D) {
            walk.emplace(board, side, rules, weights);
        }
    }
}

} // namespace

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
        std::apply([&](auto&... walk) { ((walk ? action(*walk) : void()), ...); }, walks);
    };

    // Only the scanned marks need any work; the rest of a row is skipped.
    const BoardSize size = board.size();
    const auto* cells = reinterpret_cast<const unsigned char*>(board.data());
    const auto mark = static_cast<unsigned char>(side.mark);
    for (int r = 0; r < size.rows; ++r) {
        const unsigned char* row = cells + size.index({0, r});
        const unsigned char* end = row + size.cols;
        for (const unsigned char* p = row; p < end; ++p) {
            p = static_cast<const unsigned char*>(
                std::memchr(p, mark, static_cast<std::size_t>(end - p)));
            if (p == nullptr) {
                break;
            }
            const Cell cell{static_cast<int>(p - row), r};
            eachWalk([cell](auto& walk) { walk.mark(cell); });
        }
    }
    eachWalk([&report](auto& walk) { walk.report(report); });
}

void scanLines(const Board& board, const SideRules& side, WeightGrid& weights, ScanReport& report) {
    scanDirections(board, side, weights, report, kAllDirections);
}

} // namespace kvarnis::scan
