// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/MatchReplay.h"

#include "MatchTurn.h"

#include <algorithm>

namespace kvarnis {

namespace {

// Steps through a match's played turns one mark at a time, on a board of its own that starts from
// the game's present one. A step is one X or O written on an empty cell, with the board changes
// logged after it up to the turn's next mark. The constructor numbers the steps, placeOf turns a
// number into a turn and a mark within it, and marksOf finds that mark in the journal. goTo then
// walks the board with forward and back, while step and framedCells read the history without
// moving it.
bool placesMark(const TurnJournal::CellChange& change) {
    const auto before = static_cast<CellText>(change.before);
    const auto after = static_cast<CellText>(change.after);
    return change.layer == Layer::Board && before == CellText::Empty &&
           (after == CellText::LowerX || after == CellText::LowerO);
}

Cell cellAt(BoardSize size, std::size_t index) {
    const auto cols = static_cast<std::size_t>(size.cols);
    return {static_cast<int>(index % cols), static_cast<int>(index / cols)};
}

} // namespace

MatchReplay::MatchReplay(const Match& match)
    : match_(match), turns_(match.historyPlayed()), board_(match.game().board()) {
    // Holds each turn's first step and, at the end, one past the final step: turns of 2 and 3
    // marks give 1, 3, 6. Step 0 is the position before the first turn.
    firstStep_.reserve(turns_ + 1);
    std::size_t next = 1;
    for (std::size_t t = 0; t < turns_; ++t) {
        firstStep_.push_back(next);
        const auto& cells = match_.turns_[t]->journal.cells;
        next += static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), placesMark));
    }
    firstStep_.push_back(next);
    // The board taken from the game already shows the played turns, so the replay starts at the
    // end.
    at_ = lastStep();
}

// The step must be at least 1, as no turn starts before that. With 1, 3, 6, step 5 gives turn 1
// and mark 2, both counted from 0. Where turns share a first step the last of them is taken, which
// passes over turns without a mark.
MatchReplay::Place MatchReplay::placeOf(std::size_t step) const {
    // The last turn whose first step is not after `step`.
    const auto after = std::upper_bound(firstStep_.begin(), firstStep_.end() - 1, step);
    const auto turn = static_cast<std::size_t>(after - firstStep_.begin()) - 1;
    return {turn, step - firstStep_[turn]};
}

std::vector<std::size_t> MatchReplay::marksOf(std::size_t turn) const {
    const auto& cells = match_.turns_[turn]->journal.cells;
    std::vector<std::size_t> marks;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (placesMark(cells[k])) {
            marks.push_back(k);
        }
    }
    return marks;
}

void MatchReplay::goTo(std::size_t step) {
    step = std::min(step, lastStep());
    while (at_ < step) {
        forward();
    }
    while (at_ > step) {
        back();
    }
}

// A step's board changes run from its mark to the next mark of its turn.
void MatchReplay::forward() {
    const Place place = placeOf(at_ + 1);
    const TurnJournal& journal = match_.turns_[place.turn]->journal;
    const std::vector<std::size_t> marks = marksOf(place.turn);
    const std::size_t end =
        place.inTurn + 1 < marks.size() ? marks[place.inTurn + 1] : journal.cells.size();
    for (std::size_t k = marks[place.inTurn]; k < end; ++k) {
        const auto& change = journal.cells[k];
        if (change.layer == Layer::Board) {
            board_.setKind(cellAt(board_.size(), change.index),
                           static_cast<CellText>(change.after));
        }
    }
    ++at_;
}

void MatchReplay::back() {
    const Place place = placeOf(at_);
    const TurnJournal& journal = match_.turns_[place.turn]->journal;
    const std::vector<std::size_t> marks = marksOf(place.turn);
    const std::size_t end =
        place.inTurn + 1 < marks.size() ? marks[place.inTurn + 1] : journal.cells.size();
    // Backwards, so that a cell changed twice within the step ends with what it held first; the
    // mark itself is undone last.
    for (std::size_t k = end; k-- > marks[place.inTurn];) {
        const auto& change = journal.cells[k];
        if (change.layer != Layer::Board) {
            continue;
        }
        const Cell cell = cellAt(board_.size(), change.index);
        const auto kind = static_cast<CellText>(change.before);
        if (kind != CellText::Other) {
            board_.setKind(cell, kind);
            continue;
        }
        // A foreign text of a state set by hand, kept by the turn that wrote over it.
        for (const auto& [index, text] : journal.formerTexts) {
            if (index == change.index) {
                board_.setText(cell, text);
                break;
            }
        }
    }
    --at_;
}

ReplayStep MatchReplay::step(std::size_t step) const {
    ReplayStep shown;
    step = std::min(step, lastStep());
    // No mark has been placed yet, so only the scores are filled in.
    if (step == 0) {
        shown.scores =
            turns_ > 0 ? match_.turns_[0]->journal.before.scores : match_.game().scores();
        return shown;
    }
    const Place place = placeOf(step);
    const TurnJournal& journal = match_.turns_[place.turn]->journal;
    const std::vector<std::size_t> marks = marksOf(place.turn);
    const std::size_t begin = marks[place.inTurn];
    const std::size_t end =
        place.inTurn + 1 < marks.size() ? marks[place.inTurn + 1] : journal.cells.size();
    const auto& mark = journal.cells[begin];
    shown.turn = place.turn;
    shown.inTurn = place.inTurn;
    shown.cell = cellAt(board_.size(), mark.index);
    shown.player = static_cast<CellText>(mark.after) == CellText::LowerX;
    shown.scores = journal.before.scores;
    // Each side's rows of the turn follow one another in its tail.
    std::size_t playerEnd = 0;
    std::size_t computerEnd = 0;
    // The break relies on rows being in order of their `at`. Rows of the turn's earlier steps are
    // not shown, yet they count in the scores and move `from` on: with tailEnd 5 and then 10 for
    // one side, its second row spans tail entries 5 to 9.
    for (const auto& row : journal.rows) {
        if (row.at >= end) {
            break;
        }
        std::size_t& from = row.player ? playerEnd : computerEnd;
        if (row.at >= begin) {
            const std::vector<Cell>& tail = row.player ? journal.playerTail : journal.computerTail;
            shown.rows.push_back({row.player, tail[from], tail[row.tailEnd - 1]});
        }
        from = row.tailEnd;
        ++(row.player ? shown.scores.player : shown.scores.computer);
    }
    return shown;
}

std::vector<Cell> MatchReplay::framedCells() const {
    if (turns_ == 0) {
        return match_.view().computerCells;
    }
    if (at_ == 0) {
        return match_.turns_[0]->moves.before.computerCells;
    }
    const Place place = placeOf(at_);
    const TurnMoves& moves = match_.turns_[place.turn]->moves;
    // The turn's first mark leaves the frame as it was before the turn; at inTurn 2 the first two
    // of the computer's cells are framed.
    if (place.inTurn == 0) {
        return moves.before.computerCells;
    }
    const auto taken = std::min(place.inTurn, moves.computer.size());
    return {moves.computer.begin(), moves.computer.begin() + static_cast<std::ptrdiff_t>(taken)};
}

} // namespace kvarnis
