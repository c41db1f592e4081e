// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"
#include "storage/Limits.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// How messages name a settings file, in the middle and at the start of a
// sentence, and what it holds (for "… в него не записаны"); how large it may
// be (a whole number of MiB); whether the reader checks its line lengths (a
// format that ends lines its own way checks them as it parses).
// The names are source texts of messages (see Message.h).
struct SettingsFileKind {
    const char* name;
    const char* capitalised;
    const char* contents;
    std::size_t limit = kMaxSettingsFileBytes;
    bool linesChecked = true;
};

inline constexpr SettingsFileKind kConfFileKind{QT_TRANSLATE_NOOP("storage", "файл настроек"),
                                                QT_TRANSLATE_NOOP("storage", "Файл настроек"),
                                                QT_TRANSLATE_NOOP("storage", "настройки")};
inline constexpr SettingsFileKind kFontFileKind{
    QT_TRANSLATE_NOOP("storage", "файл настроек шрифта"),
    QT_TRANSLATE_NOOP("storage", "Файл настроек шрифта"),
    QT_TRANSLATE_NOOP("storage", "настройки шрифта")};
inline constexpr SettingsFileKind kExtraFileKind{
    QT_TRANSLATE_NOOP("storage", "файл дополнительных настроек"),
    QT_TRANSLATE_NOOP("storage", "Файл дополнительных настроек"),
    QT_TRANSLATE_NOOP("storage", "дополнительные настройки")};

// The bytes of a file the program keeps beside its settings; nothing when
// there is no such file. Throws SettingsError naming the file when it is not a
// regular file, is larger than its kind's limit, cannot be read, or (where the
// kind asks for it) has a line longer than kMaxLineBytes, naming the line.
[[nodiscard]] std::optional<std::string> readSettingsFile(const std::filesystem::path& file,
                                                          const SettingsFileKind& kind);

// Why the reader would refuse these bytes as the kind's file, as the end of a
// sentence about a file being written ("он стал бы больше 1 МиБ"); nothing
// when it would read them.
[[nodiscard]] std::optional<std::string> refusalOfText(const SettingsFileKind& kind,
                                                       std::string_view bytes);

// Replaces the file with the bytes once they are complete, unless the reader
// would refuse them: then the file stays as it is. Throws SettingsError
// ("Не удалось записать файл настроек «…»: <why>.").
void writeSettingsFile(const std::filesystem::path& file, const SettingsFileKind& kind,
                       std::string_view bytes);

// An INI file rewritten in place: `update` gets its text (empty for a missing
// file) and gives the new one, which is written as writeSettingsFile does. A
// file the reader refuses is not written over, so that nothing it holds is
// lost: its refusal is thrown with a sentence saying so.
void updateSettingsFile(const std::filesystem::path& file, const SettingsFileKind& kind,
                        const std::function<std::string(std::string_view)>& update);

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
