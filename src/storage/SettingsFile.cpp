// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include "AtomicFile.h"
#include "FileBytes.h"
#include "InputFile.h"
#include "SettingsText.h"
#include "ShownText.h"
#include "storage/Limits.h"
#include "storage/SettingsError.h"

#include <algorithm>
#include <new>

namespace kvarnis::storage {

namespace {

std::string refusal(const SettingsFileKind& kind, const std::filesystem::path& file,
                    const ReadError& error) {
    const std::string start =
        "Не удалось прочитать " + std::string(kind.name) + " «" + shownPath(file) + "»";
    switch (error.fault()) {
    case ReadFault::NotRegularFile:
        return start + ": это не обычный файл.";
    case ReadFault::TooLarge:
        return start + ": он больше " + std::to_string(kind.limit / (1024 * 1024)) + " МиБ.";
    case ReadFault::Missing:
    case ReadFault::CannotOpen:
    case ReadFault::ReadFailed:
        break;
    }
    return error.systemError() != 0 ? start + ": " + systemReason(error.systemError(), false) + "."
                                    : start + ".";
}

} // namespace

std::optional<std::string> readSettingsFile(const std::filesystem::path& file,
                                            const SettingsFileKind& kind) {
    std::string bytes;
    try {
        bytes = readWholeFile(file, kind.limit);
    } catch (const ReadError& error) {
        if (error.fault() == ReadFault::Missing) {
            return std::nullopt;
        }
        throw SettingsError(refusal(kind, file, error));
    } catch (const std::bad_alloc&) {
        // Not the file's fault, and not to be reported as if it were.
        throw SettingsError("Не хватило памяти, чтобы прочитать " + std::string(kind.name) + " «" +
                            shownPath(file) + "».");
    }
    if (const auto line = kind.linesChecked ? firstOverlongLine(bytes) : std::nullopt) {
        throw SettingsError(overlongLineMessage(kind, file, *line));
    }
    return bytes;
}

std::optional<std::string> refusalOfText(const SettingsFileKind& kind, std::string_view bytes) {
    if (bytes.size() > kind.limit) {
        return "он стал бы больше " + std::to_string(kind.limit / (1024 * 1024)) + " МиБ";
    }
    if (const auto line = kind.linesChecked ? firstOverlongLine(bytes) : std::nullopt) {
        return "его строка " + std::to_string(*line) + " стала бы длиннее " +
               std::to_string(kMaxLineBytes) + " байт";
    }
    return std::nullopt;
}

void writeSettingsFile(const std::filesystem::path& file, const SettingsFileKind& kind,
                       std::string_view bytes) {
    const std::string start =
        "Не удалось записать " + std::string(kind.name) + " «" + shownPath(file) + "»: ";
    if (const auto refusal = refusalOfText(kind, bytes)) {
        throw SettingsError(start + *refusal + ".");
    }
    try {
        writeFileAtomically(file, bytes);
    } catch (const WriteError& error) {
        throw SettingsError(start + error.what() + ".");
    }
}

void updateSettingsFile(const std::filesystem::path& file, const SettingsFileKind& kind,
                        const std::function<std::string(std::string_view)>& update) {
    std::string existing;
    try {
        if (auto bytes = readSettingsFile(file, kind)) {
            existing = std::move(*bytes);
        }
    } catch (const SettingsError& error) {
        // Writing over it would lose whatever else it holds.
        throw SettingsError(std::string(error.what()) + " Чтобы не потерять его содержимое, " +
                            std::string(kind.contents) + " в него не записаны.");
    }
    try {
        writeSettingsFile(file, kind, update(existing));
    } catch (const std::bad_alloc&) {
        throw SettingsError("Не хватило памяти, чтобы записать " + std::string(kind.name) + " «" +
                            shownPath(file) + "».");
    }
}

std::optional<std::size_t> firstOverlongLine(std::string_view bytes) {
    std::size_t line = 1;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = lineEnd(bytes, start);
        if (end - start > kMaxLineBytes) {
            return line;
        }
        if (end == bytes.size()) {
            break;
        }
        start =
            end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        ++line;
    }
    return std::nullopt;
}

std::string lineMessageStart(const SettingsFileKind& kind, const std::filesystem::path& file,
                             std::size_t line) {
    return std::string(kind.capitalised) + " «" + shownPath(file) + "», строка " +
           std::to_string(line) + ": ";
}

std::string overlongLineMessage(const SettingsFileKind& kind, const std::filesystem::path& file,
                                std::size_t line) {
    return lineMessageStart(kind, file, line) + "в ней больше " + std::to_string(kMaxLineBytes) +
           " байт.";
}

} // namespace kvarnis::storage
