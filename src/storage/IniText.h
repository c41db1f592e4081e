// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnis::storage {

// An INI text kept line by line with its own line ends, so that writing a key
// changes the bytes of its value and nothing else: comments, unknown sections
// and keys, a section given twice, lines without "=" and the line ends stay.
//
// Lines end at CR, LF or CR LF. "[name]" starts a section (blanks around it
// and text after "]" do not count); "key=value" is a key of the section above
// it, both sides without their blanks; lines starting with ";" or "#" are
// comments. Names of sections and keys are compared without regard to ASCII
// case. A key given more than once reads as its first value, also when the
// section itself is given again further down.
//
// Where the file's values never hold ";" or "#" (numbers), a value may be
// followed by a comment: it starts at the first of them, is no part of the
// value and stays when the value is set.
enum class ValueComments { None, Trailing };

class IniText {
  public:
    explicit IniText(std::string_view text, ValueComments comments = ValueComments::None);

    struct Value {
        std::string_view text;
        std::size_t line; // from 1
    };
    [[nodiscard]] std::optional<Value> find(std::string_view section, std::string_view key) const;

    // Changes the value of the key where find() sees it; a missing key goes
    // after the last line of its section that is not empty, a missing section
    // at the end of the text (after two empty lines when the text holds
    // anything, as the program has always written them). Line breaks in the
    // value become blanks.
    void set(std::string_view section, std::string_view key, std::string_view value);

    [[nodiscard]] std::string text() const;

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string body;
        std::string end; // "", "\n", "\r" or "\r\n"
        Kind kind = Kind::Other;
        // Section: its name. Key: the key; value at [valueBegin, valueEnd) of body.
        std::string name;
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
    };

    void classify(Line& line, bool first) const;
    [[nodiscard]] std::optional<std::size_t> keyLine(std::string_view section,
                                                     std::string_view key) const;
    void insertLine(std::size_t at, std::string body);
    void endLastLine();

    std::vector<Line> lines_;
    ValueComments comments_;
    std::string lineEnd_ = "\n"; // the text's own, for new lines
};

} // namespace kvarnis::storage
