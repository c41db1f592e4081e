#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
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

    [[nodiscard]] bool empty() const { return buckets_.empty(); }
    [[nodiscard]] std::size_t unweighable() const { return unweighable_; }
    // Highest defence weight; highest attack weight among the cells of that
    // defence weight; highest attack weight. Only while not empty.
    [[nodiscard]] int maxDefence() const;
    [[nodiscard]] int maxAttackAt(int defence) const;
    [[nodiscard]] int maxAttack() const;
    [[nodiscard]] const Bucket* bucket(int defence, int attack) const;

    // The cells of every bucket with the given defence (or attack) weight,
    // which must not be 0.
    void appendWithDefence(int defence, std::vector<std::uint32_t>& out) const;
    void appendWithAttack(int attack, std::vector<std::uint32_t>& out) const;

  private:
    static std::uint32_t key(int first, int second) {
        return (static_cast<std::uint32_t>(first) << 16) | static_cast<std::uint32_t>(second);
    }

    Bucket& bucketFor(int defence, int attack);
    void drop(int defence, int attack);

    // Small weights are by far the most common: their buckets are found
    // through a table rather than the map.
    static constexpr int kTableSide = 256;
    std::vector<Bucket*> table_;
    std::map<std::uint32_t, Bucket> buckets_; // by (defence, attack)
    std::set<std::uint32_t> byAttack_;        // (attack, defence) of every bucket
    std::vector<std::uint32_t> place_;        // a cell's place in its bucket's list
    std::size_t unweighable_ = 0;
};

} // namespace kvarnis
