// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MoveRandom.h"

#include <cstdint>
#include <deque>

namespace kvarnis::testing {

// Returns the queued numbers (then 0) and counts reseeds.
class FakeRandom final : public MoveRandom {
  public:
    // The counter is borrowed, not owned: it must outlive this object, and null turns the counting
    // off.
    explicit FakeRandom(int* reseeds = nullptr, std::deque<std::uint32_t> values = {})
        : reseeds_(reseeds), values_(std::move(values)) {}
    void reseed() override {
        if (reseeds_ != nullptr) {
            ++*reseeds_;
        }
    }
    std::uint32_t next32() override {
        // Calling front() on an empty deque is undefined, so this test must come first.
        if (values_.empty()) {
            return 0;
        }
        // Copied before pop_front(), which destroys the element.
        const auto v = values_.front();
        values_.pop_front();
        return v;
    }

  private:
    int* reseeds_;
    std::deque<std::uint32_t> values_;
};

} // namespace kvarnis::testing
