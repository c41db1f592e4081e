// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/GameSession.h"

#include "game/Search.h"
#include "storage/GameFile.h"
#include "storage/Limits.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/common/WholeNumberText.h"

#include <QApplication>

#include <QStringLiteral>

#include <stdexcept>
#include <utility>

using kvarnis::Cell;

GameSession::GameSession(QObject* parent) : QObject(parent) {
    // Kept again and again: the start of its history is kept as it begins.
    match_.keepHistoryStart();
    // A resumed match's turns are played again unseen and unheard.
    match_.onProgress = [this](int position) {
        if (!replaying_) {
            emit progressed(position);
        }
    };
    match_.onSound = [this](kvarnis::SoundKind kind) {
        if (!replaying_) {
            emit rowCompleted(kind);
        }
    };
    connect(&search_, &BackgroundSearch::runningChanged, this, [this](bool running) {
        if (!running) {
            pending_.reset();
        }
        emit thinkingChanged(running);
    });
    demoTimer_.setSingleShot(true);
    connect(&demoTimer_, &QTimer::timeout, this, [this] {
        // Called from the event loop: nothing may be thrown past here.
        try {
            demoStep();
        } catch (...) {
            reportError(std::current_exception(), QApplication::activeWindow());
        }
    });
}

void GameSession::changed(bool panelBefore, bool hintBefore) {
    emit matchChanged();
    if (panelVisible() != panelBefore) {
        emit panelChanged(panelVisible());
    }
    if (hintBefore && hintCells().empty()) {
        emit hintChanged(hintCells());
    }
}

bool GameSession::playCell(Cell cell) {
    if (demo()) {
        endDemo(); // a click on the board ends the demo, and only that
        return false;
    }
    if (search_.running()) {
        if (pending_) {
            return false; // one move at a time
        }
        search_.stop(); // a hint is not waited for
    }
    if (!size().contains(cell) || !game().board().isFree(cell)) {
        return false;
    }
    const kvarnis::TurnRequest request = match_.requestTurn(cell);
    if (!request.needsWork()) {
        return playNow([&] { return match_.play(cell); });
    }
    // The answer is worked out on copies; the turn cycle then plays the
    // player's move and the planned answer, so the rules stay its own.
    auto plan = std::make_shared<std::optional<kvarnis::TurnPlan>>();
    search_.start([plan, request](const std::atomic<bool>& stop) { *plan = request.work(&stop); },
                  [this, plan] {
                      if (*plan) {
                          playNow([&] { return match_.playPlanned(**plan); });
                      }
                  });
    pending_ = cell;
    emit matchChanged();
    return false;
}

bool GameSession::told(const std::function<bool()>& act) {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    bool done = false;
    try {
        done = act();
    } catch (...) {
        // The window shows what the act did up to there.
        changed(panel, hint);
        throw;
    }
    if (done) {
        changed(panel, hint);
    }
    return done;
}

bool GameSession::command(DuringDemo during, const std::function<bool()>& act) {
    if (demo()) {
        if (during == DuringDemo::Refused) {
            return false;
        }
        endDemo();
    }
    stopThinking();
    return told(act);
}

bool GameSession::playNow(const std::function<bool()>& turn) {
    if (!told(turn)) {
        return false;
    }
    emit turnPlayed();
    if (match_.takeResultToCount()) {
        emit matchFinished(game().scores());
    }
    return true;
}

void GameSession::stopThinking() {
    const bool wasPending = pending_.has_value();
    search_.stop();
    if (wasPending) {
        emit matchChanged(); // the pending mark goes
    }
}

void GameSession::undo() {
    command(DuringDemo::Refused, [this] { return match_.undo(); });
}

void GameSession::redo() {
    command(DuringDemo::Refused, [this] { return match_.redo(); });
}

void GameSession::showHint() {
    if (demo()) {
        return;
    }
    if (search_.running()) {
        return;
    }
    auto cells = std::make_shared<std::vector<Cell>>();
    search_.start(
        [cells, board = game().board()](const std::atomic<bool>& stop) {
            *cells = kvarnis::Match::hintFor(board, &stop);
        },
        [this, cells] { emit hintChanged(match_.showHint(std::move(*cells))); });
}

void GameSession::newMatch() {
    command(DuringDemo::EndsIt, [this] {
        match_.newMatch();
        id_ = kvarnis::storage::MatchId::fresh();
        return true;
    });
}

