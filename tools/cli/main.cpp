// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"
#include "storage/FileSizeSignal.h"

#include <iostream>

// Passes the arguments and standard streams to runTool and returns its result as exit status.
int main(int argc, char** argv) {
    kvarnis::storage::ignoreFileSizeSignal();
    // Has to come before any standard stream is used.
    std::ios::sync_with_stdio(false);
    return kvarnis::cli::runTool(argc, argv, std::cin, std::cout, std::cerr);
}
