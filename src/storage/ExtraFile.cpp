// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ExtraFile.h"

#include "IniText.h"
#include "SettingsFile.h"
#include "storage/WholeNumber.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kvarnis::storage {

namespace {

// Reads the switches, match record, language, theme and searching level from an INI text into
// ExtraSettings, and writes changes back into the existing text. settingsIn gives the text its
// meaning for both directions: the writer first reads the old text with it, then sets the keys
// whose meaning differs or which a new file should show. Keys that need no change are left as they
// stand. The switch and count tables drive reading, writing and the key list alike, so a row added
// there reaches all three.
constexpr std::string_view kSwitches = "Switches";
constexpr std::string_view kStatistics = "Statistics";
constexpr std::string_view kCountedKey = "CountedMatch";
constexpr std::string_view kRecentKey = "Recent";
constexpr std::string_view kInterface = "Interface";
constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kThemeKey = "Theme";
constexpr std::string_view kComputer = "Computer";
constexpr std::string_view kMasterKey = "Master";
constexpr std::string_view kLevelKey = "Level";

// The last column is writtenFromStart: true puts the key into a new file even while the switch is
// off, whereas FitBoard gets a line only once it is turned on. The rows also set the order in
// which the keys are written.
constexpr SwitchEntry kSwitchTable[] = {
    {Switch::MarkComputerMove, "MarkComputerMove", "actionMarkComputerMove",
     QT_TRANSLATE_NOOP("MainWindow", "Отмечать ход компьютера"), true},
    {Switch::ResumeMatch, "ResumeMatch", "actionResumeMatch",
     QT_TRANSLATE_NOOP("MainWindow", "Продолжать прерванную игру"), true},
    {Switch::Sound, "Sound", "actionSound", QT_TRANSLATE_NOOP("MainWindow", "Звук"), true},
    {Switch::FitBoard, "FitBoard", "actionFitBoard",
     QT_TRANSLATE_NOOP("MainWindow", "Поле по размеру окна"), false},
};
static_assert(std::size(kSwitchTable) == kSwitchCount, "one row for each switch");
// Evaluated at compile time: swapping two rows, so that row i no longer describes the switch with
// value i, stops the build.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kSwitchTable); ++i) {
            if (static_cast<std::size_t>(kSwitchTable[i].which) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the rows in the order of Switch");

// Ties a key of the statistics section to the Record member it fills, so that one loop over the
// table can read or write all the counts through the member pointer.
struct CountKey {
    std::string_view key;
    Tally Record::*field;
};
constexpr CountKey kCountKeys[] = {
    {"Won", &Record::won},
    {"Lost", &Record::lost},
    {"Drawn", &Record::drawn},
    {"Best", &Record::best},
};

// The latest matches as "player:computer" pairs between blanks, the oldest
// first; a pair that does not read is left out, and only the last
// Record::kRecentMatches count.
std::vector<MatchRows> recentIn(std::string_view text) {
    std::vector<MatchRows> recent;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last pair has no blank after it; find_first_of then returns npos, which min turns
        // into the end of the text. "5:3 x 2:4" gives 5:3 and 2:4, the "x" being skipped for want
        // of a colon.
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        at = end;
        const std::size_t colon = pair.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const auto player = parseWholeNumberSaturated(pair.substr(0, colon));
        const auto computer = parseWholeNumberSaturated(pair.substr(colon + 1));
        if (player && computer && *player >= 0 && *computer >= 0) {
            recent.push_back({Tally::of(*player), Tally::of(*computer)});
        }
    }
    if (recent.size() > Record::kRecentMatches) {
        // The oldest stand first, so the surplus goes from the front: two pairs too many drop the
        // first two.
        recent.erase(recent.begin(), recent.end() - Record::kRecentMatches);
    }
    return recent;
}

// The inverse of recentIn: rows 5 and 3 followed by 2 and 4 become "5:3 2:4", oldest first. The
// two must keep the same separators.
std::string recentText(const std::vector<MatchRows>& recent) {
    std::string text;
    for (const MatchRows& rows : recent) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(rows.player.value()) + ':' + std::to_string(rows.computer.value());
    }
    return text;
}

