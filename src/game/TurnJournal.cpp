// SPDX-License-Identifier: GPL-3.0-or-later
// Turns taken back and played again, from the cell changes each turn logged.
#include "TurnJournal.h"
#include "game/Game.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace kvarnis {

void Game::putBack(const Restorable& kept) {
    const int matches = now_.scores.matches; // a turn taken back never changes the count of matches
    const bool indexKept = now_.indexKept && kept.indexKept;
    now_ = kept;
    now_.scores.matches = matches;
    now_.indexKept = indexKept;
    weightsShownChanged();
}

void Game::journal(Layer layer, std::size_t index, int before, int after) {
    if (recording_ != nullptr) {
        recording_->cells.push_back({layer, static_cast<std::uint32_t>(index),
                                     static_cast<std::int16_t>(before),
                                     static_cast<std::int16_t>(after)});
    }
}

// The raw cells of a grid a rebuild rewrites whole (every grid but the board).
template <typename Visit> void Game::withLayerCells(Layer layer, Visit&& visit) {
    switch (layer) {
    case Layer::DefenceRaw:
        visit(weights_[kDefence].raw.data());
        return;
    case Layer::AttackRaw:
        visit(weights_[kAttack].raw.data());
        return;
    case Layer::Occupied:
        visit(occupied_.data());
        return;
    case Layer::Snapshot:
        visit(occupiedSnapshot_.data());
        return;
    case Layer::Board:
        break;
    }
    throw std::logic_error("the board is never rebuilt whole");
}

namespace {

// What a grid held before a rebuild, as compactly as it allows.
template <typename Value>
TurnJournal::WholeChange wholeBefore(Layer layer, const Value* values, std::size_t count) {
    TurnJournal::WholeChange whole{layer, 0, {}, {}};
    if (count == 0) {
        return whole;
    }
    whole.common = static_cast<std::int16_t>(values[0]);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < count; ++i) {
        differing += values[i] != values[0] ? 1 : 0;
    }
    if (differing > count / 4) {
        whole.values.assign(values, values + count);
        return whole;
    }
    whole.others.reserve(differing);
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i] != values[0]) {
            whole.others.emplace_back(static_cast<std::uint32_t>(i),
                                      static_cast<std::int16_t>(values[i]));
        }
    }
    return whole;
}

} // namespace

// A change of a whole grid: the turn being played keeps what it replaced.
void Game::changeWhole(Layer layer, const std::function<void()>& change) {
    if (recording_ != nullptr) {
        const std::size_t count = size().cellCount();
        withLayerCells(layer, [&](const auto* values) {
            recording_->wholeAt.push_back(recording_->cells.size());
            recording_->wholes.push_back(wholeBefore(layer, values, count));
        });
    }
    change();
}

// Playing a turn again runs a whole rebuild again on the cells as they stood then.
void Game::rebuildWhole(Layer layer) {
    switch (layer) {
    case Layer::Board:
        break; // never rebuilt whole
    case Layer::DefenceRaw:
    case Layer::AttackRaw: {
        const Side side = layer == Layer::DefenceRaw ? kDefence : kAttack;
        now_.sides[side].scan.rebuild(board_, weights_[side].raw);
        break;
    }
    case Layer::Occupied:
        (void)occupyFromBoard(); // counted again by recount()
        break;
    case Layer::Snapshot:
        std::copy(occupied_.data(), occupied_.data() + size().cellCount(),
                  occupiedSnapshot_.begin());
        break;
    }
}

