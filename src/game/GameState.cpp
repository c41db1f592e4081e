// SPDX-License-Identifier: GPL-3.0-or-later
#include "TurnRecord.h"
#include "game/Game.h"
#include "scan/LineScan.h"
#include "scan/ScanRules.h"

#include <algorithm>
#include <stdexcept>

namespace kvarnis {

std::array<std::string, 4> threatNoteTexts(const std::optional<ThreatNotes>& notes) {
    if (!notes) {
        return {"_", "_", "_", "_"};
    }
    const auto note = [](const char* name, bool raised) {
        return std::string(name) + (raised ? " +" : " -");
    };
    return {note("line3a", notes->playerThree), note("line4a", notes->playerFour),
            note("line3b", notes->computerThree), note("line4b", notes->computerFour)};
}

const WeightGrid& Game::SideWeights::shownGrid(const std::vector<std::uint8_t>& snapshot) const {
    if (!shownFresh) {
        shown = raw;
        if (zeroed) {
            WeightGrid::Value* values = shown.data();
            for (std::size_t i = 0; i < snapshot.size(); ++i) {
                if (snapshot[i] != 0) {
                    values[i] = 0;
                }
            }
        }
        shownFresh = true;
    }
    return shown;
}

Game::Game(Game&&) noexcept = default;
Game& Game::operator=(Game&&) noexcept = default;
Game::~Game() = default;

Game::Game(BoardSize size) : random_(std::make_unique<ClockRandom>()) {
    board_.resize(size);
    defence_.raw.resize(size);
    attack_.raw.resize(size);
    occupied_.resize(size);
    resetKeptState();
}

MatchState Game::state() const {
    MatchState state;
    state.board = board_;
    state.defenceWeights = defenceWeights();
    state.attackWeights = attackWeights();
    state.occupied = occupied_;
    state.playerCrossedOut = playerCrossedOut_;
    state.computerCrossedOut = computerCrossedOut_;
    state.firstPassCandidates = firstPassCandidates();
    state.finalCandidates = finalCandidates();
    state.flags = flags_;
    state.lastChoice = lastChoice_;
    state.scores = scores_;
    state.boardFull = boardFull_;
    return state;
}

void Game::restore(MatchState state) {
    dropHistory();
    const BoardSize size = state.board.size();
    if (state.defenceWeights.size() != size || state.attackWeights.size() != size ||
        state.occupied.size() != size) {
        throw std::invalid_argument("Game::restore: every grid must have the board's size");
    }
    board_ = std::move(state.board);
    defence_.raw = std::move(state.defenceWeights);
    attack_.raw = std::move(state.attackWeights);
    defence_.zeroed = attack_.zeroed = false;
    occupied_ = std::move(state.occupied);
    playerCrossedOut_ = std::move(state.playerCrossedOut);
    computerCrossedOut_ = std::move(state.computerCrossedOut);
    candidates_ = std::make_shared<Candidates>();
    candidates_->first = std::move(state.firstPassCandidates);
    candidates_->final = std::move(state.finalCandidates);
    candidates_->finalCount = candidates_->final.size();
    flags_ = state.flags;
    lastChoice_ = state.lastChoice;
    scores_ = state.scores;
    boardFull_ = state.boardFull;
    resetKeptState();
}

void Game::setAiLevel(int level) {
    aiLevel_ = static_cast<AiLevel>(std::clamp(level, 0, 2));
}

void Game::setRandom(std::unique_ptr<MoveRandom> random) {
    random_ = std::move(random);
}

// The weights as shown become the raw ones, so that a whole-board change
// (a new size, a loaded board) starts from what the game showed.
void Game::showRawWeights() {
    for (SideWeights* side : {&defence_, &attack_}) {
        if (side->zeroed) {
            side->raw = side->shownGrid(occupiedSnapshot_);
            side->zeroed = false;
        }
    }
}

// After a whole-board change nothing kept is trusted: the next scans and the
// next choice start over from the whole board.
void Game::resetKeptState() {
    const BoardSize size = board_.size();
    const std::size_t count = size.cellCount();
    for (SideWeights* side : {&defence_, &attack_}) {
        side->kept = false;
        side->zeroed = false;
        side->seen = 0;
        side->shownChanged();
    }
    occupiedSnapshot_.assign(count, 0);
    changesDropped_ += changes_.size();
    changes_.clear();
    occupiedSeen_ = 0;
    occupiedWhole_ = true;
    snapshotWhole_ = true;
    occupiedChanged_.clear();
    listedNotOccupied_.clear();
    preparePending_.clear();
    playerListed_ = computerListed_ = 0;
    playerWritten_ = computerWritten_ = 0;
    indexKept_ = false;
    index_.reset(count); // its room is taken now rather than in the first turn
    freeCells_ = 0;
    freeByRow_.assign(static_cast<std::size_t>(size.rows), 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (board_.kindAt(i) == CellText::Empty) {
            ++freeCells_;
            ++freeByRow_[i / static_cast<std::size_t>(size.cols)];
        }
    }
    unoccupied_ = 0;
    const std::uint8_t* marks = occupied_.data();
    for (std::size_t i = 0; i < count; ++i) {
        unoccupied_ += marks[i] == 0 ? 1 : 0;
    }
    snapshotFree_ = 0;
}

void Game::resize(BoardSize size) {
    dropHistory();
    settleCandidates();
    showRawWeights();
    board_.resize(size);
    defence_.raw.resize(size);
    attack_.raw.resize(size);
    occupied_.resize(size);
    boardFull_ = false;
    resetKeptState();
}

void Game::loadBoard(Board board) {
    dropHistory();
    settleCandidates();
    showRawWeights();
    defence_.raw.resize(board.size());
    attack_.raw.resize(board.size());
    occupied_.resize(board.size());
    board_ = std::move(board);
    boardFull_ = false;
    resetKeptState();
}

void Game::clearCrossedOut() {
    dropHistory();
    playerCrossedOut_.clear();
    computerCrossedOut_.clear();
    playerListed_ = computerListed_ = 0;
    playerWritten_ = computerWritten_ = 0;
    // The cells they marked occupied stay so until the next preparation pass.
    preparePending_.insert(preparePending_.end(), listedNotOccupied_.begin(),
                           listedNotOccupied_.end());
    listedNotOccupied_.clear();
}

void Game::newMatch() {
    dropHistory();
    settleCandidates();
    flags_.firstMove = true;
    scores_.computer = 0;
    scores_.player = 0;
    playerCrossedOut_.clear();
    computerCrossedOut_.clear();
    board_.clear();
    attack_.raw.clear();
    occupied_.clear();
    defence_.raw.clear();
    boardFull_ = false;
    ++scores_.matches;
    resetKeptState();
}

// Writes the capitals of the list lines not yet written. A line whose cell
// does not hold its side's lower-case mark (a state set by hand) sends the
// whole call back to writing every line, in the lists' order.
void Game::writeCapitals(const std::vector<Cell>& cells, std::size_t& written, CellText lower,
                         CellText capital, bool& whole) {
    for (std::size_t i = whole ? 0 : written; i < cells.size(); ++i) {
        const Cell cell = cells[i];
        if (!size().contains(cell)) {
            continue;
        }
        if (!whole && board_.kind(cell) != lower && board_.kind(cell) != capital) {
            whole = true;
            return;
        }
        setCell(cell, capital);
    }
    written = cells.size();
}

void Game::crossOutRows() {
    dropHistory();
    bool whole = false;
    writeCapitals(playerCrossedOut_, playerWritten_, CellText::LowerX, CellText::UpperX, whole);
    if (!whole) {
        writeCapitals(computerCrossedOut_, computerWritten_, CellText::LowerO, CellText::UpperO,
                      whole);
    }
    if (whole) {
        writeCapitals(playerCrossedOut_, playerWritten_, CellText::LowerX, CellText::UpperX, whole);
        writeCapitals(computerCrossedOut_, computerWritten_, CellText::LowerO, CellText::UpperO,
                      whole);
    }
}

void Game::markListed(const std::vector<Cell>& cells, std::size_t& marked) {
    for (std::size_t i = marked; i < cells.size(); ++i) {
        const Cell cell = cells[i];
        if (!occupied_.size().contains(cell)) {
            continue;
        }
        const std::size_t index = size().index(cell);
        if (!holdsMark(board_.kindAt(index))) {
            listedNotOccupied_.push_back(static_cast<std::uint32_t>(index));
        }
        setOccupied(index, true);
    }
    marked = cells.size();
}

void Game::clearOccupiedWeights() {
    dropHistory();
    markListed(playerCrossedOut_, playerListed_);
    markListed(computerCrossedOut_, computerListed_);
    for (const std::uint32_t index : listedNotOccupied_) {
        if (!occupied_.isMarkedAt(index)) {
            setOccupied(index, true);
        }
        preparePending_.push_back(index);
    }
    if (snapshotWhole_) {
        copyWholeSnapshot();
    } else {
        for (const std::uint32_t index : occupiedChanged_) {
            setSnapshot(index, occupied_.isMarkedAt(index));
        }
    }
    occupiedChanged_.clear();
    defence_.zeroed = attack_.zeroed = true;
    defence_.shownChanged();
    attack_.shownChanged();
    boardFull_ = unoccupied_ == 0;
}

// The snapshot becomes the occupied grid everywhere; the index is built
// again when next needed.
void Game::copyWholeSnapshot() {
    indexKept_ = false;
    const std::uint8_t* marks = occupied_.data();
    const std::size_t count = occupiedSnapshot_.size();
    if (defence_.zeroed || attack_.zeroed) {
        for (std::size_t i = 0; i < count; ++i) {
            if (occupiedSnapshot_[i] != 0 && marks[i] == 0) {
                keepZeroedLeaving(i);
            }
        }
    }
    changeWhole(Layer::Snapshot,
                ([&] { std::copy(marks, marks + count, occupiedSnapshot_.begin()); }));
    const auto* kinds = reinterpret_cast<const std::uint8_t*>(board_.data());
    std::size_t free = 0;
    for (std::size_t i = 0; i < count; ++i) {
        free += static_cast<std::size_t>(marks[i] & static_cast<std::uint8_t>(kinds[i] == 0));
    }
    snapshotFree_ = free;
    snapshotWhole_ = false;
}

// The occupied grid from the board, every cell; the number of occupied cells.
std::size_t Game::occupyFromBoard() {
    std::uint8_t* marks = occupied_.data();
    const CellText* kinds = board_.data();
    const std::size_t count = size().cellCount();
    std::size_t occupied = 0;
    for (std::size_t i = 0; i < count; ++i) {
        marks[i] = holdsMark(kinds[i]) ? 1 : 0;
        occupied += marks[i];
    }
    return occupied;
}

// The preparation pass: the occupied grid from the board.
void Game::prepareOccupied() {
    if (occupiedWhole_) {
        std::size_t occupied = 0;
        changeWhole(Layer::Occupied, ([&] { occupied = occupyFromBoard(); }));
        unoccupied_ = size().cellCount() - occupied;
        // Every cell may differ from the snapshot now.
        snapshotWhole_ = true;
        occupiedWhole_ = false;
        preparePending_.clear();
    } else {
        for (std::size_t k = occupiedSeen_; k < changes_.size(); ++k) {
            const std::size_t index = changes_[k].index;
            setOccupied(index, holdsMark(board_.kindAt(index)));
        }
        for (const std::uint32_t index : preparePending_) {
            setOccupied(index, holdsMark(board_.kindAt(index)));
        }
        preparePending_.clear();
    }
    occupiedSeen_ = changes_.size();
}

void Game::scanSide(SideWeights& side) {
    if (!side.kept) {
        changeWhole(&side == &defence_ ? Layer::DefenceRaw : Layer::AttackRaw,
                    ([&] { side.scan.rebuild(board_, side.raw); }));
        side.kept = true;
        indexKept_ = false;
    } else if (side.seen < changes_.size()) {
        const scan::BoardBefore before(board_, formerKinds(side.seen));
        deltas_.clear();
        side.scan.update(board_, before, deltas_);
        addWeights(side, deltas_);
    }
    side.seen = changes_.size();
    side.zeroed = false;
    side.shownChanged();
}

void Game::applyReport(const scan::ScanReport& report, bool player) {
    MatchFlags& flags = flags_;
    if (player) {
        flags.playerThree = flags.playerThree || report.playerThree;
        flags.playerFour = flags.playerFour || report.playerFour;
    } else {
        flags.computerFour = flags.computerFour || report.computerFour;
    }
    auto& crossedOut = player ? playerCrossedOut_ : computerCrossedOut_;
    for (const auto& row : report.completedRows) {
        if (player) {
            flags.playerCompletedRow = true;
            ++scores_.player;
        } else {
            flags.computerMovesAgain = true;
            ++scores_.computer;
        }
        playSound(player ? SoundKind::PlayerRow : SoundKind::ComputerRow);
        crossedOut.insert(crossedOut.end(), row.begin(), row.end());
    }
}

void Game::scanPlayer() {
    dropHistory();
    flags_.computerMovesAgain = false;
    prepareOccupied();
    scanSide(defence_);
    trimChanges();
    scan::ScanReport report;
    defence_.scan.report(report);
    applyReport(report, true);
}

void Game::scanComputer() {
    dropHistory();
    prepareOccupied();
    scanSide(attack_);
    trimChanges();
    scan::ScanReport report;
    attack_.scan.report(report);
    applyReport(report, false);
}

void Game::playSound(SoundKind kind) {
    if (onSound) {
        onSound(kind);
    }
}

} // namespace kvarnis
