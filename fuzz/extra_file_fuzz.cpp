// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongLines.h"
#include "SettingsFile.h"
#include "storage/ExtraFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace kvarnis::storage;

// --- An oracle of its own for the bytes the program owns ---

struct Line {
    std::string body;
    std::string end;
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        std::size_t next = end;
        if (next < text.size()) {
            next += text.substr(next, 2) == "\r\n" ? 2 : 1;
        }
        lines.push_back({std::string(text.substr(start, end - start)),
                         std::string(text.substr(end, next - end))});
        start = next;
    }
    return lines;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return out;
}

// The keys the program owns, from the file's own table, compared as the
// reader compares them (without regard to ASCII case).
const std::set<std::pair<std::string, std::string>> kOwnKeys = [] {
    std::set<std::pair<std::string, std::string>> keys;
    for (const ExtraKey& owned : extraFileKeys()) {
        keys.insert({lowered(owned.section), lowered(owned.key)});
    }
    return keys;
}();

// The names of the sections the program owns keys in, as it writes them.
const std::set<std::string> kOwnSections = [] {
    std::set<std::string> sections;
    for (const ExtraKey& owned : extraFileKeys()) {
        sections.insert("[" + std::string(owned.section) + "]");
    }
    return sections;
}();

// The lines with the value of each key the program owns (its first line in
// its section, from "=" to a comment) taken out; `owned` tells which they are.
std::vector<Line> masked(std::vector<Line> lines, std::vector<bool>& owned) {
    std::string section;
    std::set<std::pair<std::string, std::string>> seen;
    owned.assign(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view body = lines[i].body;
        if (i == 0 && body.starts_with("\xEF\xBB\xBF")) {
            body.remove_prefix(3);
        }
        const std::string_view text = trimmed(body);
        if (text.empty() || text.front() == ';' || text.front() == '#') {
            continue;
        }
        if (text.front() == '[') {
            if (const std::size_t close = text.find(']'); close != std::string_view::npos) {
                section = lowered(trimmed(text.substr(1, close - 1)));
            }
            continue;
        }
        const std::size_t equals = body.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::pair<std::string, std::string> key{section,
                                                      lowered(trimmed(body.substr(0, equals)))};
        if (kOwnKeys.count(key) == 0 || !seen.insert(key).second) {
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(body.data() - lines[i].body.data());
        const std::size_t valueStart = at + equals + 1;
        const std::size_t comment =
            std::min(lines[i].body.find_first_of(";#", valueStart), lines[i].body.size());
        lines[i].body.replace(valueStart, comment - valueStart, "");
        owned[i] = true;
    }
    return lines;
}

bool isAddedLine(const Line& line, bool owned) {
    return owned || line.body.empty() || kOwnSections.count(line.body) != 0;
}

// Every line of the old text is in the new one, in order and unchanged but
// for the values the program owns (and a line end after the last line); the
// lines between them are what the program adds: its keys, its sections, the
// empty lines before a section.
bool keepsWhatItDoesNotOwn(std::string_view before, std::string_view after) {
    std::vector<bool> ownedBefore;
    std::vector<bool> ownedAfter;
    const std::vector<Line> old = masked(linesOf(before), ownedBefore);
    const std::vector<Line> now = masked(linesOf(after), ownedAfter);
    std::size_t j = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
        const bool last = i + 1 == old.size();
        for (;; ++j) {
            if (j == now.size()) {
                return false;
            }
            const bool same = now[j].body == old[i].body &&
                              (now[j].end == old[i].end || (last && old[i].end.empty()));
            if (same) {
                break;
            }
            if (!isAddedLine(now[j], ownedAfter[j])) {
                return false;
            }
        }
        ++j;
    }
    for (; j < now.size(); ++j) {
        if (!isAddedLine(now[j], ownedAfter[j])) {
            return false;
        }
    }
    return true;
}

// --- What the program does to the settings ---

MatchId idNumber(int n) {
    std::string text = "00000000000000";
    text += static_cast<char>('0' + n / 10);
    text += static_cast<char>('0' + n % 10);
    return *MatchId::fromText(text);
}

// Each switch of the table toggled alone; a match counted; the record cleared; the language, the
// theme and "Мастер" changed; everything at once with another match counted twice (the
// second time changes nothing).
std::vector<ExtraSettings> changes(const ExtraSettings& read) {
    std::vector<ExtraSettings> out;
    ExtraSettings all = read;
    for (const SwitchEntry& entry : switchTable()) {
        ExtraSettings toggled = read;
        toggled.setOn(entry.which, !read.isOn(entry.which));
        out.push_back(toggled);
        all.setOn(entry.which, !read.isOn(entry.which));
    }
    ExtraSettings counted = read;
    counted.record.count(idNumber(1), kvarnis::Scores{1, 5, 1});
    out.push_back(counted);
    const auto otherLanguage =
        static_cast<LanguageChoice>((static_cast<int>(read.language) + 1) % 3);
    ExtraSettings cleared = read;
    cleared.record.clear();
    out.push_back(cleared);
    ExtraSettings spoken = read;
    spoken.language = otherLanguage;
    out.push_back(spoken);
    const auto otherTheme = static_cast<Theme>((static_cast<int>(read.theme) + 1) % 3);
    ExtraSettings themed = read;
    themed.theme = otherTheme;
    out.push_back(themed);
    // Each searching level in turn, and none, from whatever was read.
    const auto nextLevel =
        [](std::optional<kvarnis::Level> level) -> std::optional<kvarnis::Level> {
        for (int n = level ? level->number() + 1 : 0; n < kvarnis::Level::count(); ++n) {
            if (kvarnis::Level::at(n)->searches()) {
                return kvarnis::Level::at(n);
            }
        }
        return std::nullopt;
    };
    for (std::optional<kvarnis::Level> level = nextLevel(read.searching); level != read.searching;
         level = nextLevel(level)) {
        ExtraSettings chosen = read;
        chosen.searching = level;
        out.push_back(chosen);
    }
    all.language = otherLanguage;
    all.theme = otherTheme;
    all.searching = nextLevel(read.searching);
    const kvarnis::Scores result =
        read.record.best.value() % 2 == 0 ? kvarnis::Scores{5, 1, 1} : kvarnis::Scores{2, 2, 1};
    all.record.count(idNumber(2), result);
    all.record.count(idNumber(2), kvarnis::Scores{0, 9, 1});
    out.push_back(all);
    return out;
}

} // namespace

// Any extra.ini the reader takes gives settings; after each change the program
// makes (a switch toggled, a match counted, a choice made), the text it would write is either
// refused by the writer (it would not be read again: the old file stays) or
// is read again as the changed settings, is left as it is by the same change
// once more, and keeps every byte the program's values do not take.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto overlong = firstOverlongLine(text);
    if (overlong.has_value() != hasOverlongLine(text)) {
        __builtin_trap();
    }
    if (overlong) {
        return 0; // refused before it is parsed
    }
    const ExtraSettings read = parseExtraText(text);
    for (const ExtraSettings& changed : changes(read)) {
        const std::string written = updatedExtraText(text, changed);
        if (refusalOfText(kExtraFileKind, written)) {
            continue; // the writer keeps the old file
        }
        if (!(parseExtraText(written) == changed)) {
            __builtin_trap();
        }
        if (updatedExtraText(written, changed) != written) {
            __builtin_trap();
        }
        if (!keepsWhatItDoesNotOwn(text, written)) {
            __builtin_trap();
        }
    }
    return 0;
}