// One cell of one layer, keeping the counts and the index in step, with none
// of the side effects the turn's own steps have.
void Game::setLayer(Layer layer, std::size_t index, int value, const std::string* text) {
    unindex(index);
    switch (layer) {
    case Layer::Board: {
        const bool wasFree = board_.kindAt(index) == CellText::Empty;
        const auto cols = static_cast<std::size_t>(size().cols);
        const Cell cell{static_cast<int>(index % cols), static_cast<int>(index / cols)};
        const auto kind = static_cast<CellText>(value);
        if (kind == CellText::Other) {
            board_.setText(cell, *text);
        } else {
            board_.setKind(cell, kind);
        }
        countFree(index, cell.row, wasFree, kind == CellText::Empty);
        break;
    }
    case Layer::DefenceRaw:
        weights_[kDefence].raw.setAt(index, value);
        break;
    case Layer::AttackRaw:
        weights_[kAttack].raw.setAt(index, value);
        break;
    case Layer::Occupied:
        (void)markOccupied(index, value != 0);
        break;
    case Layer::Snapshot:
        if ((occupiedSnapshot_[index] != 0) != (value != 0)) {
            markSnapshot(index, value != 0);
        }
        break;
    }
    reindex(index);
}

// The counts after whole grids came back; the index is built again when needed.
void Game::recount() {
    const std::size_t count = size().cellCount();
    unoccupied_ = 0;
    snapshotFree_ = 0;
    for (std::size_t i = 0; i < count; ++i) {
        unoccupied_ += occupied_.isMarkedAt(i) ? 0 : 1;
        snapshotFree_ += occupiedSnapshot_[i] != 0 && board_.kindAt(i) == CellText::Empty ? 1 : 0;
    }
    now_.indexKept = false;
}

void Game::replay(const TurnJournal& turn, bool forwards) {
    const auto formerText = [&](std::uint32_t index) -> const std::string* {
        for (const auto& [at, text] : turn.formerTexts) {
            if (at == index) {
                return &text;
            }
        }
        return nullptr;
    };
    const std::size_t n = turn.cells.size();
    bool whole = false;
    // A whole grid is written without the index, which is built again later.
    const auto wholesAt = [&](std::size_t k, bool reversed) {
        const std::size_t count = turn.wholes.size();
        for (std::size_t w = 0; w < count; ++w) {
            const std::size_t at = reversed ? count - 1 - w : w;
            if (turn.wholeAt[at] != k) {
                continue;
            }
            const auto& change = turn.wholes[at];
            now_.indexKept = false; // built again when next needed
            if (forwards) {
                rebuildWhole(change.layer);
            } else {
                withLayerCells(change.layer, [&](auto* values) {
                    using Value = std::remove_reference_t<decltype(*values)>;
                    if (!change.values.empty()) {
                        std::transform(change.values.begin(), change.values.end(), values,
                                       [](std::int16_t v) { return static_cast<Value>(v); });
                        return;
                    }
                    std::fill(values, values + size().cellCount(),
                              static_cast<Value>(change.common));
                    for (const auto& [index, value] : change.others) {
                        values[index] = static_cast<Value>(value);
                    }
                });
            }
            whole = true;
        }
    };
    if (forwards) {
        for (std::size_t k = 0; k < n; ++k) {
            wholesAt(k, false);
            const auto& c = turn.cells[k];
            setLayer(c.layer, c.index, c.after, nullptr);
        }
        wholesAt(n, false);
    } else {
        wholesAt(n, true);
        for (std::size_t k = n; k-- > 0;) {
            const auto& c = turn.cells[k];
            const bool foreign =
                c.layer == Layer::Board && static_cast<CellText>(c.before) == CellText::Other;
            setLayer(c.layer, c.index, c.before, foreign ? formerText(c.index) : nullptr);
            wholesAt(k, true);
        }
    }
    if (whole) {
        recount();
    }
}

void Game::takeBack(const TurnJournal& turn) {
    replay(turn, false);
    putBack(turn.before);
    playerCrossedOut_.resize(turn.playerListBefore);
    computerCrossedOut_.resize(turn.computerListBefore);
}

void Game::playAgain(const TurnJournal& turn) {
    replay(turn, true);
    putBack(turn.after);
    playerCrossedOut_.insert(playerCrossedOut_.end(), turn.playerTail.begin(),
                             turn.playerTail.end());
    computerCrossedOut_.insert(computerCrossedOut_.end(), turn.computerTail.begin(),
                               turn.computerTail.end());
}

} // namespace kvarnis
