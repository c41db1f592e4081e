#pragma once

#include "storage/AppDir.h"
#include "ui/main/KvarnisApplication.h"
#include "ui/main/TForm1.h"
#include "ui/options/TFOpt.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Runs one Qt Test class, in a program folder of its own, under the game's own application, so that
// exceptions from handlers end where they end in the program.
#define KVARNIS_OPTIONS_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        KvarnisApplication app(argc, argv);                                                        \
        const QTemporaryDir programFolder;                                                         \
        kvarnis::storage::setAppDirForProcess(programFolder.path().toStdString());                 \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Collects the messages the error box would show while it lives.
class ShownErrors {
  public:
    ShownErrors() {
        KvarnisApplication::setErrorSink([this](const QString& m) { messages.append(m); });
    }
    ~ShownErrors() { KvarnisApplication::setErrorSink(nullptr); }
    ShownErrors(const ShownErrors&) = delete;
    ShownErrors& operator=(const ShownErrors&) = delete;

    QStringList messages;
};

// Both windows, made in the program's order.
struct Windows {
    Windows() : options(form) { form.setOptionsWindow(&options); }
    TForm1 form;
    TFOpt options;
};
