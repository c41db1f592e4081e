// SPDX-License-Identifier: GPL-3.0-or-later
// Tab 1 of the options window: the board font and the four mark colours.
#include "storage/FontFile.h"
#include "storage/WholeNumber.h"
#include "ui/common/AppSettings.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/TFOpt.h"

#include <QComboBox>
#include <QListWidget>

#include <stdexcept>

namespace {

// The font size box's text as a whole number of points.
int fontSizeFrom(const QString& text) {
    const auto value = kvarnis::storage::parseWholeNumber(text.toStdString());
    if (!value) {
        throw std::runtime_error(
            QStringLiteral("«%1» — недопустимое целое число.").arg(text).toStdString());
    }
    if (*value < kvarnis::storage::kSmallestFontSize ||
        *value > kvarnis::storage::kLargestFontSize) {
        throw std::runtime_error(QStringLiteral("Размер шрифта %1 вне допустимых пределов (%2–%3).")
                                     .arg(*value)
                                     .arg(kvarnis::storage::kSmallestFontSize)
                                     .arg(kvarnis::storage::kLargestFontSize)
                                     .toStdString());
    }
    return *value;
}

} // namespace

void TFOpt::CBFONTChange() {
    ChangeSizeFont();
}

void TFOpt::CBFONTSChange() {
    ChangeSizeFont();
}

void TFOpt::ChangeSizeFont() {
    // Convert first: a bad size changes nothing.
    const int size = fontSizeFrom(CBFONTS->currentText());
    // An empty name is never applied: the font keeps the name it had.
    const QString typed = CBFONT->currentText();
    const QString name = typed.isEmpty() ? settings_.fontName() : typed;

    // The measuring list LB follows in showFontSize.
    settings_.setFont(name, size);
}

void TFOpt::CB_OB_XChange() {
    settings_.setColours(
        {CB_OB_X->colour(), CB_OB_O->colour(), CB_V_X->colour(), CB_V_O->colour()});
}

void TFOpt::showFontSize() {
    // The size may have come from elsewhere (zoom): the box shows it, unless it
    // already says the same, as it does while the user types it.
    const auto typed = kvarnis::storage::parseWholeNumber(CBFONTS->currentText().toStdString());
    if (!typed || *typed != settings_.fontPoints()) {
        CBFONTS->setEditText(QString::number(settings_.fontPoints()));
    }
    QFont measure = LB->font();
    measure.setPointSize(settings_.fontPoints());
    measure.setFamily(settings_.fontName());
    LB->setFont(measure);
}
