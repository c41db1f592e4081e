#include "Commands.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return kvarnis::cli::runTool(argc, argv, std::cin, std::cout, std::cerr);
}
