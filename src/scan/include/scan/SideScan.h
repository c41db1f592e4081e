// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"
#include "scan/Grids.h"
#include "scan/LineScan.h"
#include "scan/ScanRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace kvarnis::scan {

// The board as it stood before some cells changed: the board as it is, with
// the former kinds of the changed cells laid over it.
class BoardBefore {
  public:
    // `former` holds one (cell index, former kind) pair per changed cell, in
    // the order of the indices.
    BoardBefore(const Board& now, std::vector<std::pair<std::size_t, CellText>> former);

    [[nodiscard]] BoardSize size() const { return now_.size(); }
    [[nodiscard]] CellText kind(Cell c) const;
    // The changed cells, row by row.
    [[nodiscard]] std::vector<Cell> changedCells() const;

  private:
    const Board& now_;
    std::vector<std::pair<std::size_t, CellText>> former_; // sorted by index
};

// A weight change of one cell.
struct WeightDelta {
    std::uint32_t index;
    int amount;
};

// One side's scan, kept between calls: what every run of the board gives,
// counted so that a change of a few cells re-evaluates only the runs near
// them. The weights themselves live with the caller.
class SideScan {
  public:
    explicit SideScan(const SideRules& side) : side_(&side) {}

    // A whole scan of `board`: `weights` are set to 0 and every run added.
    void rebuild(const Board& board, WeightGrid& weights);

    // Moves the kept scan from `before` to `board`: every run within two
    // cells of a changed cell along any direction is taken out as it was and
    // put back as it is. The weight changes are appended to `deltas`.
    void update(const Board& board, const BoardBefore& before, std::vector<WeightDelta>& deltas);

    // What a whole scan of the board would report besides the weights.
    void report(ScanReport& report) const;

  private:
    struct KeptRow {
        int direction; // index into the side's direction rules
        Cell first;
        Cell last;
        int n;
    };
    using RowKey = std::tuple<int, int, int>; // direction, line, place along it

    void count(const DirectionRules& rules, int direction, Cell first, Cell last, int n,
               FlagBits flags, bool completed, int sign);

    // A run found near a changed cell.
    struct Run {
        std::size_t firstIndex;
        Cell first;
        Cell last;
        int n;
    };

    const SideRules* side_;
    std::array<int, 3> flagRuns_{}; // runs raising each flag
    std::vector<Run> runs_;         // room reused from call to call
    std::map<RowKey, KeptRow> rows_;
};

} // namespace kvarnis::scan
