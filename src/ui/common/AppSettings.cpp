// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/AppSettings.h"

#include "game/Level.h"
#include "storage/AppDir.h"
#include "storage/ExtraFile.h"
#include "storage/FontFile.h"
#include "storage/MatchFile.h"
#include "storage/WriteLeftovers.h"
#include "ui/common/UiFonts.h"
#include "ui/common/WholeNumberText.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace storage = kvarnis::storage;

// Every value starts as the files' own defaults give it: the built-in lines of
// conf.dat decoded, the window face for the board, Font.dat's colours.
AppSettings::AppSettings(QObject* parent)
    : QObject(parent), fontName_(windowFont().family()), fontPoints_(windowFont().pointSize()),
      chosenPoints_(fontPoints_), colours_(defaultMarkColours()) {
    decodeConfLines(storage::SettingsList{});
}

void AppSettings::locateProgramFolder() {
    programFolder_ = storage::appDir();
    located_ = true;
}

std::filesystem::path AppSettings::confFile() const {
    return storage::confFilePath(programFolder_);
}

std::filesystem::path AppSettings::fontFile() const {
    return storage::fontFilePath(programFolder_);
}

std::filesystem::path AppSettings::saveFolder() const {
    return storage::saveFolderPath(programFolder_);
}

std::filesystem::path AppSettings::extraFile() const {
    return storage::extraFilePath(programFolder_);
}

std::filesystem::path AppSettings::matchFile() const {
    return storage::matchFilePath(programFolder_);
}

void AppSettings::ensureSaveFolder() const {
    storage::ensureSaveFolder(programFolder_);
}

void AppSettings::removeWriteLeftovers() const {
    for (const std::filesystem::path& folder : {programFolder_, saveFolder()}) {
        (void)storage::removeWriteLeftovers(folder);
    }
}

// --- conf.dat ---

void AppSettings::loadConfFile() {
    storage::SettingsList lines;
    if (storage::loadConfFile(confFile(), lines)) {
        decodeConfLines(lines);
    }
}

void AppSettings::decodeConfLines(const storage::SettingsList& lines) {
    startSize_ = storage::boardSizeSetting(lines, confFile());
    startPlacement_ = storage::windowPlacement(lines, confFile());
    setSizeText(QString::fromStdString(storage::sizeBoxText(lines)));
    try {
        const int before = aiLevel();
        aiLevel_ = storage::aiLevelSetting(lines, confFile());
        aiLevelFault_.clear();
        if (aiLevel() != before) {
            emit aiLevelChanged(aiLevel());
        }
    } catch (const storage::SettingsError& fault) {
        // The level stays the built-in one.
        aiLevelFault_ = fault.what();
    }
}

void AppSettings::reportAiLevelFault() const {
    if (!aiLevelFault_.empty()) {
        throw storage::SettingsError(aiLevelFault_);
    }
}

// --- Values the windows show and change ---

void AppSettings::setSizeText(const QString& text) {
    if (sizeText_ != text) {
        sizeText_ = text;
        emit sizeTextChanged(text);
    }
}

int AppSettings::aiLevel() const {
    return extra_.searching ? extra_.searching->number() : aiLevel_;
}

void AppSettings::setAiLevel(int level) {
    const int before = aiLevel();
    std::optional<kvarnis::Level> searching = kvarnis::Level::at(level);
    if (!searching || !searching->searches()) {
        searching.reset();
        aiLevel_ = level; // conf.dat keeps the classic level chosen last
    }
    if (extra_.searching != searching) {
        extra_.searching = searching;
        saveExtraFile();
    }
    if (aiLevel() != before) {
        emit aiLevelChanged(aiLevel());
    }
}

void AppSettings::setFont(const QString& name, int points) {
    chosenPoints_ = points;
    showFont(name, points);
}

void AppSettings::showFont(const QString& name, int points) {
    fontName_ = name;
    fontPoints_ = points;
    emit fontChanged();
}

void AppSettings::setFontFromTexts(const QString& name, const QString& sizeText) {
    // Converted first: a bad size changes nothing.
    const std::int64_t points = wholeNumberFrom(sizeText);
    if (points < storage::kSmallestFontSize || points > storage::kLargestFontSize) {
        throw std::runtime_error(tr("Размер шрифта «%1» вне пределов %2–%3.")
                                     .arg(sizeText)
                                     .arg(storage::kSmallestFontSize)
                                     .arg(storage::kLargestFontSize)
                                     .toStdString());
    }
    // An empty name is never applied: the font keeps the name it had.
    setFont(name.isEmpty() ? fontName_ : name, static_cast<int>(points));
}

