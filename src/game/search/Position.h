// SPDX-License-Identifier: GPL-3.0-or-later
// The board as the search plays on it: a padded copy with the same crossing
// rule as the turn cycle, and what the search reads kept up to date along the
// four lines through every cell that changes.
#pragma once

#include "Patterns.h"
#include "scan/Board.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvarnis::search {

// What a cell holds for the search. Everything but a free cell and the two
// lower-case marks blocks both sides.
enum State : std::uint8_t { kEmpty, kMarkX, kMarkO, kCrossedX, kCrossedO, kForeign, kOffBoard };

// The sides: 0 plays "x", 1 plays "o".
[[nodiscard]] constexpr State markOf(int side) {
    return side == 0 ? kMarkX : kMarkO;
}

class Position {
  public:
    // The board as the turn cycle leaves it for a move: rows of five or more
    // lower-case marks already on it are crossed out first, counted by side.
    // Only the part of the board around the lower-case marks (and `include`)
    // is modelled, with room for the moves of a search; beyond it the board
    // counts as its edge, and its free cells only as free.
    // Models the whole board instead, when asked.
    enum class Extent : std::uint8_t { AroundMarks, WholeBoard };
    explicit Position(const Board& board, std::optional<Cell> include = std::nullopt,
                      Extent extent = Extent::AroundMarks);
    // Hands its largest buffers on to the next model built.
    ~Position();
    Position(const Position&) = default;
    Position& operator=(const Position&) = default;

    [[nodiscard]] int indexOf(Cell cell) const {
        return (cell.row - origin_.row + kPad) * width_ + cell.col - origin_.col + kPad;
    }
    [[nodiscard]] Cell cellOf(int index) const {
        return {index % width_ - kPad + origin_.col, index / width_ - kPad + origin_.row};
    }
    // Whether the cell lies in the modelled part.
    [[nodiscard]] bool modelled(Cell cell) const {
        return cell.col >= origin_.col && cell.row >= origin_.row &&
               cell.col < origin_.col + size_.cols && cell.row < origin_.row + size_.rows;
    }
    // How many cells lie between the cell and the nearest edge of the
    // modelled part that is not the board's own edge.
    [[nodiscard]] int roomToCrop(int index) const;
    // The index step along line 0 to 3: rows, columns, down-left, down-right.
    [[nodiscard]] int step(int dir) const { return step_[static_cast<std::size_t>(dir)]; }
    [[nodiscard]] State at(int index) const {
        return static_cast<State>(cells_[static_cast<std::size_t>(index)]);
    }

    [[nodiscard]] int toMove() const { return toMove_; }
    void setToMove(int side);
    [[nodiscard]] int rows(int side) const { return rows_[static_cast<std::size_t>(side)]; }
    // Rows that stood complete on the board given to the constructor.
    [[nodiscard]] int settledRows(int side) const {
        return settled_[static_cast<std::size_t>(side)];
    }
    [[nodiscard]] int freeCells() const { return free_ + freeBeyond_; }
    [[nodiscard]] int lowerMarks() const { return marks_; }
    [[nodiscard]] std::uint64_t key() const;

    // The side to move marks the free cell; the rows of five or more it
    // completes are crossed out and that side moves again, otherwise the other
    // side moves. Returns the number of rows crossed out.
    int make(int index);
    void unmake();

