// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Match.h"
#include "game/MatchReplay.h"
#include "scan/Cell.h"

#include <QString>

#include <vector>

// A crossed-out row, from one end to the other.
struct CrossedRow {
    kvarnis::Cell first;
    kvarnis::Cell last;
    friend bool operator==(const CrossedRow&, const CrossedRow&) = default;
};

// The rows in a list of crossed-out cells: each row's cells stand together,
// one step apart along its line.
[[nodiscard]] std::vector<CrossedRow> crossedRows(const std::vector<kvarnis::Cell>& cells);

// The result of a finished match as the title shows it, the winner's score
// first: "Вы выиграли 7:5", "Компьютер выиграл 8:0", "Ничья 6:6".
[[nodiscard]] QString resultText(const kvarnis::Scores& scores);

// The sentence a screen reader is given after a turn: where the player and
// the computer played, the rows each crossed out, the score, and the result
// once the match has ended. Empty before the first turn.
[[nodiscard]] QString turnReport(const kvarnis::Match& match);

// A replay's step as the list of moves shows it: "12. o 9, 4", the column and
// the row counted from 1, with the rows it crossed out marked ("— ряд").
[[nodiscard]] QString replayMoveLine(std::size_t number, const kvarnis::ReplayStep& step);

// The sentence a screen reader is given at a replay's step: which step of
// how many, where the mark went, the rows it crossed out and the score.
[[nodiscard]] QString replayStepReport(std::size_t number, std::size_t steps,
                                       const kvarnis::ReplayStep& step);