void AppSettings::zoomFont(int steps) {
    // Below 6 points (8 pixels at 96 dpi) a small "x" or "o" is 3 pixels high
    // and the two, and "x" beside "X", can no longer be told apart.
    const int smallest = std::min(fontPoints_, kSmallestZoomPoints);
    showFont(fontName_, std::clamp(fontPoints_ + steps, smallest, storage::kLargestFontSize));
}

void AppSettings::resetZoom() {
    showFont(fontName_, chosenPoints_);
}

kvarnis::StoredColour AppSettings::colour(MarkKind kind) const {
    return colours_[static_cast<std::size_t>(kind)];
}

void AppSettings::setColours(const StoredMarkColours& colours) {
    if (colours_ != colours) {
        colours_ = colours;
        emit coloursChanged();
    }
}

// --- Font.dat ---

void AppSettings::loadFontFile() {
    storage::FontSettings stored;
    std::exception_ptr refused;
    try {
        stored = storage::readFontFile(fontFile());
    } catch (const storage::SettingsError&) {
        // A file that cannot be used: its defaults apply, and then it is told.
        refused = std::current_exception();
    }
    const QString name = QString::fromStdString(stored.fontName);
    emit fontFileRead(name, QString::fromStdString(stored.fontSize));
    setColours(
        {stored.playerMark, stored.computerMark, stored.playerCrossed, stored.computerCrossed});
    // A bad size is reported with its line, and the board keeps its font.
    const int points = storage::fontSizePoints(stored, fontFile());
    setFont(name.isEmpty() ? fontName_ : name, points);
    if (refused) {
        std::rethrow_exception(refused);
    }
}

namespace {
// A size text the board could not take is not stored: the next start would
// only refuse it again.
std::string storableSizeText(const QString& text, kvarnis::BoardSize boardSize) {
    if (!text.isEmpty()) {
        try {
            (void)boardSideFrom(text);
        } catch (const std::exception&) {
            return std::to_string(boardSize.cols);
        }
    }
    return text.toStdString();
}
} // namespace

void AppSettings::save(const storage::WindowFrame& frame, kvarnis::BoardSize boardSize) {
    // A settings file that cannot be written is no reason to bother the user.
    (void)storage::saveConfFileQuietly(
        storage::composeSettings(storableSizeText(sizeText_, boardSize), frame, aiLevel_),
        confFile());

    storage::FontSettings font;
    font.fontName = fontName_.toStdString();
    font.fontSize = std::to_string(fontPoints_);
    font.playerMark = colour(MarkKind::PlayerMark);
    font.computerMark = colour(MarkKind::ComputerMark);
    font.playerCrossed = colour(MarkKind::PlayerCrossed);
    font.computerCrossed = colour(MarkKind::ComputerCrossed);
    storage::writeFontFile(font, fontFile());
}

// --- extra.ini ---

bool AppSettings::isOn(Switch which) const {
    return extra_.isOn(which);
}

void AppSettings::setOn(Switch which, bool on) {
    if (extra_.isOn(which) != on) {
        extra_.setOn(which, on);
        emit switchChanged(which, on);
        saveExtraFile();
    }
}

void AppSettings::recordMatch(storage::MatchId match, const kvarnis::Scores& scores) {
    if (extra_.record.count(match, scores)) {
        emit recordChanged();
        saveExtraFile();
    }
}

void AppSettings::clearRecord() {
    if (extra_.record != storage::Record{{}, {}, {}, {}, extra_.record.lastCounted, {}}) {
        extra_.record.clear();
        emit recordChanged();
        saveExtraFile();
    }
}

void AppSettings::setLanguage(storage::LanguageChoice language) {
    if (extra_.language != language) {
        extra_.language = language;
        emit languageChanged(language);
        saveExtraFile();
    }
}

void AppSettings::setTheme(storage::Theme theme) {
    if (extra_.theme != theme) {
        extra_.theme = theme;
        emit themeChanged(theme);
        saveExtraFile();
    }
}

void AppSettings::loadExtraFile() {
    storage::ExtraFileAtStart loaded = storage::loadExtraFile(extraFile());
    const int levelBefore = aiLevel();
    extra_ = loaded.settings;
    extraFileHeld_ = loaded.refused && !loaded.refused->movedTo;
    for (const storage::SwitchEntry& entry : storage::switchTable()) {
        emit switchChanged(entry.which, isOn(entry.which));
    }
    emit recordChanged();
    emit languageChanged(extra_.language);
    emit themeChanged(extra_.theme);
    if (aiLevel() != levelBefore) {
        emit aiLevelChanged(aiLevel());
    }
    if (loaded.refused) {
        throw storage::SettingsError(loaded.refused->message);
    }
}

void AppSettings::saveExtraFile() const {
    // A refused file that could not be set aside keeps what it holds: this
    // run's changes are not written over it.
    if (!located_ || extraFileHeld_) {
        return;
    }
    storage::writeExtraFile(extra_, extraFile());
}
