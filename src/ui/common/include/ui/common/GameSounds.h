// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/MatchState.h"

#include <QObject>

#include <array>
#include <memory>

class QSoundEffect;

// The two short sounds of a crossed-out row. Where the machine has no audio
// output they are never made, and nothing is shown.
class GameSounds : public QObject {
    Q_OBJECT

  public:
    explicit GameSounds(QObject* parent = nullptr);
    ~GameSounds() override;

    void play(kvarnis::SoundKind kind);
    // Sounds asked for since the start, played or not (for tests).
    [[nodiscard]] int asked() const { return asked_; }
    [[nodiscard]] static bool hasAudioOutput();

  private:
    std::array<QSoundEffect*, 2> effects_{};
    int asked_ = 0;
};
