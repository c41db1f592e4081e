// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the program folder of wherever this executable lies, as raw bytes.
#include "storage/AppDir.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string dir = kvarnis::storage::appDir().native();
    std::fwrite(dir.data(), 1, dir.size(), stdout);
    return 0;
}
