#include "LineScan.h"

namespace kvarnis::scan {

void ScanReport::raise(Flag flag) {
    switch (flag) {
    case Flag::Line3a:
        line3a = true;
        break;
    case Flag::Line4a:
        line4a = true;
        break;
    case Flag::Line4b:
        line4b = true;
        break;
    case Flag::None:
        break;
    }
}

std::vector<Line> linesOf(Direction direction, BoardSize size) {
    const int C = size.cols;
    const int R = size.rows;
    std::vector<Line> lines;
    switch (direction) {
    case Direction::Rows:
        for (int r = 0; r < R; ++r) {
            lines.push_back({{0, r}, 1, 0, C});
        }
        break;
    case Direction::Columns:
        for (int c = 0; c < C; ++c) {
            lines.push_back({{c, 0}, 0, 1, R});
        }
        break;
    case Direction::DownLeft:
        for (int k = 0; k <= C + R - 2; ++k) {
            const Cell first = k <= C - 1 ? Cell{k, 0} : Cell{C - 1, k - C + 1};
            lines.push_back({first, -1, 1, std::min(first.col, R - 1 - first.row) + 1});
        }
        break;
    case Direction::DownRight:
        for (int k = -(R - 1); k <= C - 1; ++k) {
            const Cell first = k >= 0 ? Cell{k, 0} : Cell{0, -k};
            lines.push_back({first, 1, 1, std::min(C - 1 - first.col, R - 1 - first.row) + 1});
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

class RunEvaluator {
  public:
    RunEvaluator(const Board& board, const SideRules& side, const DirectionRules& rules,
                 WeightGrid& weights, ScanReport& report)
        : board_(board), side_(side), rules_(rules), weights_(weights), report_(report) {}

    void evaluate(const Line& line, int s, int e) const {
        const int n = e - s + 1;
        const int K = line.length;
        const bool beforeOnBoard = s >= 1;
        const bool afterOnBoard = e + 1 <= K - 1;
        const bool beforeFree = beforeOnBoard && board_.isFree(line.at(s - 1));
        const bool afterFree = afterOnBoard && board_.isFree(line.at(e + 1));
        const int base = baseWeight(n);

        if (n == 3 && (beforeFree || afterFree)) {
            report_.raise(side_.threeFlag);
        }
        if (n == 4 && (beforeFree || afterFree)) {
            report_.raise(side_.fourFlag);
        }
        if (n >= 5) {
            listCompletedRow(line, s, e);
        }

        int joinBefore = 0;
        int joinAfter = 0;
        if (n >= 2 && n <= 4) {
            if (e + 2 <= K - 1 && board_.kind(line.at(e + 2)) == CellText::LowerX) {
                joinAfter = rules_.joinAfter[n - 2];
            }
            if (s - 2 >= 0 && board_.kind(line.at(s - 2)) == CellText::LowerX) {
                joinBefore = rules_.joinBefore[n - 2];
                if (n == 3 && rules_.joinedThreeRaises4a) {
                    report_.raise(Flag::Line4a);
                }
            }
        }

        int edgeBefore = 0;
        int edgeAfter = 0;
        if (rules_.edge == EdgeRule::AlongLine) {
            edgeBefore = s <= 1 ? edgeCorrection(n) : 0;
            edgeAfter = e >= K - 3 ? edgeCorrection(n) : 0;
        } else {
            const BoardSize size = board_.size();
            edgeBefore = diagonalEdgeApplies(line.at(s - 2), size) ? edgeCorrection(n) : 0;
            edgeAfter = diagonalEdgeApplies(line.at(e + 2), size) ? edgeCorrection(n) : 0;
        }

        int openEnds = 0;
        if (rules_.openEnds && beforeFree && afterFree) {
            openEnds = openEndsBonus(n);
            if (n == 3) {
                report_.raise(Flag::Line4a);
            }
        }

        const BoardSize size = board_.size();
        if (beforeOnBoard) {
            weights_.addAt(size.index(line.at(s - 1)), n + base + joinBefore + edgeBefore + openEnds);
        }
        if (afterOnBoard) {
            weights_.addAt(size.index(line.at(e + 1)), n + base + joinAfter + edgeAfter + openEnds);
        }
    }

  private:
    void listCompletedRow(const Line& line, int s, int e) const {
        std::vector<Cell> cells;
        cells.reserve(static_cast<std::size_t>(e - s + 1));
        if (rules_.order == ListOrder::FirstToLast) {
            for (int p = s; p <= e; ++p) {
                cells.push_back(line.at(p));
            }
        } else {
            for (int p = e; p >= s; --p) {
                cells.push_back(line.at(p));
            }
        }
        report_.completedRows.push_back(std::move(cells));
    }

    const Board& board_;
    const SideRules& side_;
    const DirectionRules& rules_;
    WeightGrid& weights_;
    ScanReport& report_;
};

} // namespace

void scanDirection(const Board& board, const SideRules& side, const DirectionRules& rules,
                   WeightGrid& weights, ScanReport& report) {
    const RunEvaluator evaluator(board, side, rules, weights, report);
    const BoardSize size = board.size();
    const CellText* cells = board.data();
    for (const Line& line : linesOf(rules.direction, size)) {
        const std::ptrdiff_t stride =
            static_cast<std::ptrdiff_t>(line.stepRow) * size.cols + line.stepCol;
        auto index = static_cast<std::ptrdiff_t>(size.index(line.first));
        int run = 0;
        for (int p = 0; p < line.length; ++p, index += stride) {
            if (cells[index] == side.mark) {
                ++run;
            } else if (run > 0) {
                evaluator.evaluate(line, p - run, p - 1);
                run = 0;
            }
        }
        if (run > 0) {
            evaluator.evaluate(line, line.length - run, line.length - 1);
        }
    }
}

void scanLines(const Board& board, const SideRules& side, WeightGrid& weights,
               ScanReport& report) {
    for (const DirectionRules& rules : side.directions) {
        scanDirection(board, side, rules, weights, report);
    }
}

} // namespace kvarnis::scan
