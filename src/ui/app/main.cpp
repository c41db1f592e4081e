// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileSizeSignal.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/common/Language.h"

#include <QLocale>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    kvarnis::storage::ignoreFileSizeSignal();
    try {
        KvarnisApplication app(argc, argv);
        // Before the windows are made: they take their texts as they are built.
        app.useLanguage(languageFor(languageChoiceAtStart(), QLocale::system().uiLanguages()));
        KvarnisWindows windows;
        windows.form.show();
        return KvarnisApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvarnis: %s\n", error.what());
    }
    return 1;
}
