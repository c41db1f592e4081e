// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/SideScan.h"

#include "scan/RunEffect.h"

#include <algorithm>
#include <cassert>

namespace kvarnis::scan {

// Keeps one side's scan results current, either by counting the whole board or by replacing just
// the runs that a change can affect. BoardBefore shows the earlier position by laying a few former
// kinds over the current board. SideScan::rebuild sets the weights, flag counters and completed
// rows from nothing, and update then adjusts the counters and rows while handing the weight
// changes back as deltas. Both pass each run through evaluateRun and count, so a run is taken out
// by the same arithmetic that put it in. Counters and rows must therefore match the earlier
// position when update is called.
BoardBefore::BoardBefore(const Board& now, std::vector<std::pair<std::size_t, CellText>> former)
    : now_(now), former_(std::move(former)) {
    // The binary search in kind() needs strictly ascending indices, so an equal pair fails here as
    // well as a descending one.
    assert(std::adjacent_find(former_.begin(), former_.end(), [](const auto& a, const auto& b) {
               return a.first >= b.first;
           }) == former_.end());
}

CellText BoardBefore::kind(Cell c) const {
    const std::size_t index = now_.size().index(c);
    const auto it =
        std::lower_bound(former_.begin(), former_.end(), index,
                         [](const auto& entry, std::size_t i) { return entry.first < i; });
    return it != former_.end() && it->first == index ? it->second : now_.kindAt(index);
}

std::vector<Cell> BoardBefore::changedCells() const {
    std::vector<Cell> cells;
    const auto cols = static_cast<std::size_t>(now_.cols());
    for (const auto& [index, kind] : former_) {
        // An entry whose former kind equals the present one is no change. On a board of 10
        // columns, index 23 becomes column 3, row 2.
        if (kind != now_.kindAt(index)) {
            cells.push_back({static_cast<int>(index % cols), static_cast<int>(index / cols)});
        }
    }
    return cells;
}

namespace {

constexpr int kFlagSlots = 3;

// The runs of `mark` that come within two cells of `center` along `step`.
template <typename BoardLike, typename Run>
void runsNear(const BoardLike& board, CellText mark, Cell center, Step step,
              std::vector<Run>& runs) {
    // Two cells is as far as evaluateRun reads kinds beyond a run's ends, so a run that stays
    // farther away on this line keeps its effect.
    const BoardSize size = board.size();
    const auto holds = [&](int t) {
        const Cell c = offset(center, step, t);
        return size.contains(c) && board.kind(c) == mark;
    };
    // The cells of a line on the board are one stretch, so the window's cells
    // on the board are too.
    int t = -2;
    while (t <= 2 && !size.contains(offset(center, step, t))) {
        ++t;
    }
    if (t > 2) {
        return;
    }
    // A run may begin before the window; step back to its true first mark, or its length and key
    // would be wrong.
    while (holds(t - 1) && holds(t)) {
        --t;
    }
    while (t <= 2 && size.contains(offset(center, step, t))) {
        if (!holds(t)) {
            ++t;
            continue;
        }
        // The end may lie past the window too. With marks at -4 to -1 and 2 to 3, the runs found
        // have lengths 4 and 2.
        int e = t;
        while (holds(e + 1)) {
            ++e;
        }
        const Cell first = offset(center, step, t);
        runs.push_back({size.index(first), first, offset(center, step, e), e - t + 1});
        t = e + 1;
    }
}

} // namespace

void SideScan::count(const DirectionRules& rules, int direction, Cell first, Cell last, int n,
                     FlagBits flags, bool completed, int sign) {
    // Slot i counts the runs that raise bit i, which stands for the flag of value i + 1; report()
    // uses the same shift.
    for (int slot = 0; slot < kFlagSlots; ++slot) {
        if ((flags & (1u << slot)) != 0) {
            flagRuns_[static_cast<std::size_t>(slot)] += sign;
        }
    }
    if (completed) {
        const auto [line, along] = scanOrderKey(rules.direction, first);
        const RowKey key{direction, line, along};
        if (sign > 0) {
            rows_[key] = KeptRow{direction, first, last, n};
        } else {
            // The key holds the first cell but not the length, so a row growing from 5 to 6 at its
            // far end keeps its key. The old run must be removed before the new one is added, or
            // this would erase the new entry.
            rows_.erase(key);
        }
    }
}

void SideScan::rebuild(const Board& board, WeightGrid& weights) {
    // Zero rather than the empty text, because addAt throws on an empty cell.
    weights.fill(0);
    flagRuns_ = {};
    rows_.clear();
    const BoardSize size = board.size();
    // Row by row over the scanned marks only, a run counter per line of each
    // direction; a run is taken at its last mark.
    std::array<std::vector<int>, 4> runs;
    for (std::size_t d = 0; d < 4; ++d) {
        runs[d].assign(lineCount(side_->directions[d].direction, size), 0);
    }
    board.forEachOf(side_->mark, [&](Cell cell) {
        for (std::size_t d = 0; d < 4; ++d) {
            const DirectionRules& rules = side_->directions[d];
            const Step step = stepOf(rules.direction);
            // Each step goes right or down a row, so the row-by-row walk meets the cells of any
            // line in step order and one counter per line is enough.
            int& run = runs[d][lineOf(rules.direction, cell, size)];
            ++run;
            const Cell next = offset(cell, step, 1);
            if (size.contains(next) && board.kind(next) == side_->mark) {
                continue;
            }
            const Cell first = offset(cell, step, -(run - 1));
            const RunEffect effect = evaluateRun(board, *side_, rules, first, cell, run);
            if (effect.beforeOnBoard) {
                weights.addAt(size.index(effect.before), effect.beforeAmount);
            }
            if (effect.afterOnBoard) {
                weights.addAt(size.index(effect.after), effect.afterAmount);
            }
            count(rules, static_cast<int>(d), first, cell, run, effect.flags, effect.completed, 1);
            // The next mark on this line starts a new run.
            run = 0;
        }
    });
}

// Deltas are appended, and one cell may get several, so the caller must sum them. Example: in a
// row of ten or more columns without "x", the computer's lone "o" at column 5 gains a neighbour at
// 6. Out go 2 at columns 4 and 6, in come 5 at 4 and 7, a net +3, -2 and +5.
void SideScan::update(const Board& board, const BoardBefore& before,
                      std::vector<WeightDelta>& deltas) {
    const std::vector<Cell> changed = before.changedCells();
    if (changed.empty()) {
        return;
    }
    const BoardSize size = board.size();
    std::vector<Run>& runs = runs_;
    const auto byFirst = [](const Run& a, const Run& b) { return a.firstIndex < b.firstIndex; };
    const auto sameFirst = [](const Run& a, const Run& b) { return a.firstIndex == b.firstIndex; };
    const auto take = [&](const RunEffect& effect, int sign) {
        if (effect.beforeOnBoard) {
            deltas.push_back({static_cast<std::uint32_t>(size.index(effect.before)),
                              sign * effect.beforeAmount});
        }
        if (effect.afterOnBoard) {
            deltas.push_back(
                {static_cast<std::uint32_t>(size.index(effect.after)), sign * effect.afterAmount});
        }
    };
    for (std::size_t d = 0; d < 4; ++d) {
        const DirectionRules& rules = side_->directions[d];
        const Step step = stepOf(rules.direction);
        // Out with the runs as they were...
        runs.clear();
        for (const Cell cell : changed) {
            runsNear(before, side_->mark, cell, step, runs);
        }
        std::sort(runs.begin(), runs.end(), byFirst);
        // Changed cells close together find the same run; without this it would be taken out more
        // than once. Within one direction the first cell identifies a run.
        runs.erase(std::unique(runs.begin(), runs.end(), sameFirst), runs.end());
        for (const Run& run : runs) {
            // Evaluated on the former board, since the ends and the cells beyond them may have
            // changed as well.
            const RunEffect effect = evaluateRun(before, *side_, rules, run.first, run.last, run.n);
            take(effect, -1);
            count(rules, static_cast<int>(d), run.first, run.last, run.n, effect.flags,
                  effect.completed, -1);
        }
        // ...and in with them as they are.
        runs.clear();
        for (const Cell cell : changed) {
            runsNear(board, side_->mark, cell, step, runs);
        }
        std::sort(runs.begin(), runs.end(), byFirst);
        runs.erase(std::unique(runs.begin(), runs.end(), sameFirst), runs.end());
        for (const Run& run : runs) {
            const RunEffect effect = evaluateRun(board, *side_, rules, run.first, run.last, run.n);
            take(effect, 1);
            count(rules, static_cast<int>(d), run.first, run.last, run.n, effect.flags,
                  effect.completed, 1);
        }
    }
}

void SideScan::report(ScanReport& report) const {
    for (const Flag flag : {Flag::PlayerThree, Flag::PlayerFour, Flag::ComputerFour}) {
        // A flag stays up while at least one run still raises it, so removing one of two such runs
        // doesn't lower it.
        if (flagRuns_[static_cast<std::size_t>(static_cast<int>(flag) - 1)] > 0) {
            report.raise(flag);
        }
    }
    for (const auto& [key, row] : rows_) {
        report.completedRows.push_back(
            completedRowCells(side_->directions[static_cast<std::size_t>(row.direction)], row.first,
                              row.last, row.n));
    }
}

} // namespace kvarnis::scan
