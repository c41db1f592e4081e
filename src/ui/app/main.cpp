// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/AppDir.h"
#include "storage/FileSizeSignal.h"
#include "ui/app/CommandLine.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/app/SingleInstance.h"
#include "ui/app/TerminationSignals.h"
#include "ui/common/Guarded.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/common/Language.h"

#include <QLocale>

#include <QCoreApplication>
#include <QFile>
#include <QSessionManager>
#include <QTranslator>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {
// How long a second start waits for a copy that holds the folder while it is
// starting or closing (a close writes a large match in a few seconds).
constexpr std::chrono::seconds kWaitForOtherCopy{15};

// Qt ends the program with exit() when the X display goes away, and so does
// the session library when the session manager does: the match is kept then
// as well, as a close would keep it (the settings need the window, which is
// gone with the display).
MatchKeeper* keeperAtExit = nullptr;

void keepMatchAtExit() {
    if (MatchKeeper* keeper = std::exchange(keeperAtExit, nullptr)) {
        try {
            keeper->keepNow();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kvarnis: %s\n", error.what());
        }
    }
}

// Between its making and its end, an exit() keeps the match.
class KeptAtExit {
  public:
    explicit KeptAtExit(MatchKeeper& keeper) {
        keeperAtExit = &keeper;
        std::atexit(keepMatchAtExit);
    }
    ~KeptAtExit() { keeperAtExit = nullptr; }
    KeptAtExit(const KeptAtExit&) = delete;
    KeptAtExit& operator=(const KeptAtExit&) = delete;
};
// Prints what the command line asked for: the status to end with, or none
// when the game starts.
std::optional<int> answered(const CommandLine& commandLine) {
    switch (commandLine.outcome) {
    case CommandLine::Outcome::Start:
        return std::nullopt;
    case CommandLine::Outcome::Printed:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Outcome::Refused:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    return 2;
}

// The command line is answered before the windows' application is made, so
// that --help, --version and a mistake print without a display, in the
// desktop's language.
CommandLine readCommandLine(int argc, char** argv) {
    const QCoreApplication commandLine(argc, argv);
    QTranslator texts;
    const QString language =
        languageFor(kvarnis::storage::LanguageChoice::Desktop, QLocale::system().uiLanguages());
    if (language != kOwnLanguage &&
        texts.load(QStringLiteral(":/translations/kvarnis_%1.qm").arg(language))) {
        QCoreApplication::installTranslator(&texts);
    }
    return parseCommandLine(QCoreApplication::arguments());
}
} // namespace

int main(int argc, char** argv) {
    kvarnis::storage::ignoreFileSizeSignal();
    try {
        // The options for the game are in commandLine.options.
        const CommandLine commandLine = argc > 1 ? readCommandLine(argc, argv) : CommandLine{};
        if (const std::optional<int> status = answered(commandLine)) {
            return *status;
        }
        KvarnisApplication app(argc, argv);
        // Before the windows are made: they take their texts as they are built.
        app.useLanguage(languageFor(languageChoiceAtStart(), QLocale::system().uiLanguages()));
        // One copy per settings folder; a second start shows the first.
        SingleInstance instance(kvarnis::storage::appDir());
        switch (instance.claim(kWaitForOtherCopy)) {
        case SingleInstance::Claim::First:
            break;
        case SingleInstance::Claim::Woken:
            return 0;
        case SingleInstance::Claim::Unanswered:
            KvarnisApplication::showError(
                QCoreApplication::translate(
                    "main", "Кварнис уже запущен с папкой настроек «%1» и не отвечает.")
                    .arg(QFile::decodeName(instance.folder().c_str())));
            return 1;
        }
        KvarnisWindows windows;
        if (const std::optional<std::uint64_t> seed = commandLine.options.seed) {
            // Its lowest 32 bits, as kvarnis-cli --seed takes them.
            windows.session.setRandom(
                std::make_unique<kvarnis::SeededRandom>(static_cast<std::uint32_t>(*seed)));
        }
        const KeptAtExit keptAtExit(windows.keeper);
        QObject::connect(&instance, &SingleInstance::anotherStarted, &windows.form,
                         guarded(&windows.form, [&windows] { windows.bringToFront(); }));
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance,
                         [&instance] { instance.stopListening(); });
        // A signal or the end of the desktop session keeps what a close keeps,
        // asking nothing; a signal then ends the program.
        TerminationSignals terminations;
        QObject::connect(&terminations, &TerminationSignals::received, &windows.form,
                         guarded(&windows.form, [&windows, &instance] {
                             instance.stopListening();
                             windows.keepAllQuietly();
                             KvarnisApplication::exit(0);
                         }));
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &windows.form,
                         guarded(&windows.form, [&windows] { windows.keepAllQuietly(); }));
        windows.form.show();
        if (!instance.found().isEmpty()) {
            // Told beside the window, which is already there to play.
            KvarnisApplication::showNotice(instance.found(), &windows.form);
        }
        return KvarnisApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvarnis: %s\n", error.what());
    }
    return 1;
}
