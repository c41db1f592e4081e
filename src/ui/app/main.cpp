#include "storage/FileSizeSignal.h"
#include "ui/main/KvarnisApplication.h"
#include "ui/main/TForm1.h"
#include "ui/options/TFOpt.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    kvarnis::storage::ignoreFileSizeSignal();
    try {
        KvarnisApplication app(argc, argv);
        try {
            // The main window starts first; the options window's start reads the
            // settings that Start loaded; the first showing applies Font.dat.
            TForm1 form1;
            TFOpt fopt(form1);
            form1.show();
            return KvarnisApplication::exec();
        } catch (const std::exception& error) {
            KvarnisApplication::showError(QString::fromUtf8(error.what()));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvarnis: %s\n", error.what());
    }
    return 1;
}
