// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Turn.h"

#include "Mix.h"
#include "game/Player.h"
#include "game/Search.h"

namespace kvarnis {

// Works out one turn from a request: the player's cell, given or taken by the X player, then the
// computer's reply if the O side searches. Both sides' seeds are mixed from the one turn seed.
std::uint64_t TurnRequest::xSeed(std::uint64_t seed) {
    return mix(seed);
}

// The constant keeps this seed different from xSeed's for the same turn.
std::uint64_t TurnRequest::oSeed(std::uint64_t seed) {
    return mix(seed ^ 0x6F6F6F6F6F6F6F6Full);
}

std::optional<TurnPlan> TurnRequest::work(const std::atomic<bool>* stop) const {
    TurnPlan plan;
    plan.seed = seed_;
    if (cell_) {
        plan.cell = *cell_;
    } else {
        if (!players_.x) {
            return std::nullopt;
        }
        const std::optional<Cell> cell =
            Player(*players_.x).take(board_, Side::Player, xSeed(seed_), stop);
        if (!cell) {
            return std::nullopt;
        }
        plan.cell = *cell;
    }
    if (players_.o.searches()) {
        SearchLimits limits = players_.o.limits();
        limits.seed = oSeed(seed_);
        Reply reply = replyTo(board_, plan.cell, limits, stop);
        plan.computer = std::move(reply.plan);
        plan.offers = std::move(reply.offers);
    }
    // A stop raised by now drops the whole plan, even a complete one.
    if (stop != nullptr && stop->load()) {
        return std::nullopt;
    }
    return plan;
}

} // namespace kvarnis
