// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/TurnReport.h"

#include "ui/main/BoardText.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

using kvarnis::Cell;

namespace {
// Puts a finished turn, a match result and the steps of a replay into sentences for the player. A
// turn's report follows the order of play: the player's move, the rows crossed out for it, the
// computer's answer, its rows, the score and, once the match has a result, the outcome.
// Crossed-out cells arrive as one flat list and are first cut back into rows, whereas replay steps
// already carry theirs. The functions keep no state and only read what they are given.
constexpr char kContext[] = "TurnReport";

// True for the eight neighbours of a cell: (3,3) to (4,2) is a step, (3,3) to (5,3) is not. A cell
// is no step from itself, so a repeated cell cannot start a run that stands still.
bool oneStep(Cell from, Cell to) {
    const int dc = to.col - from.col;
    const int dr = to.row - from.row;
    return std::abs(dc) <= 1 && std::abs(dr) <= 1 && (dc != 0 || dr != 0);
}
} // namespace

// Relies on the order of the list: a row goes on as long as each cell lies the same single step
// from the one before. (0,0), (1,0), (2,0), (5,5) gives (0,0)–(2,0) and then (5,5)–(5,5). An empty
// list gives no rows.
std::vector<CrossedRow> crossedRows(const std::vector<Cell>& cells) {
    std::vector<CrossedRow> rows;
    std::size_t i = 0;
    while (i < cells.size()) {
        std::size_t end = i + 1;
        // The first pair fixes the direction; without a neighbour next in the list, the cell stays
        // a row of its own with equal ends.
        if (end < cells.size() && oneStep(cells[i], cells[end])) {
            const int dc = cells[end].col - cells[i].col;
            const int dr = cells[end].row - cells[i].row;
            while (end < cells.size() && cells[end].col - cells[end - 1].col == dc &&
                   cells[end].row - cells[end - 1].row == dr) {
                ++end;
            }
        }
        rows.push_back({cells[i], cells[end - 1]});
        // The next row starts after the last cell taken, so no entry is counted in two rows.
        i = end;
    }
    return rows;
}

QString resultText(const kvarnis::Scores& scores) {
    // The winner's score first.
    const QString score = QStringLiteral("%1:%2")
                              .arg(std::max(scores.player, scores.computer))
                              .arg(std::min(scores.player, scores.computer));
    // Translated as the title's own texts.
    const auto translated = [](const char* text) {
        return QCoreApplication::translate("MainWindow", text);
    };
    if (scores.player > scores.computer) {
        return translated(QT_TRANSLATE_NOOP("MainWindow", "Вы выиграли %1")).arg(score);
    }
    if (scores.player < scores.computer) {
        return translated(QT_TRANSLATE_NOOP("MainWindow", "Компьютер выиграл %1")).arg(score);
    }
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Ничья %1")).arg(score);
}

QString turnReport(const kvarnis::Match& match) {
    const std::optional<kvarnis::Match::LatestTurn> turn = match.latestTurn();
    // Before any turn there is nothing to tell, and the report is an empty string.
    if (!turn) {
        return {};
    }
    QStringList sentences;
    const auto rowsOf = [&sentences](const std::vector<Cell>& cells, const char* sentence) {
        for (const CrossedRow& row : crossedRows(cells)) {
            // The sentence comes in as a variable, so the callers mark the literal for
            // translation, under the same context as kContext.
            sentences << QCoreApplication::translate(kContext, sentence)
                             .arg(cellPlace(row.first), cellPlace(row.last));
        }
    };
    sentences
        << QCoreApplication::translate("TurnReport", "Вы: %1.").arg(cellPlace(turn->moves.player));
    rowsOf(turn->playerCrossed, QT_TRANSLATE_NOOP("TurnReport", "Вычеркнут ваш ряд: %1 — %2."));
    if (!turn->moves.computer.empty()) {
        QStringList places;
        for (const Cell cell : turn->moves.computer) {
            places << cellPlace(cell);
        }
        // Each place has a comma of its own, hence the semicolons between places.
        sentences << QCoreApplication::translate("TurnReport", "Компьютер: %1.")
                         .arg(places.join(QStringLiteral("; ")));
    }
    rowsOf(turn->computerCrossed,
           QT_TRANSLATE_NOOP("TurnReport", "Вычеркнут ряд компьютера: %1 — %2."));
    const kvarnis::Scores& scores = match.game().scores();
    sentences << QCoreApplication::translate("TurnReport", "Счёт: вы %1, компьютер %2.")
                     .arg(scores.player)
                     .arg(scores.computer);
    if (const std::optional<kvarnis::Scores> result = match.result()) {
        sentences << QCoreApplication::translate("TurnReport", "Игра закончилась: %1.")
                         .arg(resultText(*result));
    }
    return sentences.join(QLatin1Char(' '));
}

// Cells count from 0 and the line from 1: step 5, the player at (7,2), reads "5. x 8, 3".
QString replayMoveLine(std::size_t number, const kvarnis::ReplayStep& step) {
    if (!step.cell) {
        return QCoreApplication::translate("TurnReport", "%1. Начало").arg(number);
    }
    QString line = QStringLiteral("%1. %2 %3, %4")
                       .arg(number)
                       .arg(step.player ? QLatin1Char('x') : QLatin1Char('o'))
                       .arg(step.cell->col + 1)
                       .arg(step.cell->row + 1);
    // One row is named without a number; the count appears from two rows up.
    if (step.rows.size() == 1) {
        line += QCoreApplication::translate("TurnReport", " — ряд");
    } else if (step.rows.size() > 1) {
        line += QCoreApplication::translate("TurnReport", " — ряды: %1").arg(step.rows.size());
    }
    return line;
}

QString replayStepReport(std::size_t number, std::size_t steps, const kvarnis::ReplayStep& step) {
    QStringList sentences;
    if (!step.cell) {
        sentences << QCoreApplication::translate("TurnReport", "Начало партии.");
    } else {
        sentences
            << QCoreApplication::translate("TurnReport", "Ход %1 из %2.").arg(number).arg(steps);
        // The choice is bracketed so that the place is filled into whichever sentence was picked.
        sentences << (step.player ? QCoreApplication::translate("TurnReport", "Вы: %1.")
                                  : QCoreApplication::translate("TurnReport", "Компьютер: %1."))
                         .arg(cellPlace(*step.cell));
    }
    for (const kvarnis::ReplayRow& row : step.rows) {
        sentences << (row.player
                          ? QCoreApplication::translate("TurnReport", "Вычеркнут ваш ряд: %1 — %2.")
                          : QCoreApplication::translate("TurnReport",
                                                        "Вычеркнут ряд компьютера: %1 — %2."))
                         .arg(cellPlace(row.first), cellPlace(row.last));
    }
    sentences << QCoreApplication::translate("TurnReport", "Счёт: вы %1, компьютер %2.")
                     .arg(step.scores.player)
                     .arg(step.scores.computer);
    return sentences.join(QLatin1Char(' '));
}
