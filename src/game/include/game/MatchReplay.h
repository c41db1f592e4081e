// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Match.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kvarnis {

// A row crossed out at a step of a replay, from one end to the other.
struct ReplayRow {
    bool player = false; // the player's row ("X"), else the computer's ("O")
    Cell first;
    Cell last;

    friend bool operator==(const ReplayRow&, const ReplayRow&) = default;
};

// One step of a replay: a mark placed and the rows it crossed out. Step 0 is
// where the history starts and places nothing.
struct ReplayStep {
    std::size_t turn = 0;        // the history's turn the step belongs to
    std::size_t inTurn = 0;      // 0 the player's move, then the computer's moves in order
    std::optional<Cell> cell;    // none at step 0
    bool player = false;         // "x", else "o"
    std::vector<ReplayRow> rows; // crossed out at this step, in the order counted
    Scores scores;               // as they stood after the step

    friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
};

// The played turns of a match stepped through, one mark at a time (each of
// the computer's extra moves after a crossed-out row is a step), without
// moving the match. The board of a step is worked out from the board where
// the match stands and the turns' journals, one step from the next, so a
// step costs what it changed whatever the board's size; only the number of
// steps of each turn is kept beside the history.
// The match must not change while a replay of it lives.
class MatchReplay {
  public:
    // Stands where the match stands, at the last step.
    explicit MatchReplay(const Match& match);

    // The steps: the start and one per mark placed.
    [[nodiscard]] std::size_t stepCount() const { return firstStep_.back(); }
    [[nodiscard]] std::size_t at() const { return at_; }
    // The last step: where the match stands.
    [[nodiscard]] std::size_t lastStep() const { return firstStep_.back() - 1; }
    // Goes to a step (the nearest one when past the last).
    void goTo(std::size_t step);

    // The board as it stood after the step gone to.
    [[nodiscard]] const Board& board() const { return board_; }
    [[nodiscard]] ReplayStep step(std::size_t step) const;
    // The computer's cells as the board framed them at the step gone to:
    // those of its current turn it has played so far; at the player's move,
    // those of the answer the player was answering.
    [[nodiscard]] std::vector<Cell> framedCells() const;

  private:
    // Where a step stands in the history: its turn and the rank of its mark there.
    struct Place {
        std::size_t turn;
        std::size_t inTurn;
    };
    [[nodiscard]] Place placeOf(std::size_t step) const;
    // Where in a turn's cell changes each of its marks was placed.
    [[nodiscard]] std::vector<std::size_t> marksOf(std::size_t turn) const;
    void forward();
    void back();

    const Match& match_;
    std::size_t turns_; // the turns played
    // The number of the first step of each turn, then the number of steps.
    std::vector<std::size_t> firstStep_;
    std::size_t at_;
    Board board_;
};

} // namespace kvarnis
