// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/GameSession.h"

#include "storage/GameFile.h"
#include "storage/Limits.h"
#include "storage/WholeNumber.h"

#include <QStringLiteral>

#include <algorithm>
#include <stdexcept>
#include <utility>

using kvarnis::Cell;

GameSession::GameSession(QObject* parent) : QObject(parent) {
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
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    bool played = false;
    try {
        played = match_.play(cell);
    } catch (...) {
        // The window shows what the turn did up to there.
        changed(panel, hint);
        throw;
    }
    if (!played) {
        return false;
    }
    changed(panel, hint);
    emit turnPlayed();
    if (match_.takeResultToCount()) {
        emit matchFinished(game().scores());
    }
    return true;
}

void GameSession::undo() {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    if (match_.undo()) {
        changed(panel, hint);
    }
}

void GameSession::redo() {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    if (match_.redo()) {
        changed(panel, hint);
    }
}

void GameSession::showHint() {
    emit hintChanged(match_.showHint());
}

void GameSession::newMatch() {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    match_.newMatch();
    id_ = kvarnis::storage::MatchId::fresh();
    changed(panel, hint);
}

void GameSession::startOver() {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    match_.startOver();
    id_ = kvarnis::storage::MatchId::fresh();
    changed(panel, hint);
}

int GameSession::sideFromText(const QString& sizeText) {
    const auto value = kvarnis::storage::parseWholeNumberSaturated(sizeText.toStdString());
    if (!value) {
        throw std::runtime_error(
            QStringLiteral("«%1» — недопустимое целое число.").arg(sizeText).toStdString());
    }
    if (*value > kvarnis::kMaxBoardSide) {
        throw std::runtime_error(QStringLiteral("Размер поля %1 больше наибольшего (%2).")
                                     .arg(sizeText)
                                     .arg(kvarnis::kMaxBoardSide)
                                     .toStdString());
    }
    return static_cast<int>(std::max<std::int64_t>(*value, 0));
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
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    match_.resize({side, side});
    changed(panel, hint);
}

void GameSession::setAiLevel(int level) {
    match_.setAiLevel(level);
}

void GameSession::clearCrossedOut() {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    match_.clearCrossedOut();
    changed(panel, hint);
}

void GameSession::loadGame(const std::filesystem::path& file) {
    kvarnis::Board board = kvarnis::storage::readGameFile(file);
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    match_.load(std::move(board));
    id_ = kvarnis::storage::MatchId::fresh();
    changed(panel, hint);
}

void GameSession::saveGame(const std::filesystem::path& file) const {
    kvarnis::storage::writeGameFile(game().board(), file);
}

void GameSession::restore(kvarnis::MatchState state, kvarnis::MatchView view) {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    match_.restore(std::move(state), std::move(view));
    match_.setCounting(true, game().boardFull());
    id_ = kvarnis::storage::MatchId::fresh();
    changed(panel, hint);
}

kvarnis::storage::KeptMatch GameSession::keptMatch() {
    return {game().state(), id_, match_.counts(), match_.view(),
            match_.historyToKeep(kvarnis::storage::kMaxKeptTurns)};
}

void GameSession::resume(kvarnis::storage::KeptMatch kept, bool counted) {
    const bool panel = panelVisible();
    const bool hint = !hintCells().empty();
    if (kept.history) {
        // Turns that do not lead to the kept state are left out: the match
        // comes back without its history.
        replaying_ = true;
        try {
            (void)match_.resume(*kept.history, std::move(kept.state), std::move(kept.view));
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
    changed(panel, hint);
    if (match_.takeResultToCount()) {
        emit matchFinished(game().scores());
    }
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
