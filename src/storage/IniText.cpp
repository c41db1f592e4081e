// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniText.h"

#include "SettingsText.h"

#include <algorithm>

namespace kvarnis::storage {

namespace {

// Splits a text into lines, marks each as section, key or other, and edits values in place, so
// that joining the lines gives back the bytes nobody set. The constructor cuts the lines, and
// classify records where a key's value lies within its line. Reading and setting both locate a key
// through keyLine, so they agree on which of several duplicates counts. Added lines are classified
// as well, so a key can be found as soon as it is set.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Independent of the locale, unlike std::tolower; bytes of non-ASCII letters pass through
// unchanged.
char lowered(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool sameName(std::string_view a, std::string_view b) {
    // The sizes must be compared first: this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowered(x) == lowered(y);
           });
}

} // namespace

IniText::IniText(std::string_view text, ValueComments comments) : comments_(comments) {
    bool styleKnown = false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = lineEnd(text, start);
        Line line;
        line.body = std::string(text.substr(start, end - start));
        std::size_t next = end;
        if (next < text.size()) {
            // CR LF is one line end of two bytes: in "a\r\nb" end is 1 and next becomes 3. The
            // size is tested before looking past a CR, which may be the last byte.
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
            line.end = std::string(text.substr(end, next - end));
            // The first line end in the text is the one used for new lines, even if later ones
            // differ.
            if (!styleKnown) {
                lineEnd_ = line.end;
                styleKnown = true;
            }
        }
        classify(line, lines_.empty());
        lines_.push_back(std::move(line));
        start = next;
    }
}

void IniText::classify(Line& line, bool first) const {
    line.kind = Kind::Other;
    std::size_t from = 0;
    // A byte-order mark is no part of the first line's text.
    if (first && std::string_view(line.body).starts_with(kByteOrderMark)) {
        from = kByteOrderMark.size();
    }
    const std::string_view body = std::string_view(line.body).substr(from);
    const std::string_view text = trimmed(body);
    if (text.empty() || text.front() == ';' || text.front() == '#') {
        return;
    }
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        // A "[" line without "]" stays Other: it does not end the section above it and is not read
        // as a key even if it holds "=".
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = std::string(trimmed(text.substr(1, close - 1)));
        }
        return;
    }
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view key = trimmed(body.substr(0, equals));
    if (key.empty()) {
        return;
    }
    line.kind = Kind::Key;
    line.name = std::string(key);
    // Offsets count from the start of the whole body, so a skipped byte-order mark is added back.
    // For "Font = A b " begin goes from 6 to 7 and end from 11 to 10, leaving "A b".
    std::size_t begin = from + equals + 1;
    std::size_t end = line.body.size();
    if (comments_ == ValueComments::Trailing) {
        // With no comment the search gives npos, the largest size_t, and min keeps the end of the
        // body.
        end = std::min(end, line.body.find_first_of(";#", begin));
    }
    while (begin < end && isBlank(line.body[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(line.body[end - 1])) {
        --end;
    }
    line.valueBegin = begin;
    line.valueEnd = end;
}

std::optional<std::size_t> IniText::keyLine(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            // Reassigned at every header, so a section given again further down is searched too,
            // while keys above the first header are not found.
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Kind::Key && sameName(line.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<IniText::Value> IniText::find(std::string_view section, std::string_view key) const {
    const auto at = keyLine(section, key);
    if (!at) {
        return std::nullopt;
    }
    const Line& line = lines_[*at];
    // The text is a view into the stored line: use or copy it before the next set(), which may
    // change or move that line.
    return Value{
        std::string_view(line.body).substr(line.valueBegin, line.valueEnd - line.valueBegin),
        *at + 1};
}

void IniText::set(std::string_view section, std::string_view key, std::string_view value) {
    std::string text(value);
    // A line break left in the value would split the line when the text is next parsed. A CR LF
    // becomes two blanks.
    std::replace_if(
        text.begin(), text.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');

    if (const auto at = keyLine(section, key)) {
        Line& line = lines_[*at];
        line.body.replace(line.valueBegin, line.valueEnd - line.valueBegin, text);
        // Only the end moves; it must match the new length, or the next find() or set() would cut
        // the value wrongly.
        line.valueEnd = line.valueBegin + text.size();
        return;
    }
    const std::string keyLineText = std::string(key) + "=" + text;
    const auto header = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.kind == Kind::Section && sameName(line.name, section);
    });
    if (header == lines_.end()) {
        if (!lines_.empty()) {
            // Without this, a last line lacking a line end would run together with the first line
            // added.
            endLastLine();
            insertLine(lines_.size(), "");
            insertLine(lines_.size(), "");
        }
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), keyLineText);
        return;
    }
    // After the section's last line that holds anything.
    std::size_t last = static_cast<std::size_t>(header - lines_.begin());
    // Comments count as content, empty lines do not: for "[A]", "x=1", "", "[B]" last ends at 1,
    // so the key goes in at 2 and the gap before "[B]" stays.
    for (std::size_t i = last + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        if (!trimmed(lines_[i].body).empty()) {
            last = i;
        }
    }
    if (last + 1 == lines_.size()) {
        endLastLine();
    }
    insertLine(last + 1, keyLineText);
}

void IniText::insertLine(std::size_t at, std::string body) {
    Line line;
    line.body = std::move(body);
    line.end = lineEnd_;
    // A lone CR followed by a line that starts with LF would read back as one
    // CR LF, changing a line that is not ours: such a new line ends in CR LF,
    // which joins with nothing on either side.
    const auto startsWithLf = [](const Line& next) {
        return next.body.empty() && next.end.starts_with('\n');
    };
    const bool joinsBefore = at > 0 && lines_[at - 1].end == "\r" && startsWithLf(line);
    const bool joinsAfter = line.end == "\r" && at < lines_.size() && startsWithLf(lines_[at]);
    if (joinsBefore || joinsAfter) {
        line.end = "\r\n";
    }
    // A line placed at the front counts as the first one, the only place where a byte-order mark
    // is skipped.
    classify(line, at == 0);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniText::endLastLine() {
    // A last line that already has its end keeps it, whatever its kind.
    if (!lines_.empty() && lines_.back().end.empty()) {
        lines_.back().end = lineEnd_;
    }
}

std::string IniText::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.body;
        out += line.end;
    }
    return out;
}

} // namespace kvarnis::storage
