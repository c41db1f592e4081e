// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/MoveRandom.h"

#include <chrono>
#include <stdexcept>

namespace kvarnis {

// Seeds an engine from both halves of the clock's tick count, and draws an even index below k from
// 32-bit random numbers.
void ClockRandom::reseed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto value = static_cast<std::uint64_t>(ticks);
    std::seed_seq seq{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    engine_.seed(seq);
}

std::uint32_t drawIndex(MoveRandom& random, std::uint32_t k) {
    if (k == 0) {
        throw std::logic_error("drawIndex: nothing to draw from");
    }
    // The largest multiple of k within 2^32, so that u % k favours no index: for k = 3 only u =
    // 4294967295 is drawn again.
    const std::uint64_t limit = static_cast<std::uint64_t>(k) * ((std::uint64_t{1} << 32) / k);
    for (;;) {
        const std::uint64_t u = random.next32();
        if (u < limit) {
            return static_cast<std::uint32_t>(u % k);
        }
    }
}

} // namespace kvarnis
