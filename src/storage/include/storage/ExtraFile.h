// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/SettingsError.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// extra.ini, beside conf.dat: what the program keeps beyond its two classic
// settings files, whose formats stay as they are.
//   [Switches]   MarkComputerMove, ResumeMatch, Sound   1 on, 0 off
//   [Statistics] Won, Lost, Drawn, Best                 whole numbers from 0
struct ExtraSettings {
    bool markComputerMove = false;
    bool resumeMatch = false;
    bool sound = false;
    int won = 0;
    int lost = 0;
    int drawn = 0;
    int best = 0; // the most rows the player crossed out in one finished match

    friend bool operator==(const ExtraSettings&, const ExtraSettings&) = default;
};

[[nodiscard]] std::filesystem::path extraFilePath(const std::filesystem::path& dir);

// The settings in the INI text; a key that is absent or holds no value that
// fits gives its default.
[[nodiscard]] ExtraSettings parseExtraText(std::string_view bytes);
// The text with the seven keys set, every other key of `existing` kept.
[[nodiscard]] std::string updatedExtraText(std::string_view existing,
                                           const ExtraSettings& settings);

// A missing file reads as the defaults. A file that is not a regular file, is
// larger than a settings file may be, or has an overlong line is refused with
// SettingsError naming it.
[[nodiscard]] ExtraSettings readExtraFile(const std::filesystem::path& file);
// Replaces the file once the new one is complete; throws SettingsError.
void writeExtraFile(const ExtraSettings& settings, const std::filesystem::path& file);

} // namespace kvarnis::storage
