// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/OffThread.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <exception>

class AppSettings;
class GameSession;
class QWidget;

// The match kept in match.dat for "Продолжать прерванную игру": put back at
// start, kept again a few seconds after each change while the switch is on
// (written off the window's thread, so that a turn never waits for it: the
// window's thread takes only a copy of the match as it stands, its history's
// start shared), and kept at close. A match.dat that this run neither read nor wrote is
// never removed; a refused one that could not be set aside is not touched.
class MatchKeeper : public QObject {
    Q_OBJECT

  public:
    // How long after a change the match is kept at the latest, so that a kill
    // or a power cut loses at most the turns of that time.
    static constexpr std::chrono::milliseconds kDelay{2000};

    // Failures of the background keeping are told above `window`, once until
    // a keeping succeeds again.
    MatchKeeper(GameSession& session, AppSettings& settings, QWidget* window);
    // Waits for a write under way.
    ~MatchKeeper() override;
    MatchKeeper(const MatchKeeper&) = delete;
    MatchKeeper& operator=(const MatchKeeper&) = delete;

    // Start: with the switch on, the kept match comes back with its history,
    // uncounted unless the record already has it. A refused file is set
    // aside and its message thrown; the match stays a new one.
    void resumeAtStart();
    // What a close keeps, written now: the match in progress when the switch
    // is on, else no match.dat (when it is this run's to remove). Throws
    // SettingsError when the file cannot be written or removed.
    void keepNow();
  signals:
    // A keeping in the background ended (written or removed, or failed).
    void keptInBackground();

  private:
    void changeSeen(); // the match changed: kept again soon
    void keepInBackground();
    void writeEnded(std::exception_ptr failure);
    [[nodiscard]] bool worthKeeping() const;
    [[nodiscard]] bool mayTouchFile() const;

    GameSession& session_;
    AppSettings& settings_;
    QWidget* window_;
    QTimer timer_;
    OffThread writer_;      // a write under way; one waited for has no end to tell
    bool fileOurs_ = false; // this run read match.dat (or found none) or wrote it
    bool fileHeld_ = false; // refused and still in its place: never touched
    bool started_ = false;  // the start has resumed the kept match (or had none)
    bool resuming_ = false;
    bool failureTold_ = false;
};