// Reader and writer both build their IniText here, so they agree on where a value ends: in "1 ;
// on" it is the 1 alone.
IniText extraIni(std::string_view bytes) {
    return IniText(bytes, ValueComments::Trailing);
}

std::optional<std::string_view> valueOf(const IniText& ini, std::string_view section,
                                        std::string_view key) {
    // An absent key gives nullopt and an empty value an empty view. The callers here treat both
    // alike through value_or.
    const auto found = ini.find(section, key);
    return found ? std::optional(found->text) : std::nullopt;
}

bool masterIn(const IniText& ini) {
    // Only the number 1 counts; an absent key, unreadable text or another number means false, as
    // an empty optional never equals 1.
    return parseWholeNumber(valueOf(ini, kComputer, kMasterKey).value_or("")) == 1;
}

// The searching level the Level key names; none for any other text.
std::optional<kvarnis::Level> levelIn(const IniText& ini) {
    const std::string_view key = valueOf(ini, kComputer, kLevelKey).value_or("");
    const auto level = kvarnis::Level::withKey(key);
    // A key that names a level which does not search is treated like an unknown one, so
    // settings.searching never receives such a level from here.
    return level && level->searches() ? level : std::nullopt;
}

ExtraSettings settingsIn(const IniText& ini) {
    ExtraSettings settings;
    for (const SwitchEntry& entry : kSwitchTable) {
        const auto value = parseWholeNumber(valueOf(ini, kSwitches, entry.key).value_or(""));
        // A switch whose key is absent or is not 1 is set to off, whatever ExtraSettings starts
        // with. The other settings keep their starting value when their text does not read.
        settings.setOn(entry.which, value == 1);
    }
    for (const CountKey& entry : kCountKeys) {
        // The saturating conversion keeps a count too big for the number type at its limit instead
        // of losing it as unreadable.
        if (const auto value =
                parseWholeNumberSaturated(valueOf(ini, kStatistics, entry.key).value_or(""))) {
            settings.record.*entry.field = Tally::of(*value);
        }
    }
    settings.record.lastCounted =
        MatchId::fromText(valueOf(ini, kStatistics, kCountedKey).value_or(""));
    settings.record.recent = recentIn(valueOf(ini, kStatistics, kRecentKey).value_or(""));
    const auto language = parseWholeNumber(valueOf(ini, kInterface, kLanguageKey).value_or(""));
    // Compared with the known values before the cast, so that a number from the file cannot become
    // a LanguageChoice that has no name. The theme below is handled the same way.
    if (language == static_cast<int>(LanguageChoice::Russian) ||
        language == static_cast<int>(LanguageChoice::English)) {
        settings.language = static_cast<LanguageChoice>(*language);
    }
    const auto theme = parseWholeNumber(valueOf(ini, kInterface, kThemeKey).value_or(""));
    if (theme == static_cast<int>(Theme::Stones) || theme == static_cast<int>(Theme::Contrast)) {
        settings.theme = static_cast<Theme>(*theme);
    }
    // Level goes first, and Master is asked only when Level names no searching level. With both
    // present, Level wins.
    settings.searching = levelIn(ini);
    if (!settings.searching && masterIn(ini)) {
        settings.searching = kvarnis::Level::master();
    }
    return settings;
}

} // namespace

std::span<const SwitchEntry> switchTable() {
    return kSwitchTable;
}

std::vector<ExtraKey> extraFileKeys() {
    std::vector<ExtraKey> keys;
    for (const SwitchEntry& entry : kSwitchTable) {
        keys.push_back({kSwitches, entry.key});
    }
    for (const CountKey& entry : kCountKeys) {
        keys.push_back({kStatistics, entry.key});
    }
    // Keys outside the two tables are listed by hand; one newly read in settingsIn has to be added
    // here as well.
    keys.insert(keys.end(), {{kStatistics, kCountedKey},
                             {kStatistics, kRecentKey},
                             {kInterface, kLanguageKey},
                             {kInterface, kThemeKey},
                             {kComputer, kMasterKey},
                             {kComputer, kLevelKey}});
    return keys;
}

