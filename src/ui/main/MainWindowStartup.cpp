// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, its first showing and its close: what conf.dat
// gave the settings applied, and both settings files written back.
#include "storage/ConfFile.h"
#include "storage/SettingsError.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/main/MainWindow.h"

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

void MainWindow::start() {
    const storage::BoardSizeSetting& size = settings_.startSize();
    if (size.sizeLabel) {
        sizeLabel_->setText(QString::fromStdString(*size.sizeLabel));
    }
    if (!size.side) {
        throw storage::SettingsError(size.fault);
    }
    session_.resizeBoard(*size.side);
    if (!size.fault.empty()) {
        // Too large a size: the board is 15 by 15 and start-up goes on.
        KvarnisApplication::showError(QString::fromStdString(size.fault), this);
    }

    const storage::WindowPlacement& placement = settings_.startPlacement();
    applyPlacement(placement);
    if (!placement.fault.empty()) {
        throw storage::SettingsError(placement.fault);
    }
    applyIcons();
}

void MainWindow::saveSettings() {
    settings_.save(storedFrame(), session_.size());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // What closing writes, and what the program closes without when it fails.
    const struct {
        std::function<void()> write;
        const char* without;
    } steps[] = {{[this] { saveSettings(); }, "настроек шрифта"}, {keepMatch, "прерванной игры"}};
    for (const auto& step : steps) {
        try {
            if (step.write) {
                step.write();
            }
        } catch (const std::exception& error) {
            // Without an answer of Yes the window stays open, so nothing is lost unasked.
            const QString question = QString::fromUtf8(error.what()) +
                                     QStringLiteral("\n\nЗакрыть программу без сохранения %1?")
                                         .arg(QString::fromUtf8(step.without));
            if (!askCloseWithoutSaving || !askCloseWithoutSaving(question)) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
}

void MainWindow::waitForFrame(int checksLeft) {
    QTimer::singleShot(kFrameCheck, this, guarded(this, [this, checksLeft] {
                           if (frameGeometry() != geometry() || checksLeft <= 1) {
                               applyPendingPlacement();
                           } else {
                               waitForFrame(checksLeft - 1);
                           }
                       }));
}

void MainWindow::showEvent(QShowEvent* event) {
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
