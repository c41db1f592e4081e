// SPDX-License-Identifier: GPL-3.0-or-later
// A bad input line is quoted by its start only, however long it is.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <string>

namespace kvarnis::testing {
namespace {

std::string errorFor(const std::string& input) {
    const CliRun run = runCli({"play", "--seed", "1"}, input);
    EXPECT_EQ(run.status, 2);
    return run.err;
}

TEST(CliErrorLine, QuotesAtMostEightyCharacters) {
    const std::string eighty(80, 'a');
    EXPECT_EQ(errorFor("7 7\n" + eighty + "\n"),
              "kvarnis-cli: input line 2: not two decimal integers: \"" + eighty + "\"\n");

    const std::string huge(3'000'000, 'b');
    EXPECT_EQ(errorFor("7 7\n" + huge + "\n"),
              "kvarnis-cli: input line 2: not two decimal integers: \"" + std::string(80, 'b') +
                  "\" (the first 80 of 3000000 characters)\n");

    // Characters are bytes: each byte of the cut start shows as one character.
    const std::string bytes = std::string(79, 'c') + "\xff\xfe";
    EXPECT_EQ(errorFor(bytes + "\n"), "kvarnis-cli: input line 1: not two decimal integers: \"" +
                                          std::string(79, 'c') +
                                          "\xC3\xBF\" (the first 80 of 81 characters)\n");
}

} // namespace
} // namespace kvarnis::testing
