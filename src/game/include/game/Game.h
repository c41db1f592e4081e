// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/CandidateIndex.h"
#include "game/MatchState.h"
#include "game/MoveRandom.h"
#include "scan/Board.h"
#include "scan/Grids.h"
#include "scan/ScanRules.h"
#include "scan/SideScan.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kvarnis {

struct TurnJournal;
struct GameSteps;
enum class Layer : std::uint8_t;

// The rules of a match against the computer: the board, the weights, the
// turn cycle and the move choice. It keeps no history and no state of any
// window; `Match` keeps the history of turns around it.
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
    [[nodiscard]] const WeightGrid& defenceWeights() const { return shownWeights(kDefence); }
    [[nodiscard]] const WeightGrid& attackWeights() const { return shownWeights(kAttack); }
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
    [[nodiscard]] const MatchFlags& flags() const { return now_.flags; }
    [[nodiscard]] const Scores& scores() const { return now_.scores; }
    // The threats the latest move choice saw; none before the first choice.
    [[nodiscard]] const std::optional<ThreatNotes>& lastChoice() const { return now_.lastChoice; }
    // No cell was free when the occupied cells were last settled.
    [[nodiscard]] bool boardFull() const { return now_.boardFull; }

    // The whole match as a value, and back.
    [[nodiscard]] MatchState state() const;
    void restore(MatchState state);

    [[nodiscard]] AiLevel aiLevel() const { return aiLevel_; }
    // Any value outside 0..2 is brought into that range.
    void setAiLevel(int level);
    void setRandom(std::unique_ptr<MoveRandom> random);
    // When set, stands in for the classic weighing in the computer's move: it
    // gets the board as the move finds it and offers the cells it finds best,
    // which become the candidate lists. The game takes the offer's own pick
    // when it names a free one of them, and otherwise draws among the free
    // ones as it draws among its own (the classic choice when none is).
    struct Offer {
        std::vector<Cell> cells;
        std::optional<Cell> taken;
        Offer() = default;
        Offer(std::vector<Cell> offered, std::optional<Cell> pick = std::nullopt)
            : cells(std::move(offered)), taken(pick) {}
    };
    using MoveChooser = std::function<Offer(const Board&)>;
    void setMoveChooser(MoveChooser chooser) { chooser_ = std::move(chooser); }
    // A seed for a turn's choices, drawn from the game's random source as a
    // move's draw is.
    [[nodiscard]] std::uint64_t drawSeed();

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
    // Returns false, changing nothing, when the cell is off the board or not
    // free. With a journal, every change the turn makes is written into it,
    // also when the cycle throws part-way, so that the turn can be taken back.
    bool playerMove(Cell cell, TurnJournal* journal = nullptr);
    // A journalled turn taken back, or played again exactly as it went. Each
    // must be the latest turn in that direction; the count of matches stays.
    void takeBack(const TurnJournal& turn);
    void playAgain(const TurnJournal& turn);

    // Both sides scanned as the first half of a turn scans them: weights,
    // threats and completed rows, with no move made.
    void scanPosition();

    // The cells where the computer would play if it played "x" at the given
    // level, in row order; nothing is drawn and nothing changes.
    [[nodiscard]] std::vector<Cell> hint(AiLevel level) const;

  private:
    friend struct TurnJournal;
    friend struct GameSteps;

    enum Side : std::size_t { kDefence = 0, kAttack = 1 };

    // One side's weights as its latest scan left them. Zeroing the occupied
    // cells is kept as a mark over the whole grid rather than written in, so
    // that the next scan need not write the occupied cells back; the grid as
    // shown is built when read.
    struct Weights {
        WeightGrid raw;
        mutable WeightGrid shown;
        mutable bool shownFresh = false;
    };
    // What the side's scan keeps of the board it last saw.
    struct SideState {
        explicit SideState(const scan::SideRules& rules) : scan(rules) {}
        bool zeroed = false;  // the weights read 0 on the snapshot's cells
        bool kept = false;    // `scan` and the raw weights hold the scan of the board at `seen`
        std::size_t seen = 0; // the changes that scan has taken in
        scan::SideScan scan;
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

    // Everything besides the grids and the lists that a turn changes: what a
    // journalled turn keeps whole, before and after, and puts back whole.
    struct Restorable {
        MatchFlags flags;
        std::optional<ThreatNotes> lastChoice;
        Scores scores;
        bool boardFull = false;
        // Shared with the journals, so that a turn keeps each choice once.
        std::shared_ptr<Candidates> candidates = std::make_shared<Candidates>();
        std::array<SideState, 2> sides{SideState(scan::kPlayerScan),
                                       SideState(scan::kComputerScan)};
        std::vector<Change> changes;
        std::size_t changesDropped = 0; // changes trimmed off the log since the game began
        std::size_t occupiedSeen = 0;   // changes the occupied grid has taken in
        bool occupiedWhole = false;     // the next preparation pass goes over every cell
        bool snapshotWhole = false;     // the next zeroing copies every cell
        bool indexKept = false;         // the candidate index stands for the weights
        std::vector<std::uint32_t> occupiedChanged;   // since the latest zeroing
        std::vector<std::uint32_t> listedNotOccupied; // listed cells the board holds no mark in
        std::vector<std::uint32_t> preparePending;    // cells the next preparation pass must redo
        std::size_t playerListed = 0;                 // list lines already marked occupied
        std::size_t computerListed = 0;
        std::size_t playerWritten = 0; // list lines already written in capitals
        std::size_t computerWritten = 0;
    };

    [[nodiscard]] const WeightGrid& shownWeights(Side side) const;
    void weightsShownChanged();

    // --- the journal ---
    void journal(Layer layer, std::size_t index, int before, int after);
    void replay(const TurnJournal& turn, bool forwards);
    void putBack(const Restorable& kept);
    void recount();
    void setLayer(Layer layer, std::size_t index, int value, const std::string* text);
    // The raw cells of a grid, for what is done to every grid alike.
    template <typename Visit> void withLayerCells(Layer layer, Visit&& visit);
    void changeWhole(Layer layer, const std::function<void()>& change);
    void rebuildWhole(Layer layer);

    // --- the steps of the turn cycle ---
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

    // --- cells that change ---
    void setCell(Cell cell, CellText kind);
    void setOccupied(std::size_t index, bool marked);
    void setSnapshot(std::size_t index, bool marked);
    void addWeights(Side side, std::vector<scan::WeightDelta>& deltas);
    void setRaw(Side side, std::size_t index, int value);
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
    void scanSide(Side side);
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
    // The chooser's cells as the candidates and its pick, if any; false when none is free.
    bool takeChosenCells(std::optional<Cell>& taken);

    // The grids and lists of the match.
    Board board_;
    std::array<Weights, 2> weights_;
    MarkGrid occupied_;
    std::vector<Cell> playerCrossedOut_;
    std::vector<Cell> computerCrossedOut_;
    std::vector<std::uint8_t> occupiedSnapshot_; // occupied cells when the weights were zeroed
    // The rest of the match, whole.
    Restorable now_;

    // Kept in step with the grids, and built again from them at will.
    CandidateIndex index_;
    std::size_t freeCells_ = 0; // board cells with the empty text
    std::vector<int> freeByRow_;
    std::size_t unoccupied_ = 0;            // cells the occupied grid marks free
    std::size_t snapshotFree_ = 0;          // free board cells inside the snapshot
    std::vector<scan::WeightDelta> deltas_; // room reused from scan to scan

    TurnJournal* recording_ = nullptr; // the turn being played, if journalled

    AiLevel aiLevel_ = AiLevel::Competent;
    std::unique_ptr<MoveRandom> random_;
    MoveChooser chooser_;
};

} // namespace kvarnis
