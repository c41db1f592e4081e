// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/CandidateIndex.h"
#include "game/MatchState.h"
#include "game/MoveRandom.h"
#include "scan/Board.h"
#include "scan/Grids.h"
#include "scan/ScanRules.h"
#include "scan/SideScan.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kvarnis {

struct TurnRecord;
enum class Layer : std::uint8_t;

// A match against the computer and the operations of the game core. The
// windows, the tests and the command-line tool all drive this one object; it
// keeps no state of any window.
class Game {
  public:
    // The state at program start: empty grids of the given size, first move ahead.
    explicit Game(BoardSize size = {15, 15});
    Game(Game&&) noexcept;
    Game& operator=(Game&&) noexcept;
    ~Game();

    // --- What the match holds ---
    [[nodiscard]] BoardSize size() const { return board_.size(); }
    [[nodiscard]] const Board& board() const { return board_; }
    [[nodiscard]] const WeightGrid& defenceWeights() const {
        return defence_.shownGrid(occupiedSnapshot_);
    }
    [[nodiscard]] const WeightGrid& attackWeights() const {
        return attack_.shownGrid(occupiedSnapshot_);
    }
    [[nodiscard]] const MarkGrid& occupied() const { return occupied_; }
    // Each side's crossed-out cells in the order they were crossed out; a cell
    // shared by two rows stands there twice.
    [[nodiscard]] const std::vector<Cell>& playerCrossedOut() const { return playerCrossedOut_; }
    [[nodiscard]] const std::vector<Cell>& computerCrossedOut() const {
        return computerCrossedOut_;
    }
    // The latest move choice's cells of the highest weight, and among them the
    // free ones the computer drew from; both in row order. Built when read.
    [[nodiscard]] const std::vector<Cell>& firstPassCandidates() const;
    [[nodiscard]] const std::vector<Cell>& finalCandidates() const;
    [[nodiscard]] const MatchFlags& flags() const { return flags_; }
    [[nodiscard]] const Scores& scores() const { return scores_; }
    // The threats the latest move choice saw; none before the first choice.
    [[nodiscard]] const std::optional<ThreatNotes>& lastChoice() const { return lastChoice_; }
    // No cell was free when the occupied cells were last settled.
    [[nodiscard]] bool boardFull() const { return boardFull_; }

    // The whole match as a value, and back.
    [[nodiscard]] MatchState state() const;
    void restore(MatchState state);

    [[nodiscard]] AiLevel aiLevel() const { return aiLevel_; }
    // Any value outside 0..2 is brought into that range.
    void setAiLevel(int level);
    void setRandom(std::unique_ptr<MoveRandom> random);

    // --- Observers; each may be empty ---
    std::function<void(int)> onProgress;    // the progress bar's positions
    std::function<void(SoundKind)> onSound; // a completed row
    // After each move choice: the mode and the cell taken, if any.
    std::function<void(ChoiceMode, std::optional<Cell>)> onMove;

    // --- A match ---
    // Empties the board and every list, zeroes the scores and counts a match.
    void newMatch();
    // Gives all four grids a new size, keeping the cells inside both sizes.
    void resize(BoardSize size);
    // Puts a loaded board in place; the other grids take its size.
    void loadBoard(Board board);
    // Empties both crossed-out lists (loading a game does this first).
    void clearCrossedOut();
    // The player's mark on a free cell and the turn cycle that follows it.
    // Returns false, changing nothing, when the cell is off the board or not free.
    bool playerMove(Cell cell);

    // --- Undo and redo of whole turns ---
    // A turn is the player's move with everything its cycle did. The history
    // goes back to the start of the match or of the loaded game; a new match,
    // a load, a resize, a restore and any step of the cycle called on its own
    // clear it, and a new move drops what could be redone.
    [[nodiscard]] bool canUndo() const { return !undoStack_.empty(); }
    [[nodiscard]] bool canRedo() const { return !redoStack_.empty(); }
    // Nothing happens when there is nothing to undo or redo. The count of
    // matches is not changed.
    void undo();
    void redo();

