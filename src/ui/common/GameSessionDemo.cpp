// SPDX-License-Identifier: GPL-3.0-or-later
// The demo: the computer plays both sides on the session's match, the
// player's own match set aside until it ends.
#include "ui/common/GameSession.h"

#include <memory>

namespace {
// A finished demo match stays on show this long before the next begins.
constexpr std::chrono::milliseconds kPauseAfterMatch{3000};
} // namespace

void GameSession::startDemo(kvarnis::Level x, kvarnis::Level o, std::chrono::milliseconds pace) {
    stopThinking();
    if (!aside_) {
        Aside aside{keptMatchToWrite(), match_.counted(), match_.players()};
        aside_ = std::move(aside);
        emit demoChanged(true);
    }
    demoPace_ = pace;
    match_.setPlayers({x, o});
    beginDemoMatch();
}

void GameSession::beginDemoMatch() {
    // A match of the demo's own, on the board as set, never counted.
    told([this] {
        match_.startOver();
        match_.setCounting(false, false);
        return true;
    });
    demoTimer_.start(demoPace_);
}

void GameSession::endDemo() {
    if (!aside_) {
        return;
    }
    demoTimer_.stop();
    stopThinking();
    Aside aside = std::move(*aside_);
    aside_.reset();
    match_.setPlayers(aside.players);
    resume(std::move(aside.kept).whole(), aside.counted);
    emit demoChanged(false);
}

void GameSession::demoStep() {
    if (!aside_ || search_.running()) {
        return;
    }
    if (game().boardFull()) {
        beginDemoMatch();
        return;
    }
    // Worked out off the window's thread, as the computer's answer is.
    auto plan = std::make_shared<std::optional<kvarnis::TurnPlan>>();
    search_.start([plan, request = match_.requestTurn()](
                      const std::atomic<bool>& stop) { *plan = request.work(&stop); },
                  [this, plan] {
                      if (*plan) {
                          playNow([&] { return match_.playPlanned(**plan); });
                      }
                      demoTimer_.start(game().boardFull() ? kPauseAfterMatch : demoPace_);
                  });
}
