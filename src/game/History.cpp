// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of whole turns, from the cell changes each turn logged.
#include "TurnRecord.h"
#include "game/Game.h"

#include <algorithm>

namespace kvarnis {

// Copies what a turn changes besides the cells. beginTurn() takes one copy and endTurn() another,
// and putBack() restores one after replay() has rewritten the cells. The crossed-out lists are
// held by length alone, since undo() cuts them back to it and redo() appends the tails kept in the
// record. A field added here must be added in putBack() too.
Game::Kept Game::keep() const {
    Kept k;
    k.flags = flags_;
    k.lastChoice = lastChoice_;
    k.scores = scores_;
    k.boardFull = boardFull_;
    k.playerListSize = playerCrossedOut_.size();
    k.computerListSize = computerCrossedOut_.size();
    k.candidates = candidates_;
    k.defenceZeroed = defence_.zeroed;
    k.defenceKept = defence_.kept;
    k.defenceSeen = defence_.seen;
    k.defenceScan = defence_.scan;
    k.attackZeroed = attack_.zeroed;
    k.attackKept = attack_.kept;
    k.attackSeen = attack_.seen;
    k.attackScan = attack_.scan;
    k.changes = changes_;
    k.changesDropped = changesDropped_;
    k.occupiedSeen = occupiedSeen_;
    k.occupiedWhole = occupiedWhole_;
    k.snapshotWhole = snapshotWhole_;
    k.indexKept = indexKept_;
    k.occupiedChanged = occupiedChanged_;
    k.listedNotOccupied = listedNotOccupied_;
    k.preparePending = preparePending_;
    k.playerListed = playerListed_;
    k.computerListed = computerListed_;
    k.playerWritten = playerWritten_;
    k.computerWritten = computerWritten_;
    return k;
}

// Runs after replay(), so that these values win over what rewriting the cells did to the same
// members. The crossed-out lists are left to undo() and redo().
void Game::putBack(const Kept& k) {
    flags_ = k.flags;
    lastChoice_ = k.lastChoice;
    const int matches = scores_.matches; // undo never changes the count of matches
    scores_ = k.scores;
    scores_.matches = matches;
    boardFull_ = k.boardFull;
    candidates_ = k.candidates;
    defence_.zeroed = k.defenceZeroed;
    defence_.kept = k.defenceKept;
    defence_.seen = k.defenceSeen;
    defence_.scan = *k.defenceScan;
    attack_.zeroed = k.attackZeroed;
    attack_.kept = k.attackKept;
    attack_.seen = k.attackSeen;
    attack_.scan = *k.attackScan;
    defence_.shownChanged();
    attack_.shownChanged();
    changes_ = k.changes;
    changesDropped_ = k.changesDropped;
    occupiedSeen_ = k.occupiedSeen;
    occupiedWhole_ = k.occupiedWhole;
    snapshotWhole_ = k.snapshotWhole;
    // The index counts as kept only if it was so then and replay() has not dropped it on the way:
    // a whole grid written during the replay leaves it false even when the copy says true.
    indexKept_ = indexKept_ && k.indexKept;
    occupiedChanged_ = k.occupiedChanged;
    listedNotOccupied_ = k.listedNotOccupied;
    preparePending_ = k.preparePending;
    playerListed_ = k.playerListed;
    computerListed_ = k.computerListed;
    playerWritten_ = k.playerWritten;
    computerWritten_ = k.computerWritten;
}

// A new turn makes the undone ones unreachable, so they go first. The state is copied before
// recording_ is set, thus before any change is logged. recording_ stays good after the move, as
// the record itself stays put on the heap.
void Game::beginTurn() {
    redoStack_.clear();
    auto record = std::make_unique<TurnRecord>();
    record->before = keep();
    recording_ = record.get();
    undoStack_.push_back(std::move(record));
}

// Needs a turn being recorded, as recording_ is followed without a check. The tails are what the
// lists gained since the turn began: with 3 entries before and 8 now, the last 5 are copied. The
// lists must not get shorter during a turn.
void Game::endTurn() {
    TurnRecord& record = *recording_;
    recording_ = nullptr;
    Candidates& c = *candidates_;
    if (c.fromIndex && c.built && (c.firstEveryCell || c.finalEveryFree)) {
        // Lists of every cell are built again when read rather than kept.
        c.built = false;
        c.first = {};
        c.final = {};
    }
    record.after = keep();
    record.playerTail.assign(playerCrossedOut_.begin() +
                                 static_cast<std::ptrdiff_t>(record.before.playerListSize),
                             playerCrossedOut_.end());
    record.computerTail.assign(computerCrossedOut_.begin() +
                                   static_cast<std::ptrdiff_t>(record.before.computerListSize),
                               computerCrossedOut_.end());
}

// Does nothing during a turn: the undo stack may own the very record that recording_ points to,
// and clearing it would leave journal() and endTurn() writing to freed memory.
void Game::dropHistory() {
    if (recording_ == nullptr) {
        undoStack_.clear();
        redoStack_.clear();
    }
}

// Outside a turn nothing is logged. A cell changed twice gets two entries, and replay() relies on
// their order: after 0 to 5 and then 5 to 9, undo writes 5 and then 0. Values must fit 16 bits and
// indexes 32.
void Game::journal(Layer layer, std::size_t index, int before, int after) {
    if (recording_ != nullptr) {
        recording_->cells.push_back({layer, static_cast<std::uint32_t>(index),
                                     static_cast<std::int16_t>(before),
                                     static_cast<std::int16_t>(after)});
    }
}

int Game::layerValue(Layer layer, std::size_t index) const {
    switch (layer) {
    case Layer::Board:
        return static_cast<int>(board_.kindAt(index));
    case Layer::DefenceRaw:
        return defence_.raw.data()[index];
    case Layer::AttackRaw:
        return attack_.raw.data()[index];
    case Layer::Occupied:
        return occupied_.isMarkedAt(index) ? 1 : 0;
    case Layer::Snapshot:
        return occupiedSnapshot_[index];
    }
    return 0;
}

// Redo runs a whole rebuild again on the cells as they stood then.
void Game::rebuildWhole(Layer layer) {
    switch (layer) {
    case Layer::Board:
        break; // never rebuilt whole
    case Layer::DefenceRaw:
        defence_.scan.rebuild(board_, defence_.raw);
        break;
    case Layer::AttackRaw:
        attack_.scan.rebuild(board_, attack_.raw);
        break;
    case Layer::Occupied:
        (void)occupyFromBoard(); // counted again by recount()
        break;
    case Layer::Snapshot:
        std::copy(occupied_.data(), occupied_.data() + size().cellCount(),
                  occupiedSnapshot_.begin());
        break;
    }
}

// One cell of one layer, keeping the counts and the index in step, with none
// of the side effects the turn's own steps have.
void Game::setLayer(Layer layer, std::size_t index, int value, const std::string* text) {
    // The cell leaves the index while its old values still stand, and enters it again once the new
    // one is written.
    unindex(index);
    switch (layer) {
    case Layer::Board: {
        const bool wasFree = board_.kindAt(index) == CellText::Empty;
        const auto cols = static_cast<std::size_t>(size().cols);
        // Cells lie row by row: with 10 columns, index 23 is column 3 of row 2, counting from 0.
        const Cell cell{static_cast<int>(index % cols), static_cast<int>(index / cols)};
        const auto kind = static_cast<CellText>(value);
        // A kind alone cannot bring back a cell of other text, so the caller must pass the text
        // for it; for the other kinds it is not read and may be null.
        if (kind == CellText::Other) {
            board_.setText(cell, *text);
        } else {
            board_.setKind(cell, kind);
        }
        countFree(index, cell.row, wasFree, kind == CellText::Empty);
        break;
    }
    case Layer::DefenceRaw:
        defence_.raw.setAt(index, value);
        break;
    case Layer::AttackRaw:
        attack_.raw.setAt(index, value);
        break;
    case Layer::Occupied:
        (void)markOccupied(index, value != 0);
        break;
    case Layer::Snapshot:
        if ((occupiedSnapshot_[index] != 0) != (value != 0)) {
            markSnapshot(index, value != 0);
        }
        break;
    }
    reindex(index);
}

// The counts after whole grids came back; the index is built again when needed.
void Game::recount() {
    const std::size_t count = size().cellCount();
    unoccupied_ = 0;
    snapshotFree_ = 0;
    for (std::size_t i = 0; i < count; ++i) {
        unoccupied_ += occupied_.isMarkedAt(i) ? 0 : 1;
        snapshotFree_ += occupiedSnapshot_[i] != 0 && board_.kindAt(i) == CellText::Empty ? 1 : 0;
    }
    indexKept_ = false;
}

// Walks the log first to last to redo and last to first to undo. wholeAt tells how many cells were
// logged before a whole-grid change. With 3 cells and a wholeAt of 2, redo writes cells 0 and 1,
// rebuilds, then writes 2; undo writes 2, puts the grid back, then writes 1 and 0.
void Game::replay(const TurnRecord& record, bool forwards) {
    const auto formerText = [&](std::uint32_t index) -> const std::string* {
        for (const auto& [at, text] : record.formerTexts) {
            if (at == index) {
                return &text;
            }
        }
        return nullptr;
    };
    const std::size_t n = record.cells.size();
    bool whole = false;
    // A whole grid is written without the index, which is built again later.
    const auto setWhole = [this](Layer layer, std::size_t index, int value) {
        switch (layer) {
        case Layer::Board:
            break;
        case Layer::DefenceRaw:
            defence_.raw.setAt(index, value);
            break;
        case Layer::AttackRaw:
            attack_.raw.setAt(index, value);
            break;
        case Layer::Occupied:
            occupied_.setAt(index, value != 0);
            break;
        case Layer::Snapshot:
            occupiedSnapshot_[index] = static_cast<std::uint8_t>(value);
            break;
        }
    };
    const auto wholesAt = [&](std::size_t k, bool reversed) {
        const std::size_t count = record.wholes.size();
        for (std::size_t w = 0; w < count; ++w) {
            // Several whole changes may share one place in the log; undo takes them last to first,
            // so the oldest contents end up in the grid.
            const std::size_t at = reversed ? count - 1 - w : w;
            if (record.wholeAt[at] == k) {
                const auto& change = record.wholes[at];
                indexKept_ = false; // built again when next needed
                if (forwards) {
                    rebuildWhole(change.layer);
                } else if (!change.values.empty()) {
                    for (std::size_t i = 0; i < change.values.size(); ++i) {
                        setWhole(change.layer, i, change.values[i]);
                    }
                } else {
                    // The short form of a former grid: one common value for all cells, then the
                    // exceptions written over it, so the fill has to come first.
                    const std::size_t count = size().cellCount();
                    for (std::size_t i = 0; i < count; ++i) {
                        setWhole(change.layer, i, change.common);
                    }
                    for (const auto& [index, value] : change.others) {
                        setWhole(change.layer, index, value);
                    }
                }
                whole = true;
            }
        }
    };
    if (forwards) {
        for (std::size_t k = 0; k < n; ++k) {
            wholesAt(k, false);
            const auto& c = record.cells[k];
            setLayer(c.layer, c.index, c.after, nullptr);
        }
        wholesAt(n, false);
    } else {
        wholesAt(n, true);
        for (std::size_t k = n; k-- > 0;) {
            const auto& c = record.cells[k];
            const bool foreign =
                c.layer == Layer::Board && static_cast<CellText>(c.before) == CellText::Other;
            setLayer(c.layer, c.index, c.before, foreign ? formerText(c.index) : nullptr);
            wholesAt(k, true);
        }
    }
    // setWhole() leaves the running counts alone, so they are taken afresh, once, when all the
    // cells are in place.
    if (whole) {
        recount();
    }
}

// The cells go back first, then putBack() settles the members the replay touched. Cutting the
// lists to their former length drops what the turn appended. With nothing to undo, the call does
// nothing.
void Game::undo() {
    if (undoStack_.empty()) {
        return;
    }
    std::unique_ptr<TurnRecord> record = std::move(undoStack_.back());
    undoStack_.pop_back();
    replay(*record, false);
    putBack(record->before);
    playerCrossedOut_.resize(record->before.playerListSize);
    computerCrossedOut_.resize(record->before.computerListSize);
    redoStack_.push_back(std::move(record));
}

// The mirror of undo(), ending in the later copy. Appending the tails is right because the lists
// stand at the length they had before this turn, as undo() left them.
void Game::redo() {
    if (redoStack_.empty()) {
        return;
    }
    std::unique_ptr<TurnRecord> record = std::move(redoStack_.back());
    redoStack_.pop_back();
    replay(*record, true);
    putBack(record->after);
    playerCrossedOut_.insert(playerCrossedOut_.end(), record->playerTail.begin(),
                             record->playerTail.end());
    computerCrossedOut_.insert(computerCrossedOut_.end(), record->computerTail.begin(),
                               record->computerTail.end());
    undoStack_.push_back(std::move(record));
}

} // namespace kvarnis