    // The cells where the computer would play if it played "x" at the current
    // AI level, in row order; nothing is drawn and nothing changes.
    [[nodiscard]] std::vector<Cell> hint() const;

    // --- The steps of the turn cycle ---
    void turnCycle();
    // Rebuilds the defence weights from the player's runs (and the attack
    // weights from the computer's): weights, threats, completed rows.
    void scanPlayer();
    void scanComputer();
    // Marks crossed-out cells occupied, zeroes the weights of occupied cells
    // and finds whether the board is full.
    void clearOccupiedWeights();
    // Rewrites the listed cells in capitals.
    void crossOutRows();
    // The computer's move: defence or attack by the AI level and the threats,
    // a draw among the best cells, then the threats are noted and lowered.
    void computerMove();
    // Lists the best cells for the mode: first pass and final candidates.
    void findBestCells(ChoiceMode mode);
    void playSound(SoundKind kind);

  private:
    friend struct TurnRecord;
    // One side's weights as its latest scan left them, with the scan kept so
    // that the next one re-evaluates only what changed. Zeroing the occupied
    // cells is kept as a mark over the whole grid rather than written in, so
    // that the next scan need not write the occupied cells back.
    struct SideWeights {
        explicit SideWeights(const scan::SideRules& rules) : scan(rules) {}
        // The weights as the game shows them: 0 on the snapshot's cells while zeroed.
        const WeightGrid& shownGrid(const std::vector<std::uint8_t>& snapshot) const;
        void shownChanged() { shownFresh = false; }

        WeightGrid raw;
        bool zeroed = false;
        scan::SideScan scan;
        bool kept = false;        // `scan` and `raw` hold the scan of the board at `seen`
        std::size_t seen = 0;     // the changes that scan has taken in
        mutable WeightGrid shown; // built when read
        mutable bool shownFresh = false;
    };

    // A board cell's former kind, logged so that each scan takes in only the
    // changes since it last ran.
    struct Change {
        std::uint32_t index;
        CellText former;
    };

    // The candidate lists of the latest move choice. The draw needs only
    // their length and one cell; the lists themselves are built when read.
    struct Candidates {
        bool firstEveryCell = false;           // every cell of `size`
        std::vector<std::uint32_t> firstCells; // otherwise these, in any order
        bool finalEveryFree = false;           // every cell free at `seen`
        std::vector<std::uint32_t> finalCells; // otherwise these, in any order
        std::size_t finalCount = 0;
        BoardSize size;
        std::size_t seen = 0;   // changes logged since the game began, at the choice
        bool fromIndex = false; // the lists can be built again
        mutable bool built = true;
        mutable std::vector<Cell> first;
        mutable std::vector<Cell> final;
    };

    // The small part of the state that a turn record keeps whole.
    struct Kept {
        MatchFlags flags;
        std::optional<ThreatNotes> lastChoice;
        Scores scores;
        bool boardFull = false;
        std::size_t playerListSize = 0;
        std::size_t computerListSize = 0;
        std::shared_ptr<Candidates> candidates;
        bool defenceZeroed = false, defenceKept = false, attackZeroed = false, attackKept = false;
        std::size_t defenceSeen = 0, attackSeen = 0;
        std::optional<scan::SideScan> defenceScan, attackScan;
        std::vector<Change> changes;
        std::size_t changesDropped = 0;
        std::size_t occupiedSeen = 0;
        bool occupiedWhole = false, snapshotWhole = false, indexKept = false;
        std::vector<std::uint32_t> occupiedChanged, listedNotOccupied, preparePending;
        std::size_t playerListed = 0, computerListed = 0, playerWritten = 0, computerWritten = 0;
    };

    // --- history ---
    [[nodiscard]] Kept keep() const;
    void putBack(const Kept& kept);
    void beginTurn();
    void endTurn();
    void dropHistory();
    void journal(Layer layer, std::size_t index, int before, int after);
    void replay(const TurnRecord& record, bool forwards);
    void recount();
    void setLayer(Layer layer, std::size_t index, int value, const std::string* text);
    [[nodiscard]] int layerValue(Layer layer, std::size_t index) const;
    void changeWhole(Layer layer, const std::function<void()>& change);
    void rebuildWhole(Layer layer);