std::filesystem::path extraFilePath(const std::filesystem::path& dir) {
    return dir / "extra.ini";
}

ExtraSettings parseExtraText(std::string_view bytes) {
    return settingsIn(extraIni(bytes));
}

std::string updatedExtraText(std::string_view existing, const ExtraSettings& settings) {
    IniText ini = extraIni(existing);
    // Taken before the first ini.set, so the comparisons below are with what the file meant on
    // arrival.
    const ExtraSettings read = settingsIn(ini);
    // A value that already reads right stays as written ("1 ; on", "0x10").
    const auto put = [&ini](std::string_view section, std::string_view key, bool same,
                            const std::string& value) {
        // An absent key is written even when its meaning would not change, which is how a new file
        // gets its counts of 0.
        if (!same || !ini.find(section, key)) {
            ini.set(section, key, value);
        }
    };
    // The order of the writes gives the order of the sections of a new file.
    for (const SwitchEntry& entry : kSwitchTable) {
        const bool on = settings.isOn(entry.which);
        // While FitBoard is off and the file does not turn it on, its key is not touched. Turned
        // on it is written as 1, and turned off again as 0.
        if (entry.writtenFromStart || on != read.isOn(entry.which)) {
            put(kSwitches, entry.key, on == read.isOn(entry.which), on ? "1" : "0");
        }
    }
    for (const CountKey& entry : kCountKeys) {
        const Tally value = settings.record.*entry.field;
        put(kStatistics, entry.key, read.record.*entry.field == value,
            std::to_string(value.value()));
    }
    if (const auto& counted = settings.record.lastCounted; counted != read.record.lastCounted) {
        ini.set(kStatistics, kCountedKey, counted ? counted->text() : "");
    }
    if (settings.record.recent != read.record.recent) {
        ini.set(kStatistics, kRecentKey, recentText(settings.record.recent));
    }
    // A file that never chose a language gets no such section.
    if (settings.language != read.language) {
        ini.set(kInterface, kLanguageKey, std::to_string(static_cast<int>(settings.language)));
    }
    if (settings.theme != read.theme) {
        ini.set(kInterface, kThemeKey, std::to_string(static_cast<int>(settings.theme)));
    }
    // Nor one that never chose a searching level a [Computer] section.
    // "Мастер" is Master=1, as older versions read it; another searching
    // level is named by Level, which otherwise names none.
    const bool master = settings.searching == kvarnis::Level::master();
    if (master != masterIn(ini)) {
        ini.set(kComputer, kMasterKey, master ? "1" : "0");
    }
    // Choosing master must empty Level, because settingsIn prefers it and a level left there would
    // win over Master=1. Going from master to another level writes Master=0 and that level's key.
    const std::optional<kvarnis::Level> named = master ? std::nullopt : settings.searching;
    if (named != levelIn(ini)) {
        ini.set(kComputer, kLevelKey, named ? std::string(named->key()) : std::string());
    }
    return ini.text();
}

ExtraSettings readExtraFile(const std::filesystem::path& file) {
    const auto bytes = readSettingsFile(file, kExtraFileKind);
    // No file means the defaults of ExtraSettings, which differs from parsing an empty text: that
    // would set the switches to off.
    return bytes ? parseExtraText(*bytes) : ExtraSettings{};
}

ExtraFileAtStart loadExtraFile(const std::filesystem::path& file) {
    try {
        return {readExtraFile(file), std::nullopt};
    } catch (const SettingsError& refused) {
        // A refused file does not stop the start: the defaults are used, and the result of setting
        // the file aside goes to the caller with them. Exceptions other than SettingsError pass
        // through.
        return {ExtraSettings{}, setRefusedFileAside(file, refused.what())};
    }
}

void writeExtraFile(const ExtraSettings& settings, const std::filesystem::path& file) {
    // The new text is worked out from the existing one handed to the callback, not from the
    // settings alone, so keys unknown to this code are not dropped.
    updateSettingsFile(file, kExtraFileKind, [&settings](std::string_view existing) {
        return updatedExtraText(existing, settings);
    });
}

} // namespace kvarnis::storage
