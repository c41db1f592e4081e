// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/GameSession.h"

#include "storage/GameFile.h"
#include "storage/WholeNumber.h"

#include <QStringLiteral>

#include <algorithm>
#include <stdexcept>
#include <utility>

using kvarnis::Cell;

GameSession::GameSession(QObject* parent) : QObject(parent) {
    game_.onProgress = [this](int position) { emit progressed(position); };
    game_.onSound = [this](kvarnis::SoundKind kind) { emit rowCompleted(kind); };
    game_.onMove = [this](kvarnis::ChoiceMode, std::optional<Cell> taken) {
        if (taken) {
            taken_.push_back(*taken);
        }
    };
}

bool GameSession::matchInProgress() const {
    if (game_.boardFull()) {
        return false;
    }
    const kvarnis::Board& board = game_.board();
    for (std::size_t i = 0; i < board.size().cellCount(); ++i) {
        if (board.kindAt(i) != kvarnis::CellText::Empty) {
            return true;
        }
    }
    return false;
}

std::optional<kvarnis::Scores> GameSession::result() const {
    if (!game_.boardFull()) {
        return std::nullopt;
    }
    return game_.scores();
}

bool GameSession::playCell(Cell cell) {
    if (!game_.size().contains(cell) || !game_.board().isFree(cell)) {
        return false;
    }
    const Shown before = shown();
    dropHint();
    taken_.clear();
    {
        // Whatever the cycle throws, the window shows what it did up to there.
        struct Changed {
            GameSession* session;
            ~Changed() { emit session->matchChanged(); }
        } changed{this};
        game_.playerMove(cell);
    }
    if (game_.boardFull()) {
        setPanelVisible(true);
    }
    redoShown_.clear();
    undoShown_.push_back({before, shown()});
    emit turnPlayed();
    if (game_.boardFull() && !std::exchange(finishedBefore_, true)) {
        emit matchFinished(game_.scores());
    }
    return true;
}

void GameSession::undo() {
    if (!game_.canUndo() || undoShown_.empty()) {
        return;
    }
    dropHint();
    game_.undo();
    TurnShown turn = std::move(undoShown_.back());
    undoShown_.pop_back();
    show(turn.before);
    redoShown_.push_back(std::move(turn));
    emit matchChanged();
}

void GameSession::redo() {
    if (!game_.canRedo() || redoShown_.empty()) {
        return;
    }
    dropHint();
    game_.redo();
    TurnShown turn = std::move(redoShown_.back());
    redoShown_.pop_back();
    show(turn.after);
    undoShown_.push_back(std::move(turn));
    emit matchChanged();
}

void GameSession::show(const Shown& shown) {
    taken_ = shown.computerCells;
    setPanelVisible(shown.panel);
}

void GameSession::showHint() {
    hint_ = game_.hint();
    emit hintChanged(hint_);
}

void GameSession::dropHint() {
    if (!hint_.empty()) {
        hint_.clear();
        emit hintChanged(hint_);
    }
}

void GameSession::beginAnew() {
    taken_.clear();
    finishedBefore_ = false;
    undoShown_.clear();
    redoShown_.clear();
    dropHint();
}

void GameSession::newMatch() {
    game_.newMatch();
    beginAnew();
    emit matchChanged();
}

void GameSession::startOver() {
    game_.newMatch();
    beginAnew();
    setPanelVisible(false);
    emit matchChanged();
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
    game_.resize({side, side});
    beginAnew();
    emit matchChanged();
}

void GameSession::setAiLevel(int level) {
    game_.setAiLevel(level);
}

void GameSession::clearCrossedOut() {
    game_.clearCrossedOut();
}

void GameSession::loadGame(const std::filesystem::path& file) {
    game_.loadBoard(kvarnis::storage::readGameFile(file));
    beginAnew();
    emit matchChanged();
}

void GameSession::saveGame(const std::filesystem::path& file) const {
    kvarnis::storage::writeGameFile(game_.board(), file);
}

void GameSession::restore(kvarnis::MatchState state) {
    game_.restore(std::move(state));
    beginAnew();
    finishedBefore_ = game_.boardFull();
    emit matchChanged();
}

void GameSession::setRandom(std::unique_ptr<kvarnis::MoveRandom> random) {
    game_.setRandom(std::move(random));
}

void GameSession::setPanelVisible(bool visible) {
    if (panelVisible_ != visible) {
        panelVisible_ = visible;
        emit panelChanged(visible);
    }
}