    // --- cells that change ---
    void setCell(Cell cell, CellText kind);
    void setOccupied(std::size_t index, bool marked);
    void setSnapshot(std::size_t index, bool marked);
    void addWeights(SideWeights& side, std::vector<scan::WeightDelta>& deltas);
    void setRaw(SideWeights& side, std::size_t index, int value);
    void unindex(std::size_t index);
    void reindex(std::size_t index);

    // --- whole-state steps ---
    void resetKeptState();
    void showRawWeights();
    void buildCandidates() const;
    void settleCandidates();
    void ensureIndex();
    void trimChanges();
    [[nodiscard]] std::vector<std::pair<std::size_t, CellText>>
    formerKinds(std::size_t since) const;

    // --- the turn's parts ---
    void prepareOccupied();
    void copyWholeSnapshot();
    void scanSide(SideWeights& side);
    void markListed(const std::vector<Cell>& cells, std::size_t& marked);
    void writeCapitals(const std::vector<Cell>& cells, std::size_t& written, CellText lower,
                       CellText capital, bool& whole);
    bool chooseFromIndex(ChoiceMode mode);
    void chooseByWalk(ChoiceMode mode);
    std::size_t occupyFromBoard();
    void countFree(std::size_t index, int row, bool wasFree, bool isFree);
    bool markOccupied(std::size_t index, bool marked);
    void markSnapshot(std::size_t index, bool marked);
    void keepZeroedLeaving(std::size_t index);
    [[nodiscard]] Cell freeCellAt(std::size_t i) const;

    void applyReport(const scan::ScanReport& report, bool player);
    void progress(int position);
    [[nodiscard]] ChoiceMode chooseMode() const;
    void lowerFlags();

    // The state of the match.
    Board board_;
    SideWeights defence_{scan::kPlayerScan};
    SideWeights attack_{scan::kComputerScan};
    MarkGrid occupied_;
    std::vector<Cell> playerCrossedOut_;
    std::vector<Cell> computerCrossedOut_;
    // Shared with the turn records, so that the history keeps each choice's
    // cells once.
    std::shared_ptr<Candidates> candidates_ = std::make_shared<Candidates>();
    MatchFlags flags_;
    std::optional<ThreatNotes> lastChoice_;
    Scores scores_;
    bool boardFull_ = false;

    // What keeps a turn's cost to what it changed.
    std::vector<std::uint8_t> occupiedSnapshot_; // occupied cells when the weights were zeroed
    std::vector<Change> changes_;
    std::size_t changesDropped_ = 0;             // changes trimmed off the log since the game began
    std::size_t occupiedSeen_ = 0;               // changes the occupied grid has taken in
    bool occupiedWhole_ = false;                 // the next preparation pass goes over every cell
    bool snapshotWhole_ = false;                 // the next zeroing copies every cell
    std::vector<std::uint32_t> occupiedChanged_; // since the latest zeroing
    std::vector<std::uint32_t> listedNotOccupied_; // listed cells the board holds no mark in
    std::vector<std::uint32_t> preparePending_;    // cells the next preparation pass must redo
    std::size_t playerListed_ = 0;                 // list lines already marked occupied
    std::size_t computerListed_ = 0;
    std::size_t playerWritten_ = 0; // list lines already written in capitals
    std::size_t computerWritten_ = 0;
    CandidateIndex index_;
    bool indexKept_ = false;
    std::vector<scan::WeightDelta> deltas_; // room reused from scan to scan
    std::size_t freeCells_ = 0;             // board cells with the empty text
    std::vector<int> freeByRow_;
    std::size_t unoccupied_ = 0;   // cells the occupied grid marks free
    std::size_t snapshotFree_ = 0; // free board cells inside the snapshot

    std::vector<std::unique_ptr<TurnRecord>> undoStack_;
    std::vector<std::unique_ptr<TurnRecord>> redoStack_;
    TurnRecord* recording_ = nullptr; // the turn being played, if any

    AiLevel aiLevel_ = AiLevel::Competent;
    std::unique_ptr<MoveRandom> random_;
};

} // namespace kvarnis
