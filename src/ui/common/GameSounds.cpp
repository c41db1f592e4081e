// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/GameSounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// Plays one of two sounds from the program's resources, chosen by the kind of row, and keeps its
// effect object for the next request.
GameSounds::GameSounds(QObject* parent) : QObject(parent) {}

GameSounds::~GameSounds() = default;

bool GameSounds::hasAudioOutput() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void GameSounds::play(kvarnis::SoundKind kind) {
    // Counted before the device check, so a request made with no audio output counts too.
    ++asked_;
    if (!hasAudioOutput()) {
        return;
    }
    const std::size_t i = kind == kvarnis::SoundKind::PlayerRow ? 0 : 1;
    if (effects_[i] == nullptr) {
        effects_[i] = new QSoundEffect(this);
        effects_[i]->setSource(QUrl(i == 0 ? QStringLiteral("qrc:/sounds/player-row.wav")
                                           : QStringLiteral("qrc:/sounds/computer-row.wav")));
        effects_[i]->setVolume(0.6F);
    }
    effects_[i]->play();
}