    // Free cells within two cells of a lower-case mark along a line.
    [[nodiscard]] const std::vector<int>& candidates() const { return candidates_; }
    [[nodiscard]] bool isCandidate(int index) const {
        return candidateAt_[static_cast<std::size_t>(index)] >= 0;
    }
    [[nodiscard]] std::size_t cellCount() const { return cells_.size(); }
    // Free cells where the side completes a row, or makes a threat that one
    // answer cannot meet (an open four, two fours, a four and an open three).
    [[nodiscard]] const std::vector<int>& fives(int side) const {
        return fives_[static_cast<std::size_t>(side)];
    }
    [[nodiscard]] const std::vector<int>& wins(int side) const {
        return wins_[static_cast<std::size_t>(side)];
    }
    // Free cells where the side makes one four and nothing more urgent.
    [[nodiscard]] const std::vector<int>& fours(int side) const {
        return fours_[static_cast<std::size_t>(side)];
    }
    // What the side's mark on the free cell would make.
    [[nodiscard]] const CellWorth& worth(int index, int side) const {
        return worth_[shapeIndex(
            &patterns_[static_cast<std::size_t>(index) * 8 + static_cast<std::size_t>(side) * 4])];
    }
    // Whether the side's mark on the free cell leaves it two cells that
    // complete a row (a four open at both ends, or two fours).
    [[nodiscard]] bool makesTwoRowCells(int index, int side) const {
        const std::uint8_t* p =
            &patterns_[static_cast<std::size_t>(index) * 8 + static_cast<std::size_t>(side) * 4];
        int cells = 0;
        for (int d = 0; d < 4; ++d) {
            cells += p[d] == kFlex4 ? 2 : (p[d] == kFour ? 1 : 0);
        }
        return cells >= 2;
    }
    // The worth of every free cell for the side, summed.
    [[nodiscard]] std::int64_t shapeSum(int side) const {
        return sums_[static_cast<std::size_t>(side)];
    }
    [[nodiscard]] int threatCount(int side, Threat threat) const {
        return threats_[static_cast<std::size_t>(side)][threat];
    }

    // The board with the moves made since the constructor, crossed rows in capitals.
    void writeTo(Board& board) const;

    static constexpr int kPad = 4; // off-board cells around, as far as a line is read
    // Free room modelled around the marks: a line of forcing moves may walk
    // that far out and still be read as on the whole board.
    static constexpr int kMargin = 32;

  private:
    struct Undo {
        int index;
        int side;
        int crossedFrom; // into crossed_
        int rows;
    };

    void settle();
    void crossOut(int index, State crossed);
    void nearMarks(int index, int delta);
    void addCandidate(int index);
    void removeCandidate(int index);
    void setState(int index, State state);
    void refreshLine(int index, int dir);
    void computeCell(int index);
    void dropCell(int index);
    void account(int index, int side, const CellWorth& before, const CellWorth& after);
    [[nodiscard]] std::vector<int>* listOf(std::size_t side, Threat threat);
    [[nodiscard]] int runLength(int index, int dir, State mark, int& first) const;

    Cell origin_;    // the modelled part's first cell on the board
    BoardSize size_; // and its size
    BoardSize boardSize_;
    int width_ = 0;
    int height_ = 0;
    std::array<int, 4> step_{};
    std::vector<std::uint8_t> cells_;
    std::vector<std::uint16_t> lines_;   // per cell and line: its eight neighbours' states
    std::vector<std::uint8_t> patterns_; // per cell: side 0's four lines, then side 1's
    std::vector<std::uint8_t> near_;     // lower-case marks within two cells along a line
    std::vector<int> candidates_;
    std::vector<int> candidateAt_; // place in candidates_, or -1
    std::array<std::vector<int>, 2> fives_;
    std::array<std::vector<int>, 2> wins_;
    std::array<std::vector<int>, 2> fours_;
    std::vector<int> listed_; // per cell and side: its place in fives_, wins_ or fours_
    std::array<std::array<int, 6>, 2> threats_{};
    std::array<std::int64_t, 2> sums_{};
    std::array<int, 2> rows_{};
    std::array<int, 2> settled_{};
    int toMove_ = 0;
    int free_ = 0;
    int freeBeyond_ = 0; // free cells outside the modelled part
    int marks_ = 0;
    std::uint64_t cellsKey_ = 0;
    std::vector<Undo> undo_;
    std::vector<int> crossed_;
    const std::array<std::array<Pattern, 1 << 16>, 2>* linePatterns_; // per side, by a cell's line
    const CellWorth* worth_;
};

} // namespace kvarnis::search
