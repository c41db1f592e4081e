// SPDX-License-Identifier: GPL-3.0-or-later
#include "Patterns.h"

#include <algorithm>
#include <vector>

namespace kvarnis::search {

namespace {

// Builds, on first use, the lookup tables that turn the cells around a mark into a pattern and
// four patterns into a worth and a threat. A pattern is found by recursion: put one more own mark
// on a free cell, classify the result, and step back once from the best outcome, with a memo so
// that no window is worked out twice. The table for one side is filled first, because the table
// for both sides is copied out of it by recoding keys. The accessors at the end hand out pointers
// into one shared instance.
constexpr int kWindow = 9; // the cell and four on either side
constexpr int kCentre = 4;

using Window = std::array<std::uint8_t, kWindow>;

// The centre is counted without being read, so the caller must have an own mark there. Marks
// beyond a gap do not count.
int runThroughCentre(const Window& w) {
    int run = 1;
    for (int i = kCentre - 1; i >= 0 && w[static_cast<std::size_t>(i)] == kOwn; --i) {
        ++run;
    }
    for (int i = kCentre + 1; i < kWindow && w[static_cast<std::size_t>(i)] == kOwn; ++i) {
        ++run;
    }
    return run;
}

// One step less urgent: what a shape is when its best next mark makes `p`.
Pattern before(Pattern p) {
    // `kFive` does not reach this switch, since `compute` counts completing cells apart from
    // `best`. `kOne` is the floor for a line that can still hold a row; `kDead` stays `kDead`.
    switch (p) {
    case kFlex4:
        return kFlex3;
    case kFour:
        return kThree;
    case kFlex3:
        return kFlex2;
    case kThree:
        return kTwo;
    case kFlex2:
        return kFlex1;
    case kTwo:
    case kFlex1:
    case kOne:
        return kOne;
    default:
        return kDead;
    }
}

class PatternBuilder {
  public:
    // 19683 is 3 to the 9th, one entry per window of three-valued cells. 0xFF is no `Pattern`
    // value, so it can mark an entry as not yet computed.
    PatternBuilder() : memo_(19683, 0xFF) {}

    Pattern classify(const Window& w) {
        int code = 0;
        for (const std::uint8_t cell : w) {
            code = code * 3 + cell;
        }
        // The reference outlives the recursion through `compute` because `memo_` is never resized.
        // The recursion ends because a nested call has one free cell fewer.
        auto& known = memo_[static_cast<std::size_t>(code)];
        if (known == 0xFF) {
            known = compute(w);
        }
        return static_cast<Pattern>(known);
    }

  private:
    Pattern compute(const Window& w) {
        if (runThroughCentre(w) >= 5) {
            return kFive;
        }
        int completions = 0;
        Pattern best = kDead;
        for (std::size_t e = 0; e < kWindow; ++e) {
            if (w[e] != kFree) {
                continue;
            }
            Window next = w;
            next[e] = kOwn;
            if (runThroughCentre(next) >= 5) {
                ++completions;
            } else {
                // `std::max` relies on the enum running from least to most urgent.
                best = std::max(best, classify(next));
            }
        }
        // The four need not be unbroken: in 1 0 1 1 1 0 1 0 0, filling cell 1 joins cells 0 to 4
        // and filling cell 5 joins cells 2 to 6, so this is `kFlex4` too.
        if (completions >= 2) {
            return kFlex4;
        }
        if (completions == 1) {
            return kFour;
        }
        return before(best);
    }

    std::vector<std::uint8_t> memo_;
};

struct Tables {
    std::array<Pattern, 1 << 16> patterns{};
    std::array<std::array<Pattern, 1 << 16>, 2> lines{};
    std::array<CellWorth, kPatternCount * kPatternCount * kPatternCount * kPatternCount> worth{};

