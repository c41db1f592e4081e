// SPDX-License-Identifier: GPL-3.0-or-later
// Tab 0 of the options window: the board size and the AI level.
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/options/TFOpt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <array>

bool TFOpt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ESize && event->type() == QEvent::KeyPress) {
        return ESizeKeyPress(static_cast<const QKeyEvent&>(*event));
    }
    return QWidget::eventFilter(watched, event);
}

bool TFOpt::ESizeKeyPress(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ESize->text().isEmpty()) {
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

void TFOpt::SBPRClick() {
    applySizeBox();
}

void TFOpt::applySizeBox() {
    session_.newMatchOfSize(ESize->text());
}

void TFOpt::TBAIChange(int position) {
    static const std::array<QString, 3> kCaptions{
        QStringLiteral("Защита. Не знает как нападать."),
        QStringLiteral("Компетентный. Знает все приемы."),
        QStringLiteral("Нападение. С повышеным самомнением."),
    };
    if (position >= 0 && position < static_cast<int>(kCaptions.size())) {
        PAI->setText(kCaptions[static_cast<std::size_t>(position)]);
    }
    settings_.setAiLevel(position);
}

void TFOpt::BSALLClick() {
    emit saveSettingsRequested();
}
