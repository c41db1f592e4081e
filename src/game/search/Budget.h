// SPDX-License-Identifier: GPL-3.0-or-later
// What the searches share: the positions they may visit, with the stop flag
// looked at every so often, and a move list per ply.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

namespace kvarnis::search {

class NodeBudget {
  public:
    explicit NodeBudget(const std::atomic<bool>* stop, std::uint64_t limit = 0)
        : stop_(stop), limit_(limit) {}

    // Counts one more position; true once the limit is passed or the stop
    // flag has risen (looked at every 256 positions), and from then on.
    bool spend() {
        ++nodes_;
        if (nodes_ > limit_ ||
            ((nodes_ & 255) == 0 && stop_ != nullptr && stop_->load(std::memory_order_relaxed))) {
            stopped_ = true;
        }
        return stopped_;
    }
    // `more` positions from here on, the earlier stop forgotten.
    void allow(std::uint64_t more) {
        limit_ = nodes_ + more;
        stopped_ = false;
    }
    [[nodiscard]] std::uint64_t nodes() const { return nodes_; }
    [[nodiscard]] bool stopped() const { return stopped_; }

  private:
    const std::atomic<bool>* stop_;
    std::uint64_t limit_;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
};

// One move list per ply, reused from position to position; each stays in
// place as deeper ones are added.
class PlyBuffers {
  public:
    std::vector<int>& at(int ply) {
        const auto index = static_cast<std::size_t>(ply);
        if (index >= lists_.size()) {
            lists_.resize(index + 1);
        }
        return lists_[index];
    }

  private:
    std::deque<std::vector<int>> lists_;
};

} // namespace kvarnis::search
