// SPDX-License-Identifier: GPL-3.0-or-later
#include "TurnJournal.h"
#include "game/Game.h"
#include "scan/LineScan.h"
#include "scan/ScanRules.h"

#include <algorithm>
#include <stdexcept>

namespace kvarnis {

// Runs the game's passes over the whole state: taking in a new board, scanning for each side, and
// crossing out completed rows. A scan first brings the occupied grid up to date from the board,
// then the side's weights, then trims the change log, and last applies the report to flags, scores
// and crossed-out lists. clearOccupiedWeights then freezes the occupied grid as the snapshot,
// whose cells show weight 0 while the raw weights stay as they are. Between turns the passes
// handle only what changed; resetKeptState makes them start over after a whole-board change.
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

const WeightGrid& Game::shownWeights(Side side) const {
    const Weights& w = weights_[side];
    // The shown grid is a cached copy, made again only when asked for after a change. Whatever
    // alters the raw weights, the snapshot or the zeroed flag has to clear shownFresh, or the old
    // copy is returned.
    if (!w.shownFresh) {
        w.shown = w.raw;
        if (now_.sides[side].zeroed) {
            WeightGrid::Value* values = w.shown.data();
            for (std::size_t i = 0; i < occupiedSnapshot_.size(); ++i) {
                if (occupiedSnapshot_[i] != 0) {
                    values[i] = 0;
                }
            }
        }
        w.shownFresh = true;
    }
    return w.shown;
}

void Game::weightsShownChanged() {
    for (Weights& w : weights_) {
        w.shownFresh = false;
    }
}

Game::Game(Game&&) noexcept = default;
Game& Game::operator=(Game&&) noexcept = default;
Game::~Game() = default;

Game::Game(BoardSize size) : random_(std::make_unique<ClockRandom>()) {
    board_.resize(size);
    for (Weights& w : weights_) {
        w.raw.resize(size);
    }
    occupied_.resize(size);
    // The grids must have their size by now, because the counts are taken from them.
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
    state.flags = now_.flags;
    state.lastChoice = now_.lastChoice;
    state.scores = now_.scores;
    state.boardFull = now_.boardFull;
    return state;
}

void Game::restore(MatchState state) {
    const BoardSize size = state.board.size();
    // The sizes are checked before anything is moved, so a refused state leaves the game as it
    // was.
    if (state.defenceWeights.size() != size || state.attackWeights.size() != size ||
        state.occupied.size() != size) {
        throw std::invalid_argument("Game::restore: every grid must have the board's size");
    }
    board_ = std::move(state.board);
    weights_[kDefence].raw = std::move(state.defenceWeights);
    weights_[kAttack].raw = std::move(state.attackWeights);
    occupied_ = std::move(state.occupied);
    playerCrossedOut_ = std::move(state.playerCrossedOut);
    computerCrossedOut_ = std::move(state.computerCrossedOut);
    // A new object is made rather than the old one changed, so whoever shares the former
    // candidates keeps them intact.
    now_.candidates = std::make_shared<Candidates>();
    now_.candidates->first = std::move(state.firstPassCandidates);
    now_.candidates->final = std::move(state.finalCandidates);
    now_.candidates->finalCount = now_.candidates->final.size();
    now_.flags = state.flags;
    now_.lastChoice = state.lastChoice;
    now_.scores = state.scores;
    now_.boardFull = state.boardFull;
    // The kept scans, index and counts belong to the former board. The crossed-out lists stay, but
    // their positions return to 0, so the next passes go through them from the start.
    resetKeptState();
}

void Game::setAiLevel(int level) {
    // A level outside the range takes the nearest end: -1 becomes 0 and 5 becomes 2.
    aiLevel_ = static_cast<AiLevel>(std::clamp(level, 0, 2));
}

std::uint64_t Game::drawSeed() {
    random_->reseed();
    return random_->next32();
}

// The source must not be null, since drawSeed calls through it.
void Game::setRandom(std::unique_ptr<MoveRandom> random) {
    random_ = std::move(random);
}

// The weights as shown become the raw ones, so that a whole-board change
// (a new size, a loaded board) starts from what the game showed.
void Game::showRawWeights() {
    for (const Side side : {kDefence, kAttack}) {
        if (now_.sides[side].zeroed) {
            // The copy has to be made while the flag is still set; with the flag cleared first, a
            // fresh copy would bring back the weights the snapshot hides.
            weights_[side].raw = shownWeights(side);
            now_.sides[side].zeroed = false;
        }
    }
}

// After a whole-board change nothing kept is trusted: the next scans and the
// next choice start over from the whole board.
void Game::resetKeptState() {
    const BoardSize size = board_.size();
    const std::size_t count = size.cellCount();
    for (SideState& side : now_.sides) {
        side.kept = false;
        side.zeroed = false;
        side.seen = 0;
    }
    weightsShownChanged();
    occupiedSnapshot_.assign(count, 0);
    // Dropped changes stay in the running total, so a position counted from the first change keeps
    // its meaning after the log is emptied.
    now_.changesDropped += now_.changes.size();
    now_.changes.clear();
    now_.occupiedSeen = 0;
    // With these two flags set, the next preparation pass reads every cell of the board and the
    // next clearing copies the whole grid, so the lists of single cells below can be emptied.
    now_.occupiedWhole = true;
    now_.snapshotWhole = true;
    now_.occupiedChanged.clear();
    now_.listedNotOccupied.clear();
    now_.preparePending.clear();
    now_.playerListed = now_.computerListed = 0;
    now_.playerWritten = now_.computerWritten = 0;
    now_.indexKept = false;
    index_.reset(count); // its room is taken now rather than in the first turn
    freeCells_ = 0;
    freeByRow_.assign(static_cast<std::size_t>(size.rows), 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (board_.kindAt(i) == CellText::Empty) {
            ++freeCells_;
            // Cells are numbered row by row: on a board 10 columns wide, index 23 lies in row 23 /
            // 10 = 2.
            ++freeByRow_[i / static_cast<std::size_t>(size.cols)];
        }
    }
    unoccupied_ = 0;
    const std::uint8_t* marks = occupied_.data();
    for (std::size_t i = 0; i < count; ++i) {
        unoccupied_ += marks[i] == 0 ? 1 : 0;
    }
    // The snapshot was emptied above, so it holds no free cells.
    snapshotFree_ = 0;
}

void Game::resize(BoardSize size) {
    settleCandidates();
    // This must come before the grids change size, because the snapshot it reads is still laid out
    // for the old board.
    showRawWeights();
    board_.resize(size);
    for (Weights& w : weights_) {
        w.raw.resize(size);
    }
    occupied_.resize(size);
    now_.boardFull = false;
    resetKeptState();
}

void Game::loadBoard(Board board) {
    settleCandidates();
    showRawWeights();
    for (Weights& w : weights_) {
        w.raw.resize(board.size());
    }
    occupied_.resize(board.size());
    // The board is moved last, as its size is still needed for the other grids.
    board_ = std::move(board);
    now_.boardFull = false;
    resetKeptState();
}

// The positions go back to 0 together with the lists; left as they were, they would make the
// passes skip the first cells of the next rows.
void Game::clearCrossedOut() {
    playerCrossedOut_.clear();
    computerCrossedOut_.clear();
    now_.playerListed = now_.computerListed = 0;
    now_.playerWritten = now_.computerWritten = 0;
    // The cells they marked occupied stay so until the next preparation pass.
    now_.preparePending.insert(now_.preparePending.end(), now_.listedNotOccupied.begin(),
                               now_.listedNotOccupied.end());
    now_.listedNotOccupied.clear();
}

void Game::newMatch() {
    settleCandidates();
    now_.flags.firstMove = true;
    now_.scores.computer = 0;
    now_.scores.player = 0;
    playerCrossedOut_.clear();
    computerCrossedOut_.clear();
    board_.clear();
    weights_[kAttack].raw.clear();
    occupied_.clear();
    weights_[kDefence].raw.clear();
    now_.boardFull = false;
    ++now_.scores.matches;
    // The weights were cleared above, so unlike resize and loadBoard this needs no showRawWeights
    // before the reset.
    resetKeptState();
}

// Writes the capitals of the list lines not yet written. A line whose cell
// does not hold its side's lower-case mark (a state set by hand) sends the
// whole call back to writing every line, in the lists' order.
void Game::writeCapitals(const std::vector<Cell>& cells, std::size_t& written, CellText lower,
                         CellText capital, bool& whole) {
    for (std::size_t i = whole ? 0 : written; i < cells.size(); ++i) {
        const Cell cell = cells[i];
        // The lists outlive a change of board size, so they may name cells the present board does
        // not have.
        if (!size().contains(cell)) {
            continue;
        }
        // A capital is accepted too, since a cell can belong to two completed rows and be listed
        // twice; setCell then does nothing.
        if (!whole && board_.kind(cell) != lower && board_.kind(cell) != capital) {
            whole = true;
            return;
        }
        setCell(cell, capital);
    }
    // The position moves on only when the list was finished. After an early return the caller
    // starts again from the first line.
    written = cells.size();
}

void Game::crossOutRows() {
    bool whole = false;
    writeCapitals(playerCrossedOut_, now_.playerWritten, CellText::LowerX, CellText::UpperX, whole);
    if (!whole) {
        writeCapitals(computerCrossedOut_, now_.computerWritten, CellText::LowerO, CellText::UpperO,
                      whole);
    }
    // The player's list is written again even when the computer's list raised the flag. The
    // computer's comes second, so its capital stands on a cell found in both.
    if (whole) {
        writeCapitals(playerCrossedOut_, now_.playerWritten, CellText::LowerX, CellText::UpperX,
                      whole);
        writeCapitals(computerCrossedOut_, now_.computerWritten, CellText::LowerO, CellText::UpperO,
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
        // The preparation pass would call such a cell unoccupied, as the board shows no mark
        // there, so it is remembered and marked again at each clearing.
        if (!holdsMark(board_.kindAt(index))) {
            now_.listedNotOccupied.push_back(static_cast<std::uint32_t>(index));
        }
        setOccupied(index, true);
    }
    marked = cells.size();
}

void Game::clearOccupiedWeights() {
    markListed(playerCrossedOut_, now_.playerListed);
    markListed(computerCrossedOut_, now_.computerListed);
    // The preparation pass may have unmarked these cells since the last clearing. They are marked
    // again, and also queued so that the next pass sets them by the board once more.
    for (const std::uint32_t index : now_.listedNotOccupied) {
        if (!occupied_.isMarkedAt(index)) {
            setOccupied(index, true);
        }
        now_.preparePending.push_back(index);
    }
    // Copying only the changed cells lets setSnapshot keep the index in step; the whole copy drops
    // the index instead.
    if (now_.snapshotWhole) {
        copyWholeSnapshot();
    } else {
        for (const std::uint32_t index : now_.occupiedChanged) {
            setSnapshot(index, occupied_.isMarkedAt(index));
        }
    }
    now_.occupiedChanged.clear();
    // The flags are set only after the snapshot has changed, because keepZeroedLeaving must see
    // whether the old snapshot was hiding weights.
    for (SideState& side : now_.sides) {
        side.zeroed = true;
    }
    weightsShownChanged();
    // The crossed-out cells marked above count as occupied here, even those without a mark on the
    // board.
    now_.boardFull = unoccupied_ == 0;
}

// The snapshot becomes the occupied grid everywhere; the index is built
// again when next needed.
void Game::copyWholeSnapshot() {
    // The index is dropped first, so the weights zeroed below can be written without taking their
    // cells out of it.
    now_.indexKept = false;
    const std::uint8_t* marks = occupied_.data();
    const std::size_t count = occupiedSnapshot_.size();
    if (now_.sides[kDefence].zeroed || now_.sides[kAttack].zeroed) {
        // The old snapshot has to be compared with the new marks before the copy below overwrites
        // it.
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
        // The & counts a cell that is both marked and free, which needs marks of exactly 0 or 1.
        // Marks 1, 1, 0 over a free, a taken and a free cell give 1.
        free += static_cast<std::size_t>(marks[i] & static_cast<std::uint8_t>(kinds[i] == 0));
    }
    snapshotFree_ = free;
    now_.snapshotWhole = false;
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
    // The whole pass writes the marks directly, past setOccupied and its list of changed cells,
    // which is why the snapshot must then be copied whole as well.
    if (now_.occupiedWhole) {
        std::size_t occupied = 0;
        changeWhole(Layer::Occupied, ([&] { occupied = occupyFromBoard(); }));
        unoccupied_ = size().cellCount() - occupied;
        // Every cell may differ from the snapshot now.
        now_.snapshotWhole = true;
        now_.occupiedWhole = false;
        now_.preparePending.clear();
    } else {
        // A cell changed several times is set each time from the board as it is now, so the
        // repeats do nothing.
        for (std::size_t k = now_.occupiedSeen; k < now_.changes.size(); ++k) {
            const std::size_t index = now_.changes[k].index;
            setOccupied(index, holdsMark(board_.kindAt(index)));
        }
        for (const std::uint32_t index : now_.preparePending) {
            setOccupied(index, holdsMark(board_.kindAt(index)));
        }
        now_.preparePending.clear();
    }
    // The position has to reach the end of the log before trimChanges runs, or the changes just
    // read would be held back.
    now_.occupiedSeen = now_.changes.size();
}

void Game::scanSide(Side which) {
    SideState& side = now_.sides[which];
    // A side without usable scan state is built from the whole board. A kept side takes in only
    // the changes it has not seen, and with none its weights need no work.
    if (!side.kept) {
        changeWhole(rawLayer(which), ([&] { side.scan.rebuild(board_, weights_[which].raw); }));
        side.kept = true;
        // The rebuild writes the weights without setRaw, so the index no longer matches them.
        now_.indexKept = false;
    } else if (side.seen < now_.changes.size()) {
        // The update needs the board as this side last saw it, which is the present board with the
        // former kinds laid over it.
        const scan::BoardBefore before(board_, formerKinds(side.seen));
        deltas_.clear();
        side.scan.update(board_, before, deltas_);
        addWeights(which, deltas_);
    }
    side.seen = now_.changes.size();
    // The raw weights show again, even in snapshot cells, until clearOccupiedWeights sets the flag
    // anew.
    side.zeroed = false;
    weights_[which].shownFresh = false;
}

void Game::applyReport(const scan::ScanReport& report, bool player) {
    MatchFlags& flags = now_.flags;
    if (player) {
        // A threat flag is only ever raised here, so a report without the threat leaves an earlier
        // one standing.
        flags.playerThree = flags.playerThree || report.playerThree;
        flags.playerFour = flags.playerFour || report.playerFour;
    } else {
        flags.computerFour = flags.computerFour || report.computerFour;
    }
    auto& crossedOut = player ? playerCrossedOut_ : computerCrossedOut_;
    for (const auto& row : report.completedRows) {
        if (player) {
            flags.playerCompletedRow = true;
            ++now_.scores.player;
        } else {
            flags.computerMovesAgain = true;
            ++now_.scores.computer;
        }
        playSound(player ? SoundKind::PlayerRow : SoundKind::ComputerRow);
        // The row's cells are only listed here; crossOutRows writes their capitals and markListed
        // marks them occupied.
        crossedOut.insert(crossedOut.end(), row.begin(), row.end());
        if (recording_ != nullptr) {
            const std::size_t listBefore =
                player ? recording_->playerListBefore : recording_->computerListBefore;
            // The row's end is stored as a length counted from where the list stood before. With 5
            // cells listed earlier, two new rows of 5 are stored with 5 and 10.
            recording_->rows.push_back(
                {recording_->cells.size(), player, crossedOut.size() - listBefore});
        }
    }
}

void Game::scanPlayer() {
    // The flag is lowered before the player's scan, and only a row completed by the computer
    // raises it again in applyReport.
    now_.flags.computerMovesAgain = false;
    prepareOccupied();
    scanSide(kDefence);
    // The other side may not have read the latest changes yet; if it is kept, its position holds
    // them in the log.
    trimChanges();
    scan::ScanReport report;
    now_.sides[kDefence].scan.report(report);
    applyReport(report, true);
}

void Game::scanComputer() {
    // The computer's move has changed the board since the player's scan, so the occupied grid is
    // brought up to date again. The flag for moving again is left alone until the report.
    prepareOccupied();
    scanSide(kAttack);
    trimChanges();
    scan::ScanReport report;
    now_.sides[kAttack].scan.report(report);
    applyReport(report, false);
}

void Game::playSound(SoundKind kind) {
    // The handler may be unset, in which case the game runs silently.
    if (onSound) {
        onSound(kind);
    }
}

} // namespace kvarnis
