// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/AppSettings.h"

#include "storage/AppDir.h"
#include "storage/ExtraFile.h"
#include "storage/MatchFile.h"
#include "ui/common/GameSession.h"

#include <algorithm>
#include <exception>

namespace storage = kvarnis::storage;

AppSettings::AppSettings(QObject* parent) : QObject(parent) {}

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

void AppSettings::loadExtraFile() {
    const storage::ExtraSettings extra = storage::readExtraFile(extraFile());
    switches_ = {extra.markComputerMove, extra.resumeMatch, extra.sound};
    record_ = {extra.record.won.value(), extra.record.lost.value(), extra.record.drawn.value(),
               extra.record.best.value()};
    for (const Switch which : {Switch::MarkComputerMove, Switch::ResumeMatch, Switch::Sound}) {
        emit switchChanged(which, isOn(which));
    }
    emit recordChanged();
}

void AppSettings::saveExtraFile() const {
    if (!located_) {
        return;
    }
    storage::writeExtraFile(
        {isOn(Switch::MarkComputerMove),
         isOn(Switch::ResumeMatch),
         isOn(Switch::Sound),
         {storage::Tally::of(record_.won), storage::Tally::of(record_.lost),
          storage::Tally::of(record_.drawn), storage::Tally::of(record_.best), std::nullopt}},
        extraFile());
}

void AppSettings::loadConfFile() {
    storage::loadConfFile(confFile(), confLines_);
}

void AppSettings::ensureSaveFolder() const {
    storage::ensureSaveFolder(programFolder_);
}

void AppSettings::setSizeText(const QString& text) {
    sizeText_ = text;
}

void AppSettings::setAiLevel(int level) {
    aiLevel_ = level;
    emit aiLevelChanged(level);
}

void AppSettings::setFont(const QString& name, int points) {
    fontName_ = name;
    fontPoints_ = points;
    emit fontChanged();
}

void AppSettings::zoomFont(int steps) {
    setFont(fontName_,
            std::clamp(fontPoints_ + steps, storage::kSmallestFontSize, storage::kLargestFontSize));
}

bool AppSettings::isOn(Switch which) const {
    return switches_[static_cast<std::size_t>(which)];
}

void AppSettings::setOn(Switch which, bool on) {
    bool& current = switches_[static_cast<std::size_t>(which)];
    if (current != on) {
        current = on;
        emit switchChanged(which, on);
        saveExtraFile();
    }
}

void AppSettings::recordMatch(int player, int computer) {
    if (player > computer) {
        ++record_.won;
    } else if (player < computer) {
        ++record_.lost;
    } else {
        ++record_.drawn;
    }
    record_.best = std::max(record_.best, player);
    emit recordChanged();
    saveExtraFile();
}

kvarnis::StoredColour AppSettings::colour(MarkKind kind) const {
    return colours_[static_cast<std::size_t>(kind)];
}

void AppSettings::setColour(MarkKind kind, kvarnis::StoredColour colour) {
    colours_[static_cast<std::size_t>(kind)] = colour;
    emit coloursChanged();
}

void AppSettings::setColours(const Colours& colours) {
    colours_ = colours;
    emit coloursChanged();
}

storage::FontSettings AppSettings::readFontFile() const {
    return storage::readFontFile(fontFile());
}

namespace {
// A size text the board could not take is not stored: the next start would
// only refuse it again.
std::string storableSizeText(const QString& text, kvarnis::BoardSize boardSize) {
    if (!text.isEmpty()) {
        try {
            (void)GameSession::sideFromText(text);
        } catch (const std::exception&) {
            return std::to_string(boardSize.cols);
        }
    }
    return text.toStdString();
}
} // namespace

void AppSettings::save(const storage::WindowFrame& frame, kvarnis::BoardSize boardSize) {
    confLines_ = storage::composeSettings(storableSizeText(sizeText_, boardSize), frame, aiLevel_);
    // A settings file that cannot be written is no reason to bother the user.
    (void)storage::saveConfFileQuietly(confLines_, confFile());

    storage::FontSettings font;
    font.fontName = fontName_.toStdString();
    font.fontSize = std::to_string(fontPoints_);
    font.playerMark = colour(MarkKind::PlayerMark);
    font.computerMark = colour(MarkKind::ComputerMark);
    font.playerCrossed = colour(MarkKind::PlayerCrossed);
    font.computerCrossed = colour(MarkKind::ComputerCrossed);
    storage::writeFontFile(font, fontFile());
}
