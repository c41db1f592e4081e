// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, its first showing and its close: the settings
// of conf.dat applied, and both settings files written back.
#include "storage/ConfFile.h"
#include "storage/MatchFile.h"
#include "storage/SettingsError.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/main/TForm1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace storage = kvarnis::storage;

namespace {
// How long a window manager is given to frame the window before the program
// takes it that there is none: checked every so often, for a few seconds.
constexpr int kFrameCheck = 250; // ms
constexpr int kFrameChecks = 12;
} // namespace

void TForm1::Start() {
    settings_.locateProgramFolder();
    settings_.loadConfFile();
    settings_.ensureSaveFolder();

    const storage::BoardSizeSetting size =
        storage::boardSizeSetting(settings_.confLines(), settings_.confFile());
    if (size.sizeLabel) {
        LabSyze->setText(QString::fromStdString(*size.sizeLabel));
    }
    if (!size.side) {
        throw storage::SettingsError(size.fault);
    }
    session_.resizeBoard(*size.side);
    if (!size.fault.empty()) {
        // Too large a size: the board is 15 by 15 and start-up goes on.
        KvarnisApplication::showError(QString::fromStdString(size.fault), this);
    }

    const storage::WindowPlacement placement =
        storage::windowPlacement(settings_.confLines(), settings_.confFile());
    applyPlacement(placement);
    if (!placement.fault.empty()) {
        throw storage::SettingsError(placement.fault);
    }
    applyIcons();
}

void TForm1::SaveForm() {
    settings_.save(storedFrame(), session_.size());
}

void TForm1::keepMatch() {
    if (!settings_.located()) {
        return;
    }
    if (settings_.isOn(AppSettings::Switch::ResumeMatch) && session_.matchInProgress()) {
        storage::writeMatchFile({session_.game().state(), storage::MatchId::fresh()},
                                settings_.matchFile());
    } else {
        // A finished or empty match is not kept, nor one of an earlier run.
        storage::removeMatchFile(settings_.matchFile());
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // What closing writes, and what the program closes without when it fails.
    const struct {
        void (TForm1::*write)();
        const char* without;
    } steps[] = {{&TForm1::SaveForm, "настроек шрифта"}, {&TForm1::keepMatch, "прерванной игры"}};
    for (const auto& step : steps) {
        try {
            (this->*step.write)();
        } catch (const std::exception& error) {
            // Without an answer of Yes the window stays open, so nothing is lost unasked.
            const QString question = QString::fromUtf8(error.what()) +
                                     QStringLiteral("\n\nЗакрыть программу без сохранения %1?")
                                         .arg(QString::fromUtf8(step.without));
            if (!askCloseWithoutFont || !askCloseWithoutFont(question)) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
}

void TForm1::waitForFrame(int checksLeft) {
    QTimer::singleShot(kFrameCheck, this, [this, checksLeft] {
        if (frameGeometry() != geometry() || checksLeft <= 1) {
            applyPendingPlacement();
        } else {
            waitForFrame(checksLeft - 1);
        }
    });
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    applyMinimumSize();
    fitStoredSize();
    if (!shownOnce_) {
        shownOnce_ = true;
        // The frame is known now; a size nobody has changed is the design's again.
        if (!storedWidth_ && !storedHeight_ && size() == designSize_) {
            resizeToDesign();
        }
        // Without a window manager no frame ever comes: place it all the same.
        waitForFrame(kFrameChecks);
        emit firstShown();
    }
}
