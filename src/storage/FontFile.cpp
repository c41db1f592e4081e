// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FontFile.h"

#include "IniText.h"
#include "Message.h"
#include "SettingsFile.h"
#include "SettingsText.h"
#include "ShownText.h"
#include "storage/WholeNumber.h"

namespace kvarnis::storage {

namespace {

// Turns the text of a font settings file into FontSettings and back, leaving the INI syntax to
// IniText. Reading is lenient: a missing key or an unreadable colour leaves the default in place,
// and the size is kept as text together with its line number. The size is judged later, in
// fontSizePoints, which throws a message that can point to that line. Writing edits the existing
// text rather than composing a new one.
constexpr std::string_view kNameSection = "Name";
constexpr std::string_view kFontKey = "Font";
constexpr std::string_view kSizeSection = "Size";
constexpr std::string_view kSizeKey = "SizeFont";
constexpr std::string_view kColourSection = "Color";

struct ColourKey {
    std::string_view key;
    StoredColour FontSettings::*field;
};

// This one table drives both reading and writing, so a colour added here is handled in both
// directions. Its order is also the order in which missing colour keys are added to a file.
constexpr ColourKey kColourKeys[] = {
    {"OB_X", &FontSettings::playerMark},
    {"OB_O", &FontSettings::computerMark},
    {"V_X", &FontSettings::playerCrossed},
    {"V_O", &FontSettings::computerCrossed},
};

} // namespace

std::optional<StoredColour> parseColour(std::string_view text) {
    const auto value = parseWholeNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return StoredColour{*value};
}

std::string colourText(StoredColour colour) {
    return std::to_string(colour.value());
}

FontSettings parseFontText(std::string_view bytes) {
    const IniText ini(bytes);
    FontSettings settings;
    if (const auto name = ini.find(kNameSection, kFontKey)) {
        settings.fontName = decodeSettingsText(name->text);
    }
    if (const auto size = ini.find(kSizeSection, kSizeKey)) {
        settings.fontSize = decodeSettingsText(size->text);
        settings.fontSizeLine = size->line;
    }
    for (const ColourKey& entry : kColourKeys) {
        if (const auto text = ini.find(kColourSection, entry.key)) {
            // An unreadable colour is skipped on its own: its field keeps the default and the
            // other colours are still read.
            if (const auto colour = parseColour(text->text)) {
                settings.*entry.field = *colour;
            }
        }
    }
    return settings;
}

FontSettings readFontFile(const std::filesystem::path& file) {
    const auto bytes = readSettingsFile(file, kFontFileKind);
    // When readSettingsFile returns nothing, the caller gets default settings rather than an
    // error.
    return bytes ? parseFontText(*bytes) : FontSettings{};
}

int fontSizePoints(const FontSettings& settings, const std::filesystem::path& file) {
    // IniText counts lines from 1, so a number above 0 means the size came from the file;
    // otherwise the message names the file without a line.
    const std::string start = settings.fontSizeLine > 0
                                  ? lineMessageStart(kFontFileKind, file, settings.fontSizeLine)
                                  : message(QT_TRANSLATE_NOOP("storage", "%1 «%2»: "),
                                            {message(kFontFileKind.capitalised), shownPath(file)});
    // Saturated, so that a huge number is out of range rather than no number.
    const auto value = parseWholeNumberSaturated(settings.fontSize);
    if (!value) {
        throw SettingsError(
            start +
            message(QT_TRANSLATE_NOOP("storage", "размер шрифта %1 не является целым числом."),
                    {quotedText(settings.fontSize)}));
    }
    // Both bounds are themselves accepted.
    if (*value < kSmallestFontSize || *value > kLargestFontSize) {
        throw SettingsError(
            start + message(QT_TRANSLATE_NOOP("storage", "размер шрифта %1 вне пределов %2–%3."),
                            {quotedText(settings.fontSize), std::to_string(kSmallestFontSize),
                             std::to_string(kLargestFontSize)}));
    }
    return static_cast<int>(*value);
}

std::string updatedFontText(std::string_view existing, const FontSettings& settings) {
    IniText ini(existing);
    // The order of the writes gives the order of the sections of a new file.
    ini.set(kNameSection, kFontKey, settings.fontName);
    ini.set(kSizeSection, kSizeKey, settings.fontSize);
    // Every colour in the table is written, so one that was missing or unreadable in the file is
    // replaced by the value in use.
    for (const ColourKey& entry : kColourKeys) {
        ini.set(kColourSection, entry.key, colourText(settings.*entry.field));
    }
    return ini.text();
}

void writeFontFile(const FontSettings& settings, const std::filesystem::path& file) {
    // The new text is built from the bytes handed to this callback, so keys and comments that
    // FontSettings does not hold are carried over.
    updateSettingsFile(file, kFontFileKind, [&settings](std::string_view existing) {
        return updatedFontText(existing, settings);
    });
}

} // namespace kvarnis::storage
