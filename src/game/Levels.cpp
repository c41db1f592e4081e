// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Level.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text // marks the texts for the translators
#endif

namespace kvarnis {

namespace {

// One level as the accessors below read it. The weighing is filled in for the searching kinds too,
// since Match::setPlayers() hands it to the game whatever the kind. Empty limits mean the defaults
// of SearchLimits.
struct LevelRow {
    std::string_view key;
    const char* name;
    const char* caption;
    LevelKind kind;
    AiLevel weighing;
    SearchLimits limits;
};

// "Мастер" picks among its equally best cells by the match's seed: that alone
// makes two matches from one position differ. A margin of 8 below the best
// lost 5 to 15 of the decided matches against the best alone.
constexpr int kMasterMargin = 0;

constexpr std::uint64_t kApprenticeNodes = 2000;
constexpr std::uint64_t kGrandmasterNodes = 160000;
// A budget apart from the nodes above; only the last row sets proofNodes, and the others keep its
// default.
constexpr std::uint64_t kGrandmasterProofNodes = 40000;

// Weakest to strongest; the numbers are the places in this table.
const std::array<LevelRow, 6> kLevels{{
    {"defence",
     QT_TRANSLATE_NOOP("Level", "Защита"),
     QT_TRANSLATE_NOOP("Level", "Защита. Не знает как нападать."),
     LevelKind::Classic,
     AiLevel::Defensive,
     {}},
    {"competent",
     QT_TRANSLATE_NOOP("Level", "Компетентный"),
     QT_TRANSLATE_NOOP("Level", "Компетентный. Знает все приемы."),
     LevelKind::Classic,
     AiLevel::Competent,
     {}},
    {"attack",
     QT_TRANSLATE_NOOP("Level", "Нападение"),
     QT_TRANSLATE_NOOP("Level", "Нападение. С повышеным самомнением."),
     LevelKind::Classic,
     AiLevel::Aggressive,
     {}},
    {"apprentice",
     QT_TRANSLATE_NOOP("Level", "Ученик"),
     QT_TRANSLATE_NOOP("Level", "Ученик. Видит ход-другой вперёд."),
     LevelKind::Search,
     AiLevel::Aggressive,
     {.nodes = kApprenticeNodes, .margin = kMasterMargin}},
    {"master",
     QT_TRANSLATE_NOOP("Level", "Мастер"),
     QT_TRANSLATE_NOOP("Level", "Мастер. Думает на несколько ходов вперёд."),
     LevelKind::Search,
     AiLevel::Aggressive,
     {.nodes = SearchLimits::kDefaultNodes, .margin = kMasterMargin}},
    {"grandmaster",
     QT_TRANSLATE_NOOP("Level", "Гроссмейстер"),
     QT_TRANSLATE_NOOP("Level", "Гроссмейстер. Просчитывает атаки до конца."),
     LevelKind::Search,
     AiLevel::Aggressive,
     {.nodes = kGrandmasterNodes, .proofNodes = kGrandmasterProofNodes, .margin = kMasterMargin}},
}};

// The lookup is checked: a negative number becomes a huge one in the cast and throws
// std::out_of_range, just like one past the end.
const LevelRow& rowOf(int number) {
    return kLevels.at(static_cast<std::size_t>(number));
}

} // namespace

int Level::count() {
    return static_cast<int>(kLevels.size());
}

std::optional<Level> Level::at(int number) {
    if (number < 0 || number >= count()) {
        return std::nullopt;
    }
    return Level(number);
}

// The match is exact, letter case included, and the first row wins, so two rows must not share a
// key.
std::optional<Level> Level::withKey(std::string_view key) {
    for (int i = 0; i < count(); ++i) {
        if (rowOf(i).key == key) {
            return Level(i);
        }
    }
    return std::nullopt;
}

Level Level::classic(AiLevel weighing) {
    for (int i = 0; i < count(); ++i) {
        // The kind has to be tested as well: four rows weigh as AiLevel::Aggressive, and just the
        // one with the key "attack" is classic.
        if (rowOf(i).kind == LevelKind::Classic && rowOf(i).weighing == weighing) {
            return Level(i);
        }
    }
    throw std::logic_error("no classic level with that weighing");
}

// A number in the table gives its own level. Any other is clamped to the AiLevel range and
// answered by a classic level: 99 becomes AiLevel::Aggressive and so gives "attack" at place 2,
// not "grandmaster" at place 5.
Level Level::nearest(int number) {
    if (const std::optional<Level> level = at(number)) {
        return *level;
    }
    return classic(
        static_cast<AiLevel>(std::clamp(number, 0, static_cast<int>(AiLevel::Aggressive))));
}

// Follows the optional without a check, so the row with the key "master" must stay in the table.
Level Level::master() {
    return *withKey("master");
}

LevelKind Level::kind() const {
    return rowOf(number_).kind;
}

AiLevel Level::weighing() const {
    return rowOf(number_).weighing;
}

SearchLimits Level::limits() const {
    return rowOf(number_).limits;
}

std::string_view Level::key() const {
    return rowOf(number_).key;
}

// The text as it stands in the table; nothing is translated here.
const char* Level::name() const {
    return rowOf(number_).name;
}

const char* Level::caption() const {
    return rowOf(number_).caption;
}

} // namespace kvarnis
