// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/MatchKeeper.h"

#include "storage/MatchFile.h"
#include "storage/SettingsError.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/Guarded.h"
#include "ui/common/KvarnisApplication.h"

#include <utility>

namespace storage = kvarnis::storage;
using Switch = AppSettings::Switch;

MatchKeeper::MatchKeeper(GameSession& session, AppSettings& settings, QWidget* window)
    : session_(session), settings_(settings), window_(window) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelay);
    // Started by the first change and not pushed back by the next ones: a
    // player who never stops still has the match kept every kDelay.
    connect(&timer_, &QTimer::timeout, this, guarded(window_, [this] { keepInBackground(); }));
    connect(&session_, &GameSession::matchChanged, this,
            guarded(window_, [this] { changeSeen(); }));
    connect(&settings_, &AppSettings::switchChanged, this,
            guarded(window_, [this](Switch which, bool) {
                if (which == Switch::ResumeMatch) {
                    changeSeen();
                }
            }));
}

// A write under way ends first: the writer waits for it.
MatchKeeper::~MatchKeeper() = default;

bool MatchKeeper::worthKeeping() const {
    // A match with a mark and a free cell, or one taken back to its empty
    // board that can still be played again; never a finished one.
    return settings_.isOn(Switch::ResumeMatch) && !session_.result() &&
           (session_.matchInProgress() || session_.canRedo());
}

bool MatchKeeper::mayTouchFile() const {
    return settings_.located() && !fileHeld_;
}

void MatchKeeper::resumeAtStart() {
    // What the start changed before (the board's size, the switches read)
    // is nothing to keep; what changes from here on is.
    started_ = true;
    if (!settings_.isOn(Switch::ResumeMatch) || !settings_.located()) {
        return;
    }
    storage::MatchFileAtStart loaded = storage::loadMatchFile(settings_.matchFile());
    fileHeld_ = loaded.refused && !loaded.refused->movedTo;
    fileOurs_ = !fileHeld_;
    if (loaded.match) {
        const bool counted = settings_.record().lastCounted == loaded.match->id;
        resuming_ = true;
        bool whole = false;
        try {
            whole = session_.resume(std::move(*loaded.match), counted);
        } catch (...) {
            resuming_ = false;
            throw;
        }
        resuming_ = false;
        if (!whole) {
            // The close would write the match without those turns over them.
            loaded.refused = storage::setMatchFileAsideForItsHistory(settings_.matchFile());
            fileHeld_ = !loaded.refused->movedTo;
            fileOurs_ = !fileHeld_;
        }
    }
    if (loaded.refused) {
        throw storage::SettingsError(loaded.refused->message);
    }
}

void MatchKeeper::changeSeen() {
    // What was just read needs no writing back.
    if (!started_ || resuming_ || !mayTouchFile()) {
        return;
    }
    if ((settings_.isOn(Switch::ResumeMatch) || fileOurs_) && !timer_.isActive()) {
        timer_.start();
    }
}

void MatchKeeper::keepInBackground() {
    if (!mayTouchFile()) {
        return;
    }
    if (writer_.working()) {
        // One write at a time; this change is kept after it.
        timer_.start();
        return;
    }
    if (!worthKeeping()) {
        if (fileOurs_) {
            // What the last write did no longer counts.
            writer_.wait();
            try {
                storage::removeMatchFile(settings_.matchFile());
                writeEnded(nullptr);
            } catch (...) {
                writeEnded(std::current_exception());
            }
        }
        return;
    }
    // The copy of the match as it stands is taken here, between two events;
    // the copy of its history's start, the text, its check and the disk's
    // time are the writer's.
    fileOurs_ = true;
    writer_.start(
        [kept = session_.keptMatchToWrite(),
         file = settings_.matchFile()](const std::atomic<bool>&) mutable {
            storage::writeMatchFile(std::move(kept).whole(), file);
        },
        [this](std::exception_ptr failure) { writeEnded(failure); });
}

void MatchKeeper::writeEnded(std::exception_ptr failure) {
    if (!failure) {
        failureTold_ = false;
    } else if (!failureTold_) {
        // Told once: the close asks again, and a turn is never held up by a box.
        failureTold_ = true;
        emit keptInBackground();
        reportError(failure, window_);
        return;
    }
    emit keptInBackground();
}

void MatchKeeper::keepNow() {
    timer_.stop();
    // A close keeps the match itself: what a write under way did no longer counts.
    writer_.wait();
    if (!mayTouchFile()) {
        return;
    }
    if (worthKeeping()) {
        fileOurs_ = true;
        storage::writeMatchFile(session_.keptMatch(), settings_.matchFile());
    } else if (fileOurs_) {
        storage::removeMatchFile(settings_.matchFile());
    }
}
