// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/Limits.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// How messages name a settings file, in the middle and at the start of a
// sentence; how large it may be (a whole number of MiB); whether the reader
// checks its line lengths (a format that ends lines its own way checks them
// as it parses).
struct SettingsFileKind {
    std::string_view name;
    std::string_view capitalised;
    std::size_t limit = kMaxSettingsFileBytes;
    bool linesChecked = true;
};

inline constexpr SettingsFileKind kConfFileKind{"файл настроек", "Файл настроек"};
inline constexpr SettingsFileKind kFontFileKind{"файл настроек шрифта", "Файл настроек шрифта"};

// The bytes of a file the program keeps beside its settings; nothing when
// there is no such file. Throws SettingsError naming the file when it is not a
// regular file, is larger than its kind's limit, cannot be read, or (where the
// kind asks for it) has a line longer than kMaxLineBytes, naming the line.
[[nodiscard]] std::optional<std::string> readSettingsFile(const std::filesystem::path& file,
                                                          const SettingsFileKind& kind);

// The number, from 1, of the first line longer than kMaxLineBytes. Lines end
// at CR, LF or CR LF.
[[nodiscard]] std::optional<std::size_t> firstOverlongLine(std::string_view bytes);

// "Файл настроек «…», строка 3: " — how a message about one line begins.
[[nodiscard]] std::string lineMessageStart(const SettingsFileKind& kind,
                                           const std::filesystem::path& file, std::size_t line);

// The message for a line longer than kMaxLineBytes.
[[nodiscard]] std::string overlongLineMessage(const SettingsFileKind& kind,
                                              const std::filesystem::path& file, std::size_t line);

} // namespace kvarnis::storage