    Tables() {
        PatternBuilder builder;
        for (int key = 0; key < (1 << 16); ++key) {
            Window w{};
            bool valid = true;
            for (int j = 0; j < 8; ++j) {
                const int code = (key >> (2 * j)) & 3;
                // Code 3 is no `Neighbour`. Such a key must not reach `classify`, where a digit of
                // 3 would break the base-3 index.
                valid = valid && code != 3;
                // Neighbours 0 to 3 go to window cells 0 to 3 and neighbours 4 to 7 to cells 5 to
                // 8, leaving the centre for the mark itself.
                w[static_cast<std::size_t>(j < 4 ? j : j + 1)] = static_cast<std::uint8_t>(code);
            }
            w[kCentre] = kOwn;
            const bool ownNear =
                std::find(w.begin(), w.begin() + kCentre, kOwn) != w.begin() + kCentre ||
                std::find(w.begin() + kCentre + 1, w.end(), kOwn) != w.end();
            patterns[static_cast<std::size_t>(key)] =
                valid && ownNear ? builder.classify(w) : kDead;
        }
        for (int key = 0; key < (1 << 16); ++key) {
            for (int side = 0; side < 2; ++side) {
                const int own = side == 0 ? kLineX : kLineO;
                int seen = 0;
                for (int j = 0; j < 8; ++j) {
                    const int code = (key >> (2 * j)) & 3;
                    // A neighbour "o" (2) becomes `kBlocked` (2) for side 0 and `kOwn` (1) for
                    // side 1. Code 3 becomes `kBlocked` for both, so `seen` is always a valid key.
                    const int mine = code == kLineFree ? kFree : (code == own ? kOwn : kBlocked);
                    seen |= mine << (2 * j);
                }
                lines[static_cast<std::size_t>(side)][static_cast<std::size_t>(key)] =
                    patterns[static_cast<std::size_t>(seen)];
            }
        }
        // The digits come out last line first, unlike in `shapeIndex`, which is harmless as the
        // result depends on counts and sums alone.
        for (std::size_t shape = 0; shape < worth.size(); ++shape) {
            std::array<int, kPatternCount> count{};
            std::size_t rest = shape;
            int value = 0;
            for (int d = 0; d < 4; ++d) {
                const auto p = static_cast<Pattern>(rest % kPatternCount);
                rest /= kPatternCount;
                ++count[p];
                value += kLineValue[p];
            }
            const int fours = count[kFour] + count[kFlex4];
            Threat threat = kNoThreat;
            // The order of the tests ranks the threats. One `kFour`, one `kFlex3` and two `kDead`
            // give 70 + 60 = 130, then `kThreatWin` adds 300 for a worth of 430.
            if (count[kFive] > 0) {
                threat = kThreatFive;
            } else if (count[kFlex4] > 0 || fours >= 2 || (fours == 1 && count[kFlex3] > 0)) {
                threat = kThreatWin;
            } else if (count[kFlex3] >= 2) {
                threat = kThreatDouble;
            } else if (fours == 1) {
                threat = kThreatFour;
            } else if (count[kFlex3] == 1) {
                threat = kThreatFlex3;
            }
            value += kThreatBonus[threat];
            worth[shape] = {value, threat};
        }
    }

    // clang-format off
    //                                          dead one flex1 two flex2 three flex3 four flex4 five
    static constexpr std::array<int, kPatternCount> kLineValue{0, 1, 2, 4, 10, 20, 60, 70, 300, 800};
    //                                             none flex3 four double win five
    static constexpr std::array<int, 6> kThreatBonus{0,  0,    0,   150,   300, 0};
    // clang-format on
};

const Tables& tables() {
    // A local static is built once even when several threads call first; afterwards it is just
    // read.
    static const Tables instance;
    return instance;
}

} // namespace

const Pattern* patternTable() {
    return tables().patterns.data();
}

const std::array<std::array<Pattern, 1 << 16>, 2>& linePatternTables() {
    return tables().lines;
}

const CellWorth* worthTable() {
    return tables().worth.data();
}

} // namespace kvarnis::search
