// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileSizeSignal.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/common/KvarnisApplication.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    kvarnis::storage::ignoreFileSizeSignal();
    try {
        KvarnisApplication app(argc, argv);
        KvarnisWindows windows;
        windows.form.show();
        return KvarnisApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvarnis: %s\n", error.what());
    }
    return 1;
}
