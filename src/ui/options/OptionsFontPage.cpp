// SPDX-License-Identifier: GPL-3.0-or-later
// Tab 1 of the options window: the board font and the four mark colours.
#include "storage/WholeNumber.h"
#include "ui/common/AppSettings.h"
#include "ui/common/UiFonts.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/OptionsWindow.h"

#include <QComboBox>
#include <QFontInfo>
#include <QListWidget>
#include <QSignalBlocker>

void OptionsWindow::applyFontBoxes() {
    // The measuring list LB follows in showFontSize.
    settings_.setFontFromTexts(fontNameBox_->currentText(), fontSizeBox_->currentText());
}

void OptionsWindow::applyPickedColours() {
    StoredMarkColours colours;
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        colours[i] = pickers_[i]->colour();
    }
    settings_.setColours(colours);
}

void OptionsWindow::showFontSize() {
    // The size may have come from elsewhere (zoom): the box shows it, unless it
    // already says the same, as it does while the user types it.
    const auto typed =
        kvarnis::storage::parseWholeNumber(fontSizeBox_->currentText().toStdString());
    if (!typed || *typed != settings_.fontPoints()) {
        fontSizeBox_->setEditText(QString::number(settings_.fontPoints()));
    }
    QFont measure = measureList_->font();
    measure.setPointSize(settings_.fontPoints());
    measure.setFamily(settings_.fontName());
    measureList_->setFont(measure);
}

void OptionsWindow::showFontInList() {
    // The name as the settings give it, in any case, when the list has it;
    // else the face the board is drawn in, standing in for it.
    int at = fontNameBox_->findText(settings_.fontName(), Qt::MatchFixedString);
    if (at < 0) {
        at = fontNameBox_->findText(
            QFontInfo(boardFont(settings_.fontName(), settings_.fontPoints())).family(),
            Qt::MatchFixedString);
    }
    if (at >= 0 && at != fontNameBox_->currentIndex()) {
        const QString text = fontNameBox_->currentText();
        fontNameBox_->setCurrentIndex(at);
        fontNameBox_->setEditText(text);
    }
}

void OptionsWindow::showColours() {
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        // Shown, not picked: the settings already hold it.
        const QSignalBlocker quiet(pickers_[i]);
        pickers_[i]->setColour(settings_.colours()[i]);
    }
}
