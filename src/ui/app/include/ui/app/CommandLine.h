// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the command line asks of a start. An option is a row of the table in
// CommandLine.cpp and, when it carries something into the game, a field here.
struct StartOptions {
    // --seed: the computer's draws and picks fixed, so that a match can be
    // played again (for tests and bug reports); the clock's otherwise.
    std::optional<std::uint64_t> seed;
};

struct CommandLine {
    enum class Outcome {
        Start,   // start the game with `options`
        Printed, // `text` goes to the standard output and the program ends with 0
        Refused, // `text` goes to the standard error and the program ends with 2
    };
    Outcome outcome = Outcome::Start;
    StartOptions options;
    QString text;
};

// The arguments, the program's own name first. Qt's own options ("-platform
// xcb", "-style Fusion") pass, for the application to take.
[[nodiscard]] CommandLine parseCommandLine(const QStringList& arguments);
