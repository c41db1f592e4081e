// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include "AtomicFile.h"
#include "FileBytes.h"
#include "InputFile.h"
#include "Message.h"
#include "SettingsText.h"
#include "ShownText.h"
#include "storage/Limits.h"
#include "storage/SettingsError.h"

#include <algorithm>
#include <new>

namespace kvarnis::storage {

namespace {

// Reads and writes whole files within the limits of their SettingsFileKind and turns read and
// write failures into SettingsError with a message for the user. A missing file reads as nullopt,
// not as an error. An update reads the file, lets the caller change the text and writes it back,
// but stops if the reading is refused. The same search for overlong lines serves both reading and
// writing.
std::string refusal(const SettingsFileKind& kind, const std::filesystem::path& file,
                    const ReadError& error) {
    const std::string name = message(kind.name);
    const std::string shown = shownPath(file);
    switch (error.fault()) {
    case ReadFault::NotRegularFile:
        return message(
            QT_TRANSLATE_NOOP("storage", "Не удалось прочитать %1 «%2»: это не обычный файл."),
            {name, shown});
    case ReadFault::TooLarge:
        // The limit is shown in whole MiB, rounded down: 268435456 bytes give 256.
        return message(
            QT_TRANSLATE_NOOP("storage", "Не удалось прочитать %1 «%2»: он больше %3 МиБ."),
            {name, shown, std::to_string(kind.limit / (1024 * 1024))});
    case ReadFault::Missing:
    case ReadFault::CannotOpen:
    case ReadFault::ReadFailed:
        break;
    }
    // The remaining faults share one message, with the system's reason when there is an error
    // number.
    return error.systemError() != 0
               ? message(QT_TRANSLATE_NOOP("storage", "Не удалось прочитать %1 «%2»: %3."),
                         {name, shown, systemReason(error.systemError(), false)})
               : message(QT_TRANSLATE_NOOP("storage", "Не удалось прочитать %1 «%2»."),
                         {name, shown});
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
        throw SettingsError(
            message(QT_TRANSLATE_NOOP("storage", "Не хватило памяти, чтобы прочитать %1 «%2»."),
                    {message(kind.name), shownPath(file)}));
    }
    // Kinds with linesChecked off are passed through whole; the match file's own reader checks its
    // lines.
    if (const auto line = kind.linesChecked ? firstOverlongLine(bytes) : std::nullopt) {
        throw SettingsError(overlongLineMessage(kind, file, *line));
    }
    return bytes;
}

// Returns a clause without the file's name or a full stop, which the callers fit into their own
// sentences. An empty result means the text may be written.
std::optional<std::string> refusalOfText(const SettingsFileKind& kind, std::string_view bytes) {
    if (bytes.size() > kind.limit) {
        return message(QT_TRANSLATE_NOOP("storage", "он стал бы больше %1 МиБ"),
                       {std::to_string(kind.limit / (1024 * 1024))});
    }
    if (const auto line = kind.linesChecked ? firstOverlongLine(bytes) : std::nullopt) {
        return message(QT_TRANSLATE_NOOP("storage", "его строка %1 стала бы длиннее %2 байт"),
                       {std::to_string(*line), std::to_string(kMaxLineBytes)});
    }
    return std::nullopt;
}

void writeSettingsFile(const std::filesystem::path& file, const SettingsFileKind& kind,
                       std::string_view bytes) {
    const auto failed = [&](const std::string& why) {
        return SettingsError(
            message(QT_TRANSLATE_NOOP("storage", "Не удалось записать %1 «%2»: %3."),
                    {message(kind.name), shownPath(file), why}));
    };
    // Checked before the write, so a text the reader would refuse does not replace the file.
    if (const auto refusal = refusalOfText(kind, bytes)) {
        throw failed(*refusal);
    }
    try {
        // Only WriteError is translated here. Lack of memory passes through, and
        // updateSettingsFile gives it its own message.
        writeFileAtomically(file, bytes);
    } catch (const WriteError& error) {
        throw failed(error.what());
    }
}

void updateSettingsFile(const std::filesystem::path& file, const SettingsFileKind& kind,
                        const std::function<std::string(std::string_view)>& update) {
    std::string existing;
    try {
        // A missing file leaves the text empty, so the update starts from nothing and the write
        // creates the file.
        if (auto bytes = readSettingsFile(file, kind)) {
            existing = std::move(*bytes);
        }
    } catch (const SettingsError& error) {
        // Writing over it would lose whatever else it holds.
        throw SettingsError(
            message(QT_TRANSLATE_NOOP(
                        "storage", "%1 Чтобы не потерять его содержимое, %2 в него не записаны."),
                    {error.what(), message(kind.contents)}));
    }
    try {
        // The update runs inside the try, so lack of memory while it builds the text is reported
        // in the same way.
        writeSettingsFile(file, kind, update(existing));
    } catch (const std::bad_alloc&) {
        throw SettingsError(
            message(QT_TRANSLATE_NOOP("storage", "Не хватило памяти, чтобы записать %1 «%2»."),
                    {message(kind.name), shownPath(file)}));
    }
}

// Lines are counted from 1, and the line end itself is not part of the length. A line of exactly
// kMaxLineBytes is accepted.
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
        // CR LF is stepped over as one line end, a lone CR or LF as one too. In "a" CR LF "b" the
        // first line ends at 1 and the second starts at 3; stepping by 1 would count an extra
        // empty line and shift the numbers in the messages.
        start =
            end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        ++line;
    }
    return std::nullopt;
}

// Ends with a colon and a space, so the caller adds the fault straight after it.
std::string lineMessageStart(const SettingsFileKind& kind, const std::filesystem::path& file,
                             std::size_t line) {
    return message(QT_TRANSLATE_NOOP("storage", "%1 «%2», строка %3: "),
                   {message(kind.capitalised), shownPath(file), std::to_string(line)});
}

std::string overlongLineMessage(const SettingsFileKind& kind, const std::filesystem::path& file,
                                std::size_t line) {
    return lineMessageStart(kind, file, line) +
           message(QT_TRANSLATE_NOOP("storage", "в ней больше %1 байт."),
                   {std::to_string(kMaxLineBytes)});
}

} // namespace kvarnis::storage
