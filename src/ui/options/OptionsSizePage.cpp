// SPDX-License-Identifier: GPL-3.0-or-later
// Tab 0 of the options window: the board size and the AI level.
#include "game/Level.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/common/WholeNumberText.h"
#include "ui/options/OptionsWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <array>

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sizeBox_ && event->type() == QEvent::KeyPress) {
        return filterSizeKey(static_cast<const QKeyEvent&>(*event));
    }
    return QWidget::eventFilter(watched, event);
}

bool OptionsWindow::filterSizeKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!sizeBox_->text().isEmpty()) {
            // Inside an event filter: what it throws ends here, not in Qt.
            runRoutine([this] { applySizeBox(); }, this);
        }
        return false; // the single-line box inserts nothing for it
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // editing and focus keys type no character
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return false; // arrows, Home, Shift+Insert: no character typed
    }
    const QChar typed = text.front();
    return !(typed >= QLatin1Char('0') && typed <= QLatin1Char('9'));
}

void OptionsWindow::applySizeBox() {
    const QString text = sizeBox_->text();
    // Refused before the new match, which keeps the match in progress.
    if (!text.isEmpty()) {
        (void)boardSideFrom(text);
    }
    session_.newMatchOfSize(text);
}

void OptionsWindow::showSizeText() {
    if (sizeBox_->text() != settings_.sizeText()) {
        sizeBox_->setText(settings_.sizeText());
    }
}

void OptionsWindow::showAiLevel() {
    const int level = settings_.aiLevel();
    if (const std::optional<kvarnis::Level> shown = kvarnis::Level::at(level)) {
        // Read each time: the caption follows the language the program speaks.
        levelCaption_->setText(QCoreApplication::translate("Level", shown->caption()));
        // A reader hears it as the slider's value: given before the value moves.
        levelSlider_->setAccessibleDescription(levelCaption_->text());
    }
    levelSlider_->setValue(level);
}
