// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "storage/GameFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The command-line tool as a whole: its standard input of move lines, and a
// game file given with --load. An input that holds a line "====" is the game
// file up to that line and the move lines after it.
//
// Any input ends with status 0 and nothing on standard error, or status 2 and
// one short line there (a bad line is quoted by its start only); every line on
// standard output is one object: a state, or the cells of a hint.

namespace {

constexpr std::string_view kMarker = "\n====\n";
// Each run stays short: small boards and few moves.
constexpr std::size_t kLargestBoard = 400;
constexpr std::size_t kMostMoves = 64;
constexpr std::size_t kLongestError = 600;

// One game file per fuzzing process, removed at its end.
struct LoadFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kvarnis-cli-fuzz-" + std::to_string(getpid()) + ".dorv");
    ~LoadFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LoadFile loadFile;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args = {"kvarnis-cli", "play", "--seed", "1"};

    if (const auto marker = input.find(kMarker); marker != std::string_view::npos) {
        const std::string file(input.substr(0, marker + 1));
        input.remove_prefix(marker + kMarker.size());
        try {
            std::istringstream probe(file, std::ios::binary);
            if (kvarnis::storage::readGameFile(probe).size().cellCount() > kLargestBoard) {
                return -1;
            }
        } catch (const kvarnis::storage::GameFileError&) {
        }
        std::ofstream(loadFile.path, std::ios::binary | std::ios::trunc) << file;
        args.push_back("--load");
        args.push_back(loadFile.path.string());
    }
    if (static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) > kMostMoves) {
        return -1;
    }

    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        kvarnis::cli::runTool(static_cast<int>(argv.size()), argv.data(), in, out, err);

    const std::string errors = err.str();
    if (status != 0 && status != 2) {
        __builtin_trap();
    }
    if ((status == 0) != errors.empty()) {
        __builtin_trap();
    }
    if (!errors.empty() && (errors.size() > kLongestError || errors.back() != '\n' ||
                            std::count(errors.begin(), errors.end(), '\n') != 1)) {
        __builtin_trap();
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // A state line, or the cells of a hint.
        if (!(line.starts_with("{\"board\":") || line.starts_with("{\"hint\":")) ||
            !line.ends_with("}")) {
            __builtin_trap();
        }
    }
    return 0;
}
