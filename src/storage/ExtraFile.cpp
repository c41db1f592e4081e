// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ExtraFile.h"

#include "AtomicFile.h"
#include "SettingsFile.h"
#include "ShownText.h"
#include "storage/WholeNumber.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <limits>

namespace kvarnis::storage {

namespace {

constexpr SettingsFileKind kExtraFileKind{"файл дополнительных настроек",
                                          "Файл дополнительных настроек"};
constexpr const char* kSwitches = "Switches";
constexpr const char* kStatistics = "Statistics";

struct SwitchKey {
    const char* key;
    bool ExtraSettings::*field;
};
constexpr std::array<SwitchKey, 3> kSwitchKeys{{
    {"MarkComputerMove", &ExtraSettings::markComputerMove},
    {"ResumeMatch", &ExtraSettings::resumeMatch},
    {"Sound", &ExtraSettings::sound},
}};

struct CountKey {
    const char* key;
    int ExtraSettings::*field;
};
constexpr std::array<CountKey, 4> kCountKeys{{
    {"Won", &ExtraSettings::won},
    {"Lost", &ExtraSettings::lost},
    {"Drawn", &ExtraSettings::drawn},
    {"Best", &ExtraSettings::best},
}};

void configure(CSimpleIniA& ini) {
    ini.SetUnicode(true);
    ini.SetSpaces(false);
}

} // namespace

std::filesystem::path extraFilePath(const std::filesystem::path& dir) {
    return dir / "extra.ini";
}

ExtraSettings parseExtraText(std::string_view bytes) {
    ExtraSettings settings;
    CSimpleIniA ini;
    configure(ini);
    if (ini.LoadData(bytes.data(), bytes.size()) < 0) {
        return settings;
    }
    for (const SwitchKey& entry : kSwitchKeys) {
        if (const auto value = parseWholeNumber(ini.GetValue(kSwitches, entry.key, ""))) {
            if (*value == 0 || *value == 1) {
                settings.*entry.field = *value == 1;
            }
        }
    }
    for (const CountKey& entry : kCountKeys) {
        if (const auto value = parseWholeNumber(ini.GetValue(kStatistics, entry.key, ""))) {
            if (*value >= 0) {
                settings.*entry.field = *value;
            }
        }
    }
    return settings;
}

std::string updatedExtraText(std::string_view existing, const ExtraSettings& settings) {
    CSimpleIniA ini;
    configure(ini);
    if (ini.LoadData(existing.data(), existing.size()) < 0) {
        ini.Reset();
    }
    for (const SwitchKey& entry : kSwitchKeys) {
        ini.SetValue(kSwitches, entry.key, settings.*entry.field ? "1" : "0");
    }
    for (const CountKey& entry : kCountKeys) {
        ini.SetValue(kStatistics, entry.key, std::to_string(settings.*entry.field).c_str());
    }
    std::string text;
    if (ini.Save(text, false) < 0) {
        throw SettingsError("недостаточно памяти");
    }
    return text;
}

ExtraSettings readExtraFile(const std::filesystem::path& file) {
    const auto bytes = readSettingsFile(file, kExtraFileKind);
    return bytes ? parseExtraText(*bytes) : ExtraSettings{};
}

void writeExtraFile(const ExtraSettings& settings, const std::filesystem::path& file) {
    std::string existing;
    try {
        existing = readSettingsFile(file, kExtraFileKind).value_or(std::string());
    } catch (const SettingsError&) {
        // A file we cannot read is ours alone: it is written anew.
    }
    try {
        writeFileAtomically(file, updatedExtraText(existing, settings));
    } catch (const WriteError& error) {
        throw SettingsError("Не удалось записать " + std::string(kExtraFileKind.name) + " «" +
                            shownPath(file) + "»: " + error.what() + ".");
    }
}

} // namespace kvarnis::storage
