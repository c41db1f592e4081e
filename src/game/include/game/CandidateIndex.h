// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvarnis {

// The cells the move choice weighs, grouped by their pair of weights
// (defence, attack) and kept up to date as weights change, so that the best
// cells are found without a pass over the board. Cells whose weights are both
// 0 are only counted: they matter only when every weight is 0, and then the
// choice takes every cell. A weight below 0 (the empty text, or a number set
// by hand) keeps a cell out and is counted as such.
class CandidateIndex {
  public:
    struct Bucket {
        int defence = 0;
        int attack = 0;
        std::size_t all = 0;
        std::size_t free = 0;
        std::vector<std::uint32_t> cells; // unordered; empty for the (0, 0) bucket
    };

    // No cell indexed; room for `cellCount` cells.
    void reset(std::size_t cellCount);
    // Counts cells of weights (0, 0) at once, as a whole-board build does.
    void addZeroCells(std::size_t all, std::size_t free);

    // A cell's entry, given the weights and the free state it was or is
    // entered with; the caller takes a cell out before changing any of them.
    void insert(std::uint32_t cell, int defence, int attack, bool free);
    void erase(std::uint32_t cell, int defence, int attack, bool free);

    [[nodiscard]] bool empty() const { return indexed_ == 0; }
    [[nodiscard]] std::size_t unweighable() const { return unweighable_; }
    // Highest defence weight; highest attack weight among the cells of that
    // defence weight; highest attack weight. Only while not empty.
    [[nodiscard]] int maxDefence() const { return topDefence_; }
    [[nodiscard]] int maxAttackAt(int defence) const;
    [[nodiscard]] int maxAttack() const { return topAttack_; }
    // The bucket of a pair of weights, or null when no cell has them.
    [[nodiscard]] const Bucket* bucket(int defence, int attack) const;

    // The cells of every bucket with the given defence (or attack) weight,
    // which must not be 0.
    void appendWithDefence(int defence, std::vector<std::uint32_t>& out) const;
    void appendWithAttack(int attack, std::vector<std::uint32_t>& out) const;

  private:
    // One weight: the buckets that have it, and how many cells they hold.
    struct ByWeight {
        std::vector<std::uint32_t> buckets;
        std::size_t cells = 0;
    };
    // A bucket stays once made, empty or not, until the next reset, so that
    // weights moving to and fro make nothing; the buckets are found by their
    // pair of weights through a small open-addressed table.
    struct Slot {
        std::uint32_t key = kNoKey;
        std::uint32_t bucket = 0;
    };
    static constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;
    static constexpr std::size_t kFirstTableSize = 16;
    static std::uint32_t key(int defence, int attack) {
        return (static_cast<std::uint32_t>(defence) << 16) | static_cast<std::uint32_t>(attack);
    }

    [[nodiscard]] std::size_t find(std::uint32_t k) const;
    Bucket& bucketFor(int defence, int attack);
    void growTable();
    static void count(std::vector<ByWeight>& byWeight, int& top, int weight, std::ptrdiff_t step);

    std::vector<Bucket> buckets_;
    std::vector<Slot> table_ =
        std::vector<Slot>(kFirstTableSize); // a power of two, at most half full
    std::vector<ByWeight> byDefence_;
    std::vector<ByWeight> byAttack_;
    int topDefence_ = 0;
    int topAttack_ = 0;
    std::size_t indexed_ = 0;          // cells in any bucket
    std::vector<std::uint32_t> place_; // a cell's place in its bucket's list
    std::size_t unweighable_ = 0;
};

} // namespace kvarnis
