// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MatchState.h"
#include "storage/SettingsError.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// The match the program keeps when it closes with one in progress, beside the
// settings files: every part of it, so that the next start goes on as if the
// window had never closed. A text file of CR LF lines:
//   kvarnis-match 1
//   size C R
//   flags F F F F F F F        firststep line3a line4a line3b line4b line5a clos, 0 or 1
//   choice -  | choice F F F F  the notes of the latest move choice
//   scores COMPUTER PLAYER MATCHES
//   full F
//   defence, then R lines of C weights ("-" for an empty text)
//   attack, the same
//   occupied, then R lines of C characters "0" or "1"
//   player N, computer N, first N, final N: each followed by N lines "C R"
//   board, then C·R lines, the cell texts column by column as a game file has them
[[nodiscard]] std::filesystem::path matchFilePath(const std::filesystem::path& dir);

[[nodiscard]] std::string matchText(const MatchState& state);
// Throws SettingsError naming the file and the line at fault.
[[nodiscard]] MatchState parseMatchText(std::string_view bytes, const std::filesystem::path& file);

// A missing file is no error: the result is false and the state untouched.
bool readMatchFile(const std::filesystem::path& file, MatchState& state);
// Replaces the file once the new one is complete; throws SettingsError.
void writeMatchFile(const MatchState& state, const std::filesystem::path& file);
// Removes a kept match; a missing file is no error. Throws SettingsError.
void removeMatchFile(const std::filesystem::path& file);

} // namespace kvarnis::storage
