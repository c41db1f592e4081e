// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ConfFile.h"

#include "Message.h"
#include "SettingsFile.h"
#include "SettingsText.h"
#include "ShownText.h"
#include "scan/Cell.h"
#include "storage/WholeNumber.h"

#include <algorithm>
#include <system_error>

namespace kvarnis::storage {

namespace {

// Turns the lines of the settings file into a board side, a window placement and a computer level,
// and composes such lines again for saving. parseConfText splits the bytes into a SettingsList,
// where a value is known only by its position, and the readers convert a line when they are asked
// for it. An empty line and one past the end of the list read alike, as a default or an unset
// field. For bad text boardSizeSetting and windowPlacement return a fault message, while
// aiLevelSetting throws.
constexpr int kDefaultBoardSide = 15;
constexpr int kDefaultAiLevel = 1;
constexpr int kHighestAiLevel = 2;

// Lines are counted from 1 in messages, as a text editor shows them.
std::string lineFault(const std::filesystem::path& file, ConfLine which, std::string_view text) {
    return lineMessageStart(kConfFileKind, file, static_cast<std::size_t>(which) + 1) +
           message(QT_TRANSLATE_NOOP("storage", "%1 не является целым числом."),
                   {quotedText(text)});
}

// A non-empty line as a 32-bit number; throws the conversion fault otherwise.
int convertLine(const SettingsList& list, ConfLine which, const std::filesystem::path& file) {
    const std::string& text = list.line(which);
    const auto value = parseWholeNumber(text);
    if (!value) {
        throw SettingsError(lineFault(file, which, text));
    }
    return *value;
}

} // namespace

// The list before any file is read: a 15x15 board and two more lines. The lines after them are
// absent, so the level falls back to kDefaultAiLevel.
SettingsList::SettingsList() : lines_{"15", "100", "100"} {}

const std::string& SettingsList::line(std::size_t index) const {
    static const std::string empty;
    return index < lines_.size() ? lines_[index] : empty;
}

SettingsList parseConfText(std::string_view bytes) {
    // Starts from an explicitly empty vector: the default list already holds three lines, and the
    // file's would land behind them.
    SettingsList list(std::vector<std::string>{});
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = lineEnd(bytes, start);
        list.append(decodeSettingsText(bytes.substr(start, end - start)));
        start = end;
        // CR LF counts as one break, a lone CR or LF as one too: "15\r\n100" gives "15" and "100".
        // A break at the very end adds no empty line.
        if (start < bytes.size() && bytes[start] == '\r') {
            ++start;
            if (start < bytes.size() && bytes[start] == '\n') {
                ++start;
            }
        } else if (start < bytes.size()) {
            ++start; // LF
        }
    }
    return list;
}

std::string confText(const SettingsList& list) {
    std::string text;
    for (const std::string& line : list.lines()) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// On false the list stays as the caller passed it, so defaults put there beforehand remain in
// force.
bool loadConfFile(const std::filesystem::path& file, SettingsList& list) {
    const auto bytes = readSettingsFile(file, kConfFileKind);
    if (!bytes) {
        return false;
    }
    list = parseConfText(*bytes);
    return true;
}

void writeConfFile(const SettingsList& list, const std::filesystem::path& file) {
    writeSettingsFile(file, kConfFileKind, confText(list));
}

bool saveConfFileQuietly(const SettingsList& list, const std::filesystem::path& file) noexcept {
    try {
        writeConfFile(list, file);
        return true;
    } catch (...) {
        return false;
    }
}

// The order of the appends is the file format, since readers go by position. The size text is
// stored unchecked; boardSizeSetting judges it on reading.
SettingsList composeSettings(std::string_view sizeBoxText, WindowFrame frame, int aiLevel) {
    SettingsList list(std::vector<std::string>{});
    list.append(sizeBoxText.empty() ? std::to_string(kDefaultBoardSide) : std::string(sizeBoxText));
    list.append(std::to_string(frame.top));
    list.append(std::to_string(frame.left));
    list.append(std::to_string(frame.width));
    list.append(std::to_string(frame.height));
    list.append(std::to_string(aiLevel));
    list.append("0");
    list.append("300");
    return list;
}

BoardSizeSetting boardSizeSetting(const SettingsList& list, const std::filesystem::path& confFile) {
    const std::string& text = list.line(ConfLine::BoardSize);
    BoardSizeSetting setting;
    if (text.empty()) {
        setting.side = kDefaultBoardSide;
        return setting;
    }
    // Checked before the conversion, so that a huge number is "too large" rather
    // than "not a number", and no grid is ever asked for it.
    const auto value = parseWholeNumberSaturated(text);
    if (value && *value > kMaxBoardSide) {
        setting.side = kDefaultBoardSide;
        // The sentence itself says 15x15, so it has to change together with kDefaultBoardSide.
        setting.fault =
            lineMessageStart(kConfFileKind, confFile, 1) +
            message(QT_TRANSLATE_NOOP("storage", "размер поля %1 больше %2; поле будет 15x15."),
                    {quotedText(text), std::to_string(kMaxBoardSide)});
        return setting;
    }
    // Set before the text is known to be a number, so the label repeats what was written: "0" is
    // labelled "0x0" though the side becomes 1.
    setting.sizeLabel = text + "x" + text;
    if (!value) {
        setting.fault = lineFault(confFile, ConfLine::BoardSize, text);
        return setting;
    }
    setting.side = *value <= 0 ? 1 : static_cast<int>(*value);
    return setting;
}

WindowPlacement windowPlacement(const SettingsList& list, const std::filesystem::path& confFile) {
    WindowPlacement placement;
    // The first bad line ends the reading: with a faulty Left, Top keeps its value while Width and
    // Height stay unset, and one fault is reported.
    try {
        const auto read = [&](ConfLine which, std::optional<int>& field) {
            if (!list.line(which).empty()) {
                field = convertLine(list, which, confFile);
            }
        };
        read(ConfLine::Top, placement.top);
        read(ConfLine::Left, placement.left);
        read(ConfLine::Width, placement.width);
        read(ConfLine::Height, placement.height);
    } catch (const SettingsError& error) {
        placement.fault = error.what();
    }
    return placement;
}

std::string sizeBoxText(const SettingsList& list) {
    const std::string& text = list.line(ConfLine::BoardSize);
    const auto value = parseWholeNumberSaturated(text);
    // Only an empty or too large size is replaced; text that is no number comes back as written.
    if (text.empty() || (value && *value > kMaxBoardSide)) {
        return std::to_string(kDefaultBoardSide);
    }
    return text;
}

int aiLevelSetting(const SettingsList& list, const std::filesystem::path& confFile) {
    if (list.line(ConfLine::AiLevel).empty()) {
        return kDefaultAiLevel;
    }
    // A number out of range is pulled in, so 7 gives 2, but text that is no number throws
    // SettingsError to the caller.
    return std::clamp(convertLine(list, ConfLine::AiLevel, confFile), 0, kHighestAiLevel);
}

} // namespace kvarnis::storage
