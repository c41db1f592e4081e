// SPDX-License-Identifier: GPL-3.0-or-later
// The single places where a cell of the board, of the weights, of the
// occupied grid or of the snapshot changes, keeping the counts and the
// candidate index in step.
#include "TurnRecord.h"
#include "game/Game.h"

#include <algorithm>

namespace kvarnis {

void Game::unindex(std::size_t index) {
    if (indexKept_ && occupiedSnapshot_[index] == 0) {
        index_.erase(static_cast<std::uint32_t>(index), defence_.raw.data()[index],
                     attack_.raw.data()[index], board_.kindAt(index) == CellText::Empty);
    }
}

void Game::reindex(std::size_t index) {
    if (indexKept_ && occupiedSnapshot_[index] == 0) {
        index_.insert(static_cast<std::uint32_t>(index), defence_.raw.data()[index],
                      attack_.raw.data()[index], board_.kindAt(index) == CellText::Empty);
    }
}

void Game::setCell(Cell cell, CellText kind) {
    const std::size_t index = size().index(cell);
    const CellText former = board_.kindAt(index);
    if (former == kind) {
        return;
    }
    unindex(index);
    changes_.push_back({static_cast<std::uint32_t>(index), former});
    if (recording_ != nullptr && former == CellText::Other) {
        recording_->formerTexts.emplace_back(static_cast<std::uint32_t>(index), board_.text(cell));
    }
    journal(Layer::Board, index, static_cast<int>(former), static_cast<int>(kind));
    board_.setKind(cell, kind);
    countFree(index, cell.row, former == CellText::Empty, kind == CellText::Empty);
    reindex(index);
}

// A cell became free or was taken: the free counts follow.
void Game::countFree(std::size_t index, int row, bool wasFree, bool isFree) {
    if (wasFree == isFree) {
        return;
    }
    const auto step = isFree ? std::ptrdiff_t{1} : std::ptrdiff_t{-1};
    freeCells_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(freeCells_) + step);
    freeByRow_[static_cast<std::size_t>(row)] += static_cast<int>(step);
    if (occupiedSnapshot_[index] != 0) {
        snapshotFree_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(snapshotFree_) + step);
    }
}

// The occupied grid's cell and its count; false when the cell already was so.
bool Game::markOccupied(std::size_t index, bool marked) {
    if (occupied_.isMarkedAt(index) == marked) {
        return false;
    }
    occupied_.setAt(index, marked);
    unoccupied_ = marked ? unoccupied_ - 1 : unoccupied_ + 1;
    return true;
}

// The snapshot's cell and the count of free cells in it.
void Game::markSnapshot(std::size_t index, bool marked) {
    occupiedSnapshot_[index] = marked ? 1 : 0;
    if (board_.kindAt(index) == CellText::Empty) {
        snapshotFree_ = marked ? snapshotFree_ + 1 : snapshotFree_ - 1;
    }
}

void Game::setOccupied(std::size_t index, bool marked) {
    if (occupied_.isMarkedAt(index) == marked) {
        return;
    }
    journal(Layer::Occupied, index, marked ? 0 : 1, marked ? 1 : 0);
    markOccupied(index, marked);
    occupiedChanged_.push_back(static_cast<std::uint32_t>(index));
}

// A zeroed weight stays 0 when its cell leaves the snapshot; the weights are
// then no longer what the scan made of the board.
void Game::keepZeroedLeaving(std::size_t index) {
    for (SideWeights* side : {&defence_, &attack_}) {
        if (side->zeroed && side->raw.data()[index] != 0) {
            journal(side == &defence_ ? Layer::DefenceRaw : Layer::AttackRaw, index,
                    side->raw.data()[index], 0);
            side->raw.setAt(index, 0);
            side->kept = false;
        }
    }
}

void Game::setSnapshot(std::size_t index, bool marked) {
    const bool was = occupiedSnapshot_[index] != 0;
    if (was == marked) {
        return;
    }
    unindex(index);
    if (was) {
        keepZeroedLeaving(index);
    }
    journal(Layer::Snapshot, index, was ? 1 : 0, marked ? 1 : 0);
    markSnapshot(index, marked);
    reindex(index);
}

void Game::setRaw(SideWeights& side, std::size_t index, int value) {
    unindex(index);
    journal(&side == &defence_ ? Layer::DefenceRaw : Layer::AttackRaw, index,
            side.raw.data()[index], value);
    side.raw.setAt(index, value);
    reindex(index);
}

