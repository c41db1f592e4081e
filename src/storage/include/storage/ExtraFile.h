// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Level.h"
#include "storage/Record.h"
#include "storage/RefusedFile.h"
#include "storage/SettingsError.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnis::storage {

// extra.ini, beside conf.dat: what the program keeps beyond its two classic
// settings files, whose formats stay as they are.
//   [Switches]   one key for each switch of switchTable()   1 on, 0 off
//   [Statistics] Won, Lost, Drawn, Best                 whole numbers from 0
//                CountedMatch                           the match counted last
//                Recent      the latest 100 matches, "player:computer" rows
//                            between blanks, the oldest first
//   [Interface]  Language    0 as the desktop, 1 Russian, 2 English
//                Theme       0 classic, 1 stones on a board, 2 high contrast
//   [Computer]   Master      1 when the computer plays "Мастер" (conf.dat
//                            keeps the classic level chosen before it)
//                Level       the key of the searching level it plays when
//                            that is another ("apprentice", "grandmaster");
//                            over Master, which stays as older versions read it
// extraFileKeys() lists them all.
// Read and rewritten as Font.dat is: only the values of these keys change;
// comments, other keys and sections, lines without "=" and any other bytes
// stay. A value may be followed by a comment (from ";" or "#"), which stays.
// A switch that is not 0 or 1 reads as off; a count that is no whole number
// reads as 0, a negative one as 0, one above Tally::kLargest as that; a
// CountedMatch that is not 16 hexadecimal digits as none; a language that is
// none of the three as the desktop's; a theme that is none of the three as
// the classic one; a Master that is not 1 as off; a Level that names no
// searching level as none. A value is written
// only when it differs from what the file's text reads as.

// The comforts beyond the classic game that are turned on and off, each off
// unless the player turns it on.
enum class Switch { MarkComputerMove, ResumeMatch, Sound, FitBoard };
inline constexpr std::size_t kSwitchCount = 4;

// A switch as extra.ini keeps it and the settings menu offers it.
struct SwitchEntry {
    Switch which;
    std::string_view key; // in [Switches]
    const char* itemName; // the object name of its menu item
    const char* caption;  // its menu item's text (translated as "MainWindow")
    // Written with the others from the first write on; otherwise only once
    // the player has turned it on, so that older files stay as they were.
    bool writtenFromStart;
};
// Every switch once, in the order of Switch: the order of the menu and of a
// new file.
[[nodiscard]] std::span<const SwitchEntry> switchTable();

// A key extra.ini owns: its value is the program's, the rest of the file not.
struct ExtraKey {
    std::string_view section;
    std::string_view key;
};
[[nodiscard]] std::vector<ExtraKey> extraFileKeys();

// The language the program speaks, as "Настройки → Язык" chose it.
enum class LanguageChoice { Desktop = 0, Russian = 1, English = 2 };

// How the board looks, as "Настройки → Тема" chose it.
enum class Theme { Classic = 0, Stones = 1, Contrast = 2 };

struct ExtraSettings {
    std::array<bool, kSwitchCount> switches{};
    Record record;
    LanguageChoice language = LanguageChoice::Desktop;
    Theme theme = Theme::Classic;
    // The searching level over conf.dat's classic one, if one was chosen.
    std::optional<kvarnis::Level> searching;

    [[nodiscard]] bool isOn(Switch which) const { return switches[index(which)]; }
    void setOn(Switch which, bool on) { switches[index(which)] = on; }

    friend bool operator==(const ExtraSettings&, const ExtraSettings&) = default;

  private:
    static constexpr std::size_t index(Switch which) { return static_cast<std::size_t>(which); }
};

[[nodiscard]] std::filesystem::path extraFilePath(const std::filesystem::path& dir);

[[nodiscard]] ExtraSettings parseExtraText(std::string_view bytes);
// The text with the settings' values, every byte the keys' values do not take
// kept; a missing key goes at the end of its section, a missing section at
// the end.
[[nodiscard]] std::string updatedExtraText(std::string_view existing,
                                           const ExtraSettings& settings);

// A missing file reads as the defaults. A file that is not a regular file, is
// larger than a settings file may be, or has an overlong line is refused with
// SettingsError naming it.
[[nodiscard]] ExtraSettings readExtraFile(const std::filesystem::path& file);

// Start: the settings, or the defaults when the file is refused; a refused
// file is first set aside (see RefusedFile.h), and `refused` says so.
struct ExtraFileAtStart {
    ExtraSettings settings;
    std::optional<SetAside> refused;
};
[[nodiscard]] ExtraFileAtStart loadExtraFile(const std::filesystem::path& file);

// Rewrites the file with the settings once the new text is complete. Throws
// SettingsError, and the file stays as it was, when the file there is refused
// by the reader (nothing it holds is lost) or when the new text would be (it
// would grow past the size or line limit).
void writeExtraFile(const ExtraSettings& settings, const std::filesystem::path& file);

} // namespace kvarnis::storage