void GameSession::startOver() {
    command(DuringDemo::EndsIt, [this] {
        match_.startOver();
        id_ = kvarnis::storage::MatchId::fresh();
        return true;
    });
}

int GameSession::sideFromText(const QString& sizeText) {
    return boardSideFrom(sizeText);
}

void GameSession::resizeBoard(const QString& sizeText) {
    if (sizeText.isEmpty()) {
        return;
    }
    const int side = sideFromText(sizeText);
    if (side <= 0) {
        return;
    }
    resizeBoard(side);
    emit sizeApplied(sizeText);
}

void GameSession::newMatchOfSize(const QString& sizeText) {
    const int side = sizeText.isEmpty() ? 0 : sideFromText(sizeText);
    newMatch();
    if (side > 0) {
        resizeBoard(side);
        emit sizeApplied(sizeText);
    }
}

void GameSession::resizeBoard(int side) {
    command(DuringDemo::EndsIt, [this, side] {
        match_.resize({side, side});
        return true;
    });
}

void GameSession::setLevel(kvarnis::Level level) {
    // A change of level applies from the next turn; a search under way ends as begun.
    if (aside_) {
        // The player's match gets it back; the demo's "x" plays at it.
        aside_->players.o = level;
        kvarnis::Players demo = match_.players();
        demo.x = level;
        match_.setPlayers(demo);
        return;
    }
    match_.setLevel(level);
}

void GameSession::clearCrossedOut() {
    command(DuringDemo::EndsIt, [this] {
        match_.clearCrossedOut();
        return true;
    });
}

void GameSession::loadGame(const std::filesystem::path& file) {
    // Read and checked whole before anything changes.
    auto board = std::make_shared<kvarnis::Board>(kvarnis::storage::readGameFile(file));
    command(DuringDemo::EndsIt, [this, board] {
        match_.load(std::move(*board));
        id_ = kvarnis::storage::MatchId::fresh();
        return true;
    });
}

void GameSession::saveGame(const std::filesystem::path& file) const {
    kvarnis::storage::writeGameFile(game().board(), file);
}

void GameSession::restore(kvarnis::MatchState state, kvarnis::MatchView view) {
    command(DuringDemo::EndsIt, [&] {
        match_.restore(std::move(state), std::move(view));
        match_.setCounting(true, game().boardFull());
        id_ = kvarnis::storage::MatchId::fresh();
        return true;
    });
}

kvarnis::storage::KeptMatch GameSession::keptMatch() const {
    if (aside_) {
        return KeptMatchToWrite(aside_->kept).whole(); // a demo is never kept
    }
    return {game().state(), id_, match_.counts(), match_.view(),
            match_.historyToKeep(kvarnis::storage::kMaxKeptTurns)};
}

GameSession::KeptMatchToWrite GameSession::keptMatchToWrite() const {
    if (aside_) {
        return aside_->kept;
    }
    return {{game().state(), id_, match_.counts(), match_.view(), std::nullopt},
            match_.sharedHistoryToKeep(kvarnis::storage::kMaxKeptTurns)};
}

kvarnis::storage::KeptMatch GameSession::KeptMatchToWrite::whole() && {
    match.history = history.whole();
    return std::move(match);
}

bool GameSession::resume(kvarnis::storage::KeptMatch kept, bool counted) {
    bool whole = true;
    command(DuringDemo::EndsIt, [&] {
        if (kept.history) {
            // Turns that do not lead to the kept state are left out: the match
            // comes back without its history.
            replaying_ = true;
            try {
                whole = match_.resume(*kept.history, std::move(kept.state), std::move(kept.view));
            } catch (...) {
                replaying_ = false;
                throw;
            }
            replaying_ = false;
        } else {
            match_.restore(std::move(kept.state), std::move(kept.view));
        }
        match_.setCounting(kept.countsInRecord, counted);
        id_ = kept.id;
        // One kept as ended (by hand, or by an older version) ends as any other.
        if (game().boardFull()) {
            match_.showPanel(true);
        }
        return true;
    });
    if (match_.takeResultToCount()) {
        emit matchFinished(game().scores());
    }
    return whole;
}

void GameSession::setRandom(std::unique_ptr<kvarnis::MoveRandom> random) {
    match_.setRandom(std::move(random));
}

void GameSession::setPanelVisible(bool visible) {
    if (panelVisible() != visible) {
        match_.showPanel(visible);
        emit panelChanged(visible);
    }
}
