// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/CandidateIndex.h"

#include <algorithm>

namespace kvarnis {

// Groups the board's cells by their pair of weights, so that the highest weight and the cells that
// have it are found without walking the board. A hash table leads from a pair to its bucket, and
// two lists, one for each kind of weight, lead to the buckets that share a weight. Cells come and
// go through bucketFor and then count, which keeps the highest weights current. An emptied bucket
// stays in place, so readers must pass over it. A cell has to be erased with the same weights and
// free state it was inserted with.
void CandidateIndex::reset(std::size_t cellCount) {
    buckets_.clear();
    table_.assign(kFirstTableSize, Slot{});
    byDefence_.clear();
    byAttack_.clear();
    topDefence_ = topAttack_ = 0;
    indexed_ = 0;
    place_.resize(cellCount); // written on entry, never read before
    unweighable_ = 0;
}

// The table's place of a key, or the free place where it would go.
std::size_t CandidateIndex::find(std::uint32_t k) const {
    // The mask stands in for a remainder, so the table's size must be a power of two; doubling in
    // growTable keeps it one.
    const std::size_t mask = table_.size() - 1;
    std::size_t i = (k * 0x9E3779B1u) & mask;
    // The walk comes to an end because bucketFor leaves at least half of the places free.
    while (table_[i].key != k && table_[i].key != kNoKey) {
        i = (i + 1) & mask;
    }
    return i;
}

void CandidateIndex::growTable() {
    std::vector<Slot> old(table_.size() * 2);
    old.swap(table_);
    // The slots are entered anew, since a key's place depends on the table's size; the bucket
    // numbers they hold stay valid.
    for (const Slot& slot : old) {
        if (slot.key != kNoKey) {
            table_[find(slot.key)] = slot;
        }
    }
}

CandidateIndex::Bucket& CandidateIndex::bucketFor(int defence, int attack) {
    const std::uint32_t k = key(defence, attack);
    std::size_t at = find(k);
    if (table_[at].key == k) {
        return buckets_[table_[at].bucket];
    }
    // With 16 places eight buckets fit; a ninth gives 2 * 9 = 18 > 16 and doubles the table, after
    // which the place found above is stale and is looked up again.
    if (2 * (buckets_.size() + 1) > table_.size()) {
        growTable();
        at = find(k);
    }
    const auto made = static_cast<std::uint32_t>(buckets_.size());
    table_[at] = Slot{k, made};
    // The reference holds only until another bucket is made, which may move the vector's storage.
    Bucket& bucket = buckets_.emplace_back();
    bucket.defence = defence;
    bucket.attack = attack;
    for (auto [byWeight, weight] :
         {std::pair{&byDefence_, defence}, std::pair{&byAttack_, attack}}) {
        if (byWeight->size() <= static_cast<std::size_t>(weight)) {
            byWeight->resize(static_cast<std::size_t>(weight) + 1);
        }
        (*byWeight)[static_cast<std::size_t>(weight)].buckets.push_back(made);
    }
    return bucket;
}

// The cells of one weight go up or down; the highest weight any cell has
// follows.
void CandidateIndex::count(std::vector<ByWeight>& byWeight, int& top, int weight,
                           std::ptrdiff_t step) {
    std::size_t& cells = byWeight[static_cast<std::size_t>(weight)].cells;
    cells = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(cells) + step);
    if (step > 0) {
        top = std::max(top, weight);
    } else if (cells == 0 && weight == top) {
        // If the last cell of weight 7 leaves and the next highest weight is 3, the top steps down
        // through 6, 5 and 4 to 3. With no cells left it rests at 0.
        while (top > 0 && byWeight[static_cast<std::size_t>(top)].cells == 0) {
            --top;
        }
    }
}

void CandidateIndex::addZeroCells(std::size_t all, std::size_t free) {
    if (all == 0) {
        return;
    }
    // These cells are counted but not listed, just as insert treats a cell whose weights are both
    // 0.
    Bucket& bucket = bucketFor(0, 0);
    bucket.all += all;
    bucket.free += free;
    indexed_ += all;
    count(byDefence_, topDefence_, 0, static_cast<std::ptrdiff_t>(all));
    count(byAttack_, topAttack_, 0, static_cast<std::ptrdiff_t>(all));
}

void CandidateIndex::insert(std::uint32_t cell, int defence, int attack, bool free) {
    // A negative weight cannot be a position in the lists by weight, so such a cell is only
    // counted.
    if (defence < 0 || attack < 0) {
        ++unweighable_;
        return;
    }
    Bucket& bucket = bucketFor(defence, attack);
    ++bucket.all;
    bucket.free += free ? 1 : 0;
    if (defence != 0 || attack != 0) {
        place_[cell] = static_cast<std::uint32_t>(bucket.cells.size());
        bucket.cells.push_back(cell);
    }
    ++indexed_;
    count(byDefence_, topDefence_, defence, 1);
    count(byAttack_, topAttack_, attack, 1);
}

void CandidateIndex::erase(std::uint32_t cell, int defence, int attack, bool free) {
    if (defence < 0 || attack < 0) {
        --unweighable_;
        return;
    }
    Bucket& bucket = bucketFor(defence, attack);
    --bucket.all;
    bucket.free -= free ? 1 : 0;
    if (defence != 0 || attack != 0) {
        // The last cell fills the gap, so removal takes constant time but does not keep the order:
        // removing 4 from 4, 9, 6 leaves 6, 9. When the cell is itself the last, it is written
        // onto its own place and then dropped.
        const std::uint32_t at = place_[cell];
        const std::uint32_t moved = bucket.cells.back();
        bucket.cells[at] = moved;
        place_[moved] = at;
        bucket.cells.pop_back();
    }
    --indexed_;
    count(byDefence_, topDefence_, defence, -1);
    count(byAttack_, topAttack_, attack, -1);
}

int CandidateIndex::maxAttackAt(int defence) const {
    int best = 0;
    for (const std::uint32_t b : byDefence_[static_cast<std::size_t>(defence)].buckets) {
        // An emptied bucket still has its attack weight and would give too high a result. With no
        // cell left at this defence weight the answer is 0.
        if (buckets_[b].all != 0) {
            best = std::max(best, buckets_[b].attack);
        }
    }
    return best;
}

const CandidateIndex::Bucket* CandidateIndex::bucket(int defence, int attack) const {
    const std::uint32_t k = key(defence, attack);
    const Slot& slot = table_[find(k)];
    // A pair that was never entered and one whose cells have all left look the same to the caller.
    if (slot.key != k || buckets_[slot.bucket].all == 0) {
        return nullptr;
    }
    return &buckets_[slot.bucket];
}

void CandidateIndex::appendWithDefence(int defence, std::vector<std::uint32_t>& out) const {
    // Cells with both weights 0 are missing from the result, as their bucket keeps no list. The
    // cells come in bucket order, not in board order.
    for (const std::uint32_t b : byDefence_[static_cast<std::size_t>(defence)].buckets) {
        out.insert(out.end(), buckets_[b].cells.begin(), buckets_[b].cells.end());
    }
}

void CandidateIndex::appendWithAttack(int attack, std::vector<std::uint32_t>& out) const {
    for (const std::uint32_t b : byAttack_[static_cast<std::size_t>(attack)].buckets) {
        out.insert(out.end(), buckets_[b].cells.begin(), buckets_[b].cells.end());
    }
}

} // namespace kvarnis
