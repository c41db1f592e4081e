// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Record.h"

#include <random>

namespace kvarnis::storage {

namespace {

// Gives matches an identity that goes to text and back, and keeps the tally of their results.
// Record::count uses the identity to skip the match it counted last, then updates the outcome, the
// best score and the recent matches, from which the margins are worked out.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

constexpr std::size_t kIdDigits = 16;

} // namespace

MatchId MatchId::fresh() {
    std::random_device device;
    const auto high = static_cast<std::uint64_t>(device());
    return MatchId((high << 32) ^ static_cast<std::uint64_t>(device()));
}

std::optional<MatchId> MatchId::fromText(std::string_view text) {
    if (text.size() != kIdDigits) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char ch : text) {
        const int digit = hexDigit(ch);
        if (digit < 0) {
            return std::nullopt;
        }
        // "ff" gives 15, then 15 * 16 + 15 = 255. Sixteen digits fill the 64 bits exactly, so
        // nothing is shifted out.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return MatchId(value);
}

std::string MatchId::text() const {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text(kIdDigits, '0');
    for (std::size_t i = 0; i < kIdDigits; ++i) {
        // Filled from the last digit backwards; small values keep their leading zeros, which
        // fromText needs.
        text[kIdDigits - 1 - i] = kDigits[(value_ >> (4 * i)) & 0xF];
    }
    return text;
}

bool Record::count(MatchId match, const Scores& scores) {
    if (lastCounted == match) {
        return false;
    }
    Tally& outcome = scores.player > scores.computer   ? won
                     : scores.player < scores.computer ? lost
                                                       : drawn;
    outcome = outcome.oneMore();
    best = std::max(best, Tally::of(scores.player));
    lastCounted = match;
    if (recent.size() >= kRecentMatches) {
        // Leaves one place free for the new match, even if the list was longer than the limit.
        recent.erase(recent.begin(), recent.end() - (kRecentMatches - 1));
    }
    recent.push_back({Tally::of(scores.player), Tally::of(scores.computer)});
    return true;
}

void Record::clear() {
    // Kept, so that a match already counted is not counted again in the cleared record.
    const std::optional<MatchId> counted = lastCounted;
    *this = Record{};
    lastCounted = counted;
}

std::optional<std::int64_t> Record::bestMargin() const {
    if (recent.empty()) {
        return std::nullopt;
    }
    // Starts from a real margin, not 0, so margins of -5 and -3 give -3.
    std::int64_t best = recent.front().margin();
    for (const MatchRows& rows : recent) {
        best = std::max(best, rows.margin());
    }
    return best;
}

std::optional<double> Record::averageMargin() const {
    if (recent.empty()) {
        return std::nullopt;
    }
    double sum = 0;
    for (const MatchRows& rows : recent) {
        sum += static_cast<double>(rows.margin());
    }
    return sum / static_cast<double>(recent.size());
}

} // namespace kvarnis::storage
