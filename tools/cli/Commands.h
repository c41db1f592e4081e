// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Level.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kvarnis::cli {

struct PlayOptions {
    int size = 15;
    int level = 1;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> loadFile;
};

// A fault in the tool's input: one line on standard error, exit status 2.
struct UsageError {
    std::string message;
};

// Reads "COLUMN ROW" from one input line, its line end already removed.
// Throws UsageError when the line is not two decimal integers.
[[nodiscard]] std::pair<long long, long long> parseCellLine(const std::string& line);

// A seed: decimal digits only, at most 2^64 - 1.
[[nodiscard]] std::optional<std::uint64_t> parseSeed(const std::string& text);

// `play`: one press and release per input line, one object per line.
int runPlay(const PlayOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

struct DuelOptions {
    int x = 3;
    int o = 3;
    int size = 15;
    int games = 1;
    std::uint64_t seed = 0;
};

// `duel`: whole matches of the computer against itself, one object per match
// and a last line of totals.
int runDuel(const DuelOptions& options, std::ostream& out, std::ostream& err);

// `levels`: one line per level, "N<TAB>name<TAB>classic|search".
int runLevels(std::ostream& out);

// `analyse`: load the file, scan once for each side, print one object.
int runAnalyse(const std::string& file, std::ostream& out, std::ostream& err);

// The whole tool: parses the arguments and runs the command.
int runTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace kvarnis::cli
