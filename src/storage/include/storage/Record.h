// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MatchState.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnis::storage {

// A number of the lasting record: from 0 up to kLargest, where it stays, so
// that counting never wraps and the file always holds what it can read.
class Tally {
  public:
    static constexpr int kLargest = std::numeric_limits<std::int32_t>::max();

    constexpr Tally() = default;
    // Any number, kept within 0..kLargest.
    static constexpr Tally of(std::int64_t value) {
        return Tally(static_cast<int>(std::clamp<std::int64_t>(value, 0, kLargest)));
    }

    [[nodiscard]] constexpr int value() const { return value_; }
    [[nodiscard]] constexpr Tally oneMore() const {
        return value_ == kLargest ? *this : Tally(value_ + 1);
    }

    friend constexpr auto operator<=>(Tally, Tally) = default;

  private:
    constexpr explicit Tally(int value) : value_(value) {}
    int value_ = 0;
};

// Which match it is, so that the record counts a match once however often it
// ends (undo and redo, a restart, a kill): a random number given when the
// match begins, kept with the match in match.dat and, once counted, in the
// record. Written as 16 hexadecimal digits.
class MatchId {
  public:
    [[nodiscard]] static MatchId fresh();
    // Exactly 16 hexadecimal digits; nothing otherwise.
    [[nodiscard]] static std::optional<MatchId> fromText(std::string_view text);
    [[nodiscard]] std::string text() const;

    friend constexpr bool operator==(MatchId, MatchId) = default;

  private:
    constexpr explicit MatchId(std::uint64_t value) : value_(value) {}
    std::uint64_t value_;
};

// A counted match by the rows each side crossed out in it.
struct MatchRows {
    Tally player;
    Tally computer;

    // The player's rows less the computer's.
    [[nodiscard]] std::int64_t margin() const {
        return static_cast<std::int64_t>(player.value()) - computer.value();
    }
    friend bool operator==(const MatchRows&, const MatchRows&) = default;
};

// The player's record across restarts, as extra.ini keeps it.
struct Record {
    // How many of the latest matches the record keeps one by one.
    static constexpr std::size_t kRecentMatches = 100;

    Tally won;
    Tally lost;
    Tally drawn;
    Tally best; // the most rows the player crossed out in one counted match
    std::optional<MatchId> lastCounted;
    std::vector<MatchRows> recent; // the latest counted matches, the oldest first

    // A finished match, by the rows each side crossed out: one more win, loss
    // or draw, the best score and the match among the latest. The match
    // counted last is not counted again; the result tells whether the record
    // changed.
    bool count(MatchId match, const Scores& scores);
    // Everything counted is forgotten; the match counted last still is not
    // counted again.
    void clear();

    [[nodiscard]] std::int64_t matches() const {
        return static_cast<std::int64_t>(won.value()) + lost.value() + drawn.value();
    }
    // The best and the average margin of the latest matches; none without any.
    [[nodiscard]] std::optional<std::int64_t> bestMargin() const;
    [[nodiscard]] std::optional<double> averageMargin() const;

    friend bool operator==(const Record&, const Record&) = default;
};

} // namespace kvarnis::storage
