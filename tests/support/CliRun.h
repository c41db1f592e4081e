// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace kvarnis::testing {

// One run of kvarnis-cli in this process: its arguments after the program's
// name, what it reads, and its exit status and both outputs.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;

    // The output's lines, without their line ends.
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream text(out);
        for (std::string line; std::getline(text, line);) {
            result.push_back(line);
        }
        return result;
    }
};

inline CliRun runCli(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), "kvarnis-cli");
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = cli::runTool(static_cast<int>(argv.size()), argv.data(), in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace kvarnis::testing