void Game::addWeights(SideWeights& side, std::vector<scan::WeightDelta>& deltas) {
    std::sort(deltas.begin(), deltas.end(),
              [](const auto& a, const auto& b) { return a.index < b.index; });
    for (std::size_t k = 0; k < deltas.size();) {
        const std::uint32_t index = deltas[k].index;
        int sum = 0;
        for (; k < deltas.size() && deltas[k].index == index; ++k) {
            sum += deltas[k].amount;
        }
        if (sum != 0) {
            setRaw(side, index, side.raw.valueAt(index) + sum);
        }
    }
}

void Game::ensureIndex() {
    if (indexKept_) {
        return;
    }
    const std::size_t count = size().cellCount();
    index_.reset(count);
    indexKept_ = true;
    const WeightGrid::Value* defence = defence_.raw.data();
    const WeightGrid::Value* attack = attack_.raw.data();
    const std::uint8_t* snapshot = occupiedSnapshot_.data();
    const auto* kinds = reinterpret_cast<const std::uint8_t*>(board_.data());
    // Most cells weigh nothing: count those a block at a time and enter the
    // rest one by one.
    std::size_t zeros = 0;
    std::size_t freeZeros = 0;
    constexpr std::size_t kBlock = 64;
    for (std::size_t start = 0; start < count; start += kBlock) {
        const std::size_t end = std::min(count, start + kBlock);
        unsigned weighed = 0;
        unsigned open = 0;
        unsigned openFree = 0;
        for (std::size_t i = start; i < end; ++i) {
            const unsigned out = snapshot[i] == 0 ? 1u : 0u;
            weighed |= out & ((defence[i] | attack[i]) != 0 ? 1u : 0u);
            open += out;
            openFree += out & (kinds[i] == 0 ? 1u : 0u);
        }
        if (weighed == 0) {
            zeros += open;
            freeZeros += openFree;
            continue;
        }
        for (std::size_t i = start; i < end; ++i) {
            if (snapshot[i] != 0) {
                continue;
            }
            const bool free = kinds[i] == 0;
            if ((defence[i] | attack[i]) != 0) {
                index_.insert(static_cast<std::uint32_t>(i), defence[i], attack[i], free);
            } else {
                ++zeros;
                freeZeros += free ? 1 : 0;
            }
        }
    }
    index_.addZeroCells(zeros, freeZeros);
}

std::vector<std::pair<std::size_t, CellText>> Game::formerKinds(std::size_t since) const {
    // The first logged change of a cell holds what it was at `since`.
    std::vector<std::pair<std::size_t, CellText>> former;
    former.reserve(changes_.size() - since);
    for (std::size_t k = since; k < changes_.size(); ++k) {
        former.emplace_back(changes_[k].index, changes_[k].former);
    }
    std::stable_sort(former.begin(), former.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    former.erase(std::unique(former.begin(), former.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 former.end());
    return former;
}

// Forgets the changes everything has taken in.
void Game::trimChanges() {
    std::size_t oldest = changes_.size();
    for (const SideWeights* side : {&defence_, &attack_}) {
        if (side->kept) {
            oldest = std::min(oldest, side->seen);
        }
    }
    if (!occupiedWhole_) {
        oldest = std::min(oldest, occupiedSeen_);
    }
    if (candidates_->finalEveryFree) {
        oldest = std::min(oldest, candidates_->seen - changesDropped_);
    }
    if (oldest == 0) {
        return;
    }
    changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(oldest));
    for (SideWeights* side : {&defence_, &attack_}) {
        side->seen = side->kept ? side->seen - oldest : 0;
    }
    occupiedSeen_ = occupiedWhole_ ? 0 : occupiedSeen_ - oldest;
    changesDropped_ += oldest;
}

} // namespace kvarnis

namespace kvarnis {

namespace {

// What a grid held before a rebuild, as compactly as it allows.
template <typename Value>
TurnRecord::WholeChange wholeBefore(Layer layer, const Value* values, std::size_t count) {
    TurnRecord::WholeChange whole{layer, 0, {}, {}};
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
        TurnRecord::WholeChange whole;
        switch (layer) {
        case Layer::DefenceRaw:
            whole = wholeBefore(layer, defence_.raw.data(), count);
            break;
        case Layer::AttackRaw:
            whole = wholeBefore(layer, attack_.raw.data(), count);
            break;
        case Layer::Occupied:
            whole = wholeBefore(layer, occupied_.data(), count);
            break;
        case Layer::Snapshot:
            whole = wholeBefore(layer, occupiedSnapshot_.data(), count);
            break;
        case Layer::Board:
            whole = wholeBefore(layer, reinterpret_cast<const std::uint8_t*>(board_.data()), count);
            break;
        }
        recording_->wholeAt.push_back(recording_->cells.size());
        recording_->wholes.push_back(std::move(whole));
    }
    change();
}

} // namespace kvarnis
