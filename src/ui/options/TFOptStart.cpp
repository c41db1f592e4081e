// SPDX-License-Identifier: GPL-3.0-or-later
// The options window's start-up and the reading of Font.dat at the main
// window's first showing.
#include "storage/ConfFile.h"
#include "storage/FontFile.h"
#include "ui/common/AppSettings.h"
#include "ui/common/Icons.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/options/ColourPicker.h"
#include "ui/options/TFOpt.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace storage = kvarnis::storage;

void TFOpt::start() {
    // Two routines, each ended on its own by an error, so that a bad settings
    // line still leaves the scroller and the font boxes made.
    runRoutine([this] { startFromSettings(); }, this);
    runRoutine([this] { startPictures(); }, this);
}

void TFOpt::startFromSettings() {
    SBPR->setIcon(imageListIcon(ImageIndex::Tick));
    iblack->setPixmap(imageListIcon(ImageIndex::BlackSquare).pixmap(16, 16));
    ESize->setText(QString::fromStdString(storage::sizeBoxText(settings_.confLines())));
    // A new position runs TBAIChange, as a move of the slider does.
    TBAI->setValue(storage::aiLevelSetting(settings_.confLines(), settings_.confFile()));
}

void TFOpt::startPictures() {
    CreateBasicImage();
    fillFontList();
    CBFONTS->setEditText(QString::number(settings_.fontPoints()));
    CBFONT->setEditText(settings_.fontName());
}

void TFOpt::fillFontList() {
    CBFONT->addItems(QFontDatabase::families());
}

void TFOpt::LoadConfig() {
    storage::FontSettings stored;
    try {
        stored = settings_.readFontFile();
    } catch (const storage::SettingsError& refused) {
        // A file that cannot be used: say so, and go on with the defaults.
        KvarnisApplication::showError(QString::fromUtf8(refused.what()));
    }
    // Text set from code runs no font handler: the font is applied once, below.
    CBFONTS->setEditText(QString::fromStdString(stored.fontSize));
    CBFONT->setEditText(QString::fromStdString(stored.fontName));
    {
        const QSignalBlocker blockX(CB_OB_X);
        const QSignalBlocker blockO(CB_OB_O);
        const QSignalBlocker blockCrossedX(CB_V_X);
        const QSignalBlocker blockCrossedO(CB_V_O);
        CB_OB_X->setColour(stored.playerMark);
        CB_OB_O->setColour(stored.computerMark);
        CB_V_X->setColour(stored.playerCrossed);
        CB_V_O->setColour(stored.computerCrossed);
    }
    CB_OB_XChange();
    // The size as Font.dat gives it: a bad one is reported with its line, and
    // the board keeps its font.
    const int points = storage::fontSizePoints(stored, settings_.fontFile());
    const QString name = CBFONT->currentText();
    settings_.setFont(name.isEmpty() ? settings_.fontName() : name, points);
}
