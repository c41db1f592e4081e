// SPDX-License-Identifier: GPL-3.0-or-later
// The single places where a cell of the board, of the weights, of the
// occupied grid or of the snapshot changes, keeping the counts and the
// candidate index in step.
#include "TurnJournal.h"
#include "game/Game.h"

#include <algorithm>

namespace kvarnis {

// Changes single cells while keeping the counts, the logs and the candidate index true to the
// grids. While the index is kept, it holds the cells outside the snapshot; a change to such a
// cell's kind, weight or snapshot mark therefore runs between unindex, which needs the old values
// to find the bucket, and reindex, which reads the new ones. Old values are journalled before they
// are overwritten. Board changes also go into a log that the scans and the preparation pass read
// from their own positions, and trimChanges drops the part they have all read.
void Game::unindex(std::size_t index) {
    if (now_.indexKept && occupiedSnapshot_[index] == 0) {
        index_.erase(static_cast<std::uint32_t>(index), weights_[kDefence].raw.data()[index],
                     weights_[kAttack].raw.data()[index], board_.kindAt(index) == CellText::Empty);
    }
}

void Game::reindex(std::size_t index) {
    if (now_.indexKept && occupiedSnapshot_[index] == 0) {
        index_.insert(static_cast<std::uint32_t>(index), weights_[kDefence].raw.data()[index],
                      weights_[kAttack].raw.data()[index], board_.kindAt(index) == CellText::Empty);
    }
}

void Game::setCell(Cell cell, CellText kind) {
    const std::size_t index = size().index(cell);
    const CellText former = board_.kindAt(index);
    if (former == kind) {
        return;
    }
    unindex(index);
    // The log keeps the former kind, from which formerKinds rebuilds the board a scan last saw.
    now_.changes.push_back({static_cast<std::uint32_t>(index), former});
    // The kind alone cannot bring back a text of the Other kind, so the text is saved while the
    // board still holds it.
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
    // A mark placed on a free cell gives -1, a cell cleared again gives +1; going from one mark to
    // another returned above.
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
    // clearOccupiedWeights carries just these cells over to the snapshot. An index may be listed
    // twice without harm, since setSnapshot ignores a cell that is already right.
    now_.occupiedChanged.push_back(static_cast<std::uint32_t>(index));
}

// A zeroed weight stays 0 when its cell leaves the snapshot; the weights are
// then no longer what the scan made of the board.
void Game::keepZeroedLeaving(std::size_t index) {
    for (const Side side : {kDefence, kAttack}) {
        WeightGrid& raw = weights_[side].raw;
        if (now_.sides[side].zeroed && raw.data()[index] != 0) {
            journal(rawLayer(side), index, raw.data()[index], 0);
            raw.setAt(index, 0);
            // The scan would later add its differences to a weight it did not make, so the side is
            // marked for a rebuild from the whole board.
            now_.sides[side].kept = false;
        }
    }
}

void Game::setSnapshot(std::size_t index, bool marked) {
    const bool was = occupiedSnapshot_[index] != 0;
    if (was == marked) {
        return;
    }
    // Only one of the two index calls takes effect: a cell entering the snapshot leaves the index
    // here, and one leaving the snapshot is entered below. The zeroing comes in between so that
    // the cell is entered with its final weights.
    unindex(index);
    if (was) {
        keepZeroedLeaving(index);
    }
    journal(Layer::Snapshot, index, was ? 1 : 0, marked ? 1 : 0);
    markSnapshot(index, marked);
    reindex(index);
}

void Game::setRaw(Side side, std::size_t index, int value) {
    WeightGrid& raw = weights_[side].raw;
    unindex(index);
    journal(rawLayer(side), index, raw.data()[index], value);
    raw.setAt(index, value);
    reindex(index);
}

void Game::addWeights(Side side, std::vector<scan::WeightDelta>& deltas) {
    // Sorting brings the differences of one cell together, so that the cell moves in the index at
    // most once. With +3 for cell 5, +1 for cell 9 and -3 for cell 5, cell 5 sums to 0 and is left
    // alone, and cell 9 gains 1. The caller's vector is left reordered.
    std::sort(deltas.begin(), deltas.end(),
              [](const auto& a, const auto& b) { return a.index < b.index; });
    for (std::size_t k = 0; k < deltas.size();) {
        const std::uint32_t index = deltas[k].index;
        int sum = 0;
        for (; k < deltas.size() && deltas[k].index == index; ++k) {
            sum += deltas[k].amount;
        }
        if (sum != 0) {
            setRaw(side, index, weights_[side].raw.valueAt(index) + sum);
        }
    }
}

void Game::ensureIndex() {
    if (now_.indexKept) {
        return;
    }
    const std::size_t count = size().cellCount();
    index_.reset(count);
    now_.indexKept = true;
    const WeightGrid::Value* defence = weights_[kDefence].raw.data();
    const WeightGrid::Value* attack = weights_[kAttack].raw.data();
    const std::uint8_t* snapshot = occupiedSnapshot_.data();
    // Reading the kinds as bytes and taking 0 as free holds only while CellText is one byte wide
    // and Empty is its value 0.
    const auto* kinds = reinterpret_cast<const std::uint8_t*>(board_.data());
    // Most cells weigh nothing: count those a block at a time and enter the
    // rest one by one.
    std::size_t zeros = 0;
    std::size_t freeZeros = 0;
    constexpr std::size_t kBlock = 64;
    // The first pass over a block has no branches and tells whether a cell outside the snapshot
    // has weight; only then is the block walked again. A board of 100 cells has blocks 0 to 63 and
    // 64 to 99.
    for (std::size_t start = 0; start < count; start += kBlock) {
        const std::size_t end = std::min(count, start + kBlock);
        unsigned weighed = 0;
        unsigned open = 0;
        unsigned openFree = 0;
        for (std::size_t i = start; i < end; ++i) {
            // Cells in the snapshot give 0 here, so their weights do not send the block to the
            // slow pass.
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
    former.reserve(now_.changes.size() - since);
    for (std::size_t k = since; k < now_.changes.size(); ++k) {
        former.emplace_back(now_.changes[k].index, now_.changes[k].former);
    }
    // The sort must be stable to keep the log's order within a cell, as unique keeps the first of
    // equals. A cell that went from Empty to LowerX to UpperX logged Empty and then LowerX, and
    // Empty is what remains.
    std::stable_sort(former.begin(), former.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    former.erase(std::unique(former.begin(), former.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 former.end());
    return former;
}

// Forgets the changes everything has taken in.
void Game::trimChanges() {
    // The oldest position that some reader still needs. A side that is not kept, or an occupied
    // grid due for a whole pass, will read the board itself and holds nothing back.
    std::size_t oldest = now_.changes.size();
    for (const SideState& side : now_.sides) {
        if (side.kept) {
            oldest = std::min(oldest, side.seen);
        }
    }
    if (!now_.occupiedWhole) {
        oldest = std::min(oldest, now_.occupiedSeen);
    }
    if (now_.candidates->finalEveryFree) {
        // This position counts from the first change ever logged, while the others count within
        // the present log, so the dropped changes are taken off first.
        oldest = std::min(oldest, now_.candidates->seen - now_.changesDropped);
    }
    if (oldest == 0) {
        return;
    }
    now_.changes.erase(now_.changes.begin(),
                       now_.changes.begin() + static_cast<std::ptrdiff_t>(oldest));
    // Positions move back with the log. If both sides are kept with 10 and 4 changes seen, the
    // occupied grid has seen 10 and the candidates need none, 4 are dropped and the positions
    // become 6, 0 and 6.
    for (SideState& side : now_.sides) {
        side.seen = side.kept ? side.seen - oldest : 0;
    }
    now_.occupiedSeen = now_.occupiedWhole ? 0 : now_.occupiedSeen - oldest;
    now_.changesDropped += oldest;
}

} // namespace kvarnis
