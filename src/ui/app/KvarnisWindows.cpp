// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/KvarnisWindows.h"

#include "storage/MatchFile.h"
#include "ui/common/Guarded.h"
#include "ui/main/BoardView.h"
#include "ui/options/SystemColours.h"

KvarnisWindows::KvarnisWindows() {
    wire();
    // The options window's start has set the AI level and the size box; the
    // settings now hold what the session plays with.
    session.setAiLevel(settings.aiLevel());
    showMarkColours();
    // What the program keeps beyond the classic settings files, each on its own.
    runRoutine([this] { settings.loadExtraFile(); }, &form);
    runRoutine([this] { resumeMatch(); }, &form);
}

void KvarnisWindows::resumeMatch() {
    if (!settings.isOn(AppSettings::Switch::ResumeMatch)) {
        return;
    }
    if (auto kept = kvarnis::storage::readMatchFile(settings.matchFile())) {
        session.restore(std::move(kept->state));
    }
}

void KvarnisWindows::wire() {
    QObject::connect(&settings, &AppSettings::aiLevelChanged, &session, &GameSession::setAiLevel);
    QObject::connect(&session, &GameSession::rowCompleted, &sounds,
                     [this](kvarnis::SoundKind kind) {
                         if (settings.isOn(AppSettings::Switch::Sound)) {
                             sounds.play(kind);
                         }
                     });
    QObject::connect(&session, &GameSession::matchFinished, &settings,
                     guarded(&form, [this](const kvarnis::Scores& scores) {
                         settings.recordMatch(scores.player, scores.computer);
                     }));
    QObject::connect(&settings, &AppSettings::coloursChanged, &form, [this] { showMarkColours(); });
    // System colours are taken from the board's palette, which follows the desktop.
    QObject::connect(form.boardView(), &BoardView::boardPaletteChanged, &form,
                     [this] { showMarkColours(); });

    // The main window's first showing reads Font.dat into the options window.
    QObject::connect(&form, &TForm1::firstShown, &options,
                     guarded(&form, [this] { options.LoadConfig(); }));
    QObject::connect(&form, &TForm1::optionsRequested, &options,
                     guarded(&form, [this](OptionsTab tab) { options.openOnTab(tab); }));
    // The menu's load and save are the options window's tab 2 at work, unseen.
    QObject::connect(&form, &TForm1::loadRequested, &files, guarded(&form, [this] {
        options.selectTab(OptionsTab::Files);
        files.load(&form);
    }));
    QObject::connect(&form, &TForm1::saveRequested, &files, guarded(&form, [this] {
        options.selectTab(OptionsTab::Files);
        files.save(&form);
    }));
    QObject::connect(&options, &TFOpt::saveSettingsRequested, &form,
                     guarded(&options, [this] { form.SaveForm(); }));
}

void KvarnisWindows::showMarkColours() {
    const QPalette palette = form.boardView()->boardPalette();
    const auto draw = [&](MarkKind kind) {
        return kvarnis::toQColor(settings.colour(kind), palette);
    };
    form.boardView()->setMarkColours({draw(MarkKind::PlayerMark), draw(MarkKind::ComputerMark),
                                      draw(MarkKind::PlayerCrossed),
                                      draw(MarkKind::ComputerCrossed)});
}
