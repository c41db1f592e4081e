// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/KvarnisWindows.h"

#include "game/Level.h"
#include "ui/common/Guarded.h"

#include <algorithm>

#include <cstdio>
#include <exception>
#include <functional>

KvarnisWindows::KvarnisWindows() {
    wire();
    start();
}

void KvarnisWindows::start() {
    // conf.dat: a fault ends this routine where it stands, as the main
    // window's classic start ended, its icons not yet given.
    runRoutine(
        [this] {
            settings.locateProgramFolder();
            // No other copy writes here: the program runs once per folder.
            settings.removeWriteLeftovers();
            settings.loadConfFile();
            settings.ensureSaveFolder();
            form.start();
        },
        &form);
    // A stored AI level that is no whole number, told where the options
    // window's start told it.
    runRoutine([this] { settings.reportAiLevelFault(); }, &options);
    // What the program keeps beyond the classic settings files, each on its own.
    runRoutine([this] { settings.loadExtraFile(); }, &form);
    runRoutine([this] { keeper.resumeAtStart(); }, &form);
}

void KvarnisWindows::keepAllQuietly() {
    const std::function<void()> steps[] = {[this] { form.saveSettings(); },
                                           [this] { keeper.keepNow(); }};
    for (const auto& keep : steps) {
        try {
            keep();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kvarnis: %s\n", error.what());
        }
    }
}

void KvarnisWindows::bringToFront() {
    form.setWindowState((form.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    form.show();
    form.raise();
    form.activateWindow();
}

void KvarnisWindows::wire() {
    const auto on = [](auto* sender, auto signal, QWidget* window, auto action) {
        QObject::connect(sender, signal, window, guarded(window, std::move(action)));
    };
    session.setLevel(kvarnis::Level::nearest(settings.aiLevel()));
    on(&settings, &AppSettings::aiLevelChanged, &form,
       [this](int level) { session.setLevel(kvarnis::Level::nearest(level)); });
    on(&session, &GameSession::rowCompleted, &form, [this](kvarnis::SoundKind kind) {
        if (settings.isOn(AppSettings::Switch::Sound)) {
            sounds.play(kind);
        }
    });
    on(&session, &GameSession::matchFinished, &form,
       [this](const kvarnis::Scores& scores) { settings.recordMatch(session.matchId(), scores); });
    form.keepMatch = [this] { keeper.keepNow(); };

    // The main window's first showing reads Font.dat.
    on(&form, &MainWindow::firstShown, &form, [this] { settings.loadFontFile(); });
    on(&form, &MainWindow::optionsRequested, &form,
       [this](OptionsTab tab) { options.openOnTab(tab); });
    // The menu's load and save are the options window's tab 2 at work, unseen.
    on(&form, &MainWindow::loadRequested, &form, [this] {
        options.selectTab(OptionsTab::Files);
        files.load(&form);
    });
    on(&form, &MainWindow::saveRequested, &form, [this] {
        options.selectTab(OptionsTab::Files);
        files.save(&form);
    });
    on(&options, &OptionsWindow::saveSettingsRequested, &options, [this] { form.saveSettings(); });
}
