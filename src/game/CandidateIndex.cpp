#include "game/CandidateIndex.h"

#include <algorithm>

namespace kvarnis {

void CandidateIndex::reset(std::size_t cellCount) {
    if (table_.empty()) {
        table_.resize(static_cast<std::size_t>(kTableSide * kTableSide));
    }
    std::fill(table_.begin(), table_.end(), nullptr);
    buckets_.clear();
    byAttack_.clear();
    place_.resize(cellCount); // written on entry, never read before
    unweighable_ = 0;
}

CandidateIndex::Bucket& CandidateIndex::bucketFor(int defence, int attack) {
    const bool small = defence < kTableSide && attack < kTableSide;
    Bucket** slot =
        small ? &table_[static_cast<std::size_t>(defence * kTableSide + attack)] : nullptr;
    if (slot != nullptr && *slot != nullptr) {
        return **slot;
    }
    auto [it, added] = buckets_.try_emplace(key(defence, attack));
    if (added) {
        byAttack_.insert(key(attack, defence));
    }
    if (slot != nullptr) {
        *slot = &it->second;
    }
    return it->second;
}

void CandidateIndex::drop(int defence, int attack) {
    buckets_.erase(key(defence, attack));
    byAttack_.erase(key(attack, defence));
    if (defence < kTableSide && attack < kTableSide) {
        table_[static_cast<std::size_t>(defence * kTableSide + attack)] = nullptr;
    }
}

void CandidateIndex::addZeroCells(std::size_t all, std::size_t free) {
    if (all == 0) {
        return;
    }
    Bucket& bucket = bucketFor(0, 0);
    bucket.all += all;
    bucket.free += free;
}

void CandidateIndex::insert(std::uint32_t cell, int defence, int attack, bool free) {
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
        const std::uint32_t at = place_[cell];
        const std::uint32_t moved = bucket.cells.back();
        bucket.cells[at] = moved;
        place_[moved] = at;
        bucket.cells.pop_back();
    }
    if (bucket.all == 0) {
        drop(defence, attack);
    }
}

int CandidateIndex::maxDefence() const {
    return static_cast<int>(buckets_.rbegin()->first >> 16);
}

int CandidateIndex::maxAttackAt(int defence) const {
    auto it = buckets_.upper_bound(key(defence, 0xFFFF));
    --it;
    return static_cast<int>(it->first & 0xFFFFu);
}

int CandidateIndex::maxAttack() const {
    return static_cast<int>(*byAttack_.rbegin() >> 16);
}

const CandidateIndex::Bucket* CandidateIndex::bucket(int defence, int attack) const {
    const auto it = buckets_.find(key(defence, attack));
    return it == buckets_.end() ? nullptr : &it->second;
}

void CandidateIndex::appendWithDefence(int defence, std::vector<std::uint32_t>& out) const {
    for (auto it = buckets_.lower_bound(key(defence, 0));
         it != buckets_.end() && (it->first >> 16) == static_cast<std::uint32_t>(defence); ++it) {
        out.insert(out.end(), it->second.cells.begin(), it->second.cells.end());
    }
}

void CandidateIndex::appendWithAttack(int attack, std::vector<std::uint32_t>& out) const {
    for (auto it = byAttack_.lower_bound(key(attack, 0));
         it != byAttack_.end() && (*it >> 16) == static_cast<std::uint32_t>(attack); ++it) {
        const Bucket& bucket = buckets_.at(key(static_cast<int>(*it & 0xFFFFu), attack));
        out.insert(out.end(), bucket.cells.begin(), bucket.cells.end());
    }
}

} // namespace kvarnis
