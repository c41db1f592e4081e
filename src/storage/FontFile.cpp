#include "storage/FontFile.h"

#include "AtomicFile.h"
#include "FileBytes.h"
#include "SettingsText.h"
#include "storage/WholeNumber.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <system_error>

namespace kvarnis::storage {

namespace {

constexpr const char* kNameSection = "Name";
constexpr const char* kFontKey = "Font";
constexpr const char* kSizeSection = "Size";
constexpr const char* kSizeKey = "SizeFont";
constexpr const char* kColourSection = "Color";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct ColourKey {
    const char* key;
    StoredColour FontSettings::*field;
};

constexpr ColourKey kColourKeys[] = {
    {"OB_X", &FontSettings::playerMark},
    {"OB_O", &FontSettings::computerMark},
    {"V_X", &FontSettings::playerCrossed},
    {"V_O", &FontSettings::computerCrossed},
};

// Lines read "key=value"; a key given twice reads as its first value, as the
// desktop's own INI reader does.
void configure(CSimpleIniA& ini) {
    ini.SetUnicode(true);
    ini.SetSpaces(false);
    ini.SetMultiKey(true);
}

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
    FontSettings settings;
    CSimpleIniA ini;
    configure(ini);
    if (ini.LoadData(bytes.data(), bytes.size()) < 0) {
        return settings;
    }
    if (const char* name = ini.GetValue(kNameSection, kFontKey, nullptr)) {
        settings.fontName = decodeSettingsText(name);
    }
    if (const char* size = ini.GetValue(kSizeSection, kSizeKey, nullptr)) {
        settings.fontSize = decodeSettingsText(size);
    }
    for (const ColourKey& entry : kColourKeys) {
        if (const char* text = ini.GetValue(kColourSection, entry.key, nullptr)) {
            if (const auto colour = parseColour(text)) {
                settings.*entry.field = *colour;
            }
        }
    }
    return settings;
}

FontSettings readFontFile(const std::filesystem::path& file) {
    const auto bytes = readFileBytes(file);
    return bytes ? parseFontText(*bytes) : FontSettings{};
}

std::string updatedFontText(std::string_view existing, const FontSettings& settings) {
    CSimpleIniA ini;
    configure(ini);
    if (ini.LoadData(existing.data(), existing.size()) < 0) {
        throw SettingsError("недостаточно памяти");
    }
    // The order of the writes gives the order of the sections of a new file.
    ini.SetValue(kNameSection, kFontKey, settings.fontName.c_str(), nullptr, true);
    ini.SetValue(kSizeSection, kSizeKey, settings.fontSize.c_str(), nullptr, true);
    for (const ColourKey& entry : kColourKeys) {
        ini.SetValue(kColourSection, entry.key, colourText(settings.*entry.field).c_str(), nullptr,
                     true);
    }
    std::string text;
    if (ini.Save(text, false) < 0) {
        throw SettingsError("недостаточно памяти");
    }
    // A key of a broken file may start with the bytes of a byte-order mark.
    // At the start of the file a reader would drop them and read the rest of
    // the line differently, so such a file starts with an empty line instead.
    if (text.starts_with(kByteOrderMark)) {
        text.insert(0, "\n");
    }
    return text;
}

void writeFontFile(const FontSettings& settings, const std::filesystem::path& file) {
    try {
        std::string existing;
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            auto bytes = readFileBytes(file);
            if (!bytes) {
                // Writing over it would lose whatever else it holds.
                throw SettingsError("файл не читается");
            }
            existing = std::move(*bytes);
        }
        writeFileAtomically(file, updatedFontText(existing, settings));
    } catch (const std::exception& error) {
        throw SettingsError("Не удалось записать файл настроек шрифта «" + file.string() +
                            "»: " + error.what() + ".");
    }
}

} // namespace kvarnis::storage
