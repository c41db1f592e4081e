#pragma once

#include "game/MatchState.h"
#include "game/MoveRandom.h"
#include "scan/Board.h"
#include "scan/Grids.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvarnis {

namespace scan {
struct ScanReport;
}

// A match against the computer and the operations of the game core. The
// windows, the tests and the command-line tool all drive this one object; it
// keeps no state of any window.
class Game {
  public:
    // The state at program start: empty grids of the given size, first move ahead.
    explicit Game(BoardSize size = {15, 15});

    // --- What the match holds ---
    [[nodiscard]] BoardSize size() const { return state_.board.size(); }
    [[nodiscard]] const Board& board() const { return state_.board; }
    [[nodiscard]] const WeightGrid& defenceWeights() const { return state_.defenceWeights; }
    [[nodiscard]] const WeightGrid& attackWeights() const { return state_.attackWeights; }
    [[nodiscard]] const MarkGrid& occupied() const { return state_.occupied; }
    // Each side's crossed-out cells in the order they were crossed out; a cell
    // shared by two rows stands there twice.
    [[nodiscard]] const std::vector<Cell>& playerCrossedOut() const {
        return state_.playerCrossedOut;
    }
    [[nodiscard]] const std::vector<Cell>& computerCrossedOut() const {
        return state_.computerCrossedOut;
    }
    // The latest move choice's cells of the highest weight, and among them the
    // free ones the computer drew from; both in row order.
    [[nodiscard]] const std::vector<Cell>& firstPassCandidates() const {
        return state_.firstPassCandidates;
    }
    [[nodiscard]] const std::vector<Cell>& finalCandidates() const {
        return state_.finalCandidates;
    }
    [[nodiscard]] const MatchFlags& flags() const { return state_.flags; }
    [[nodiscard]] const Scores& scores() const { return state_.scores; }
    // The threats the latest move choice saw; none before the first choice.
    [[nodiscard]] const std::optional<ThreatNotes>& lastChoice() const { return state_.lastChoice; }
    // No cell was free when the occupied cells were last settled.
    [[nodiscard]] bool boardFull() const { return state_.boardFull; }

    // The whole match as a value, and back.
    [[nodiscard]] MatchState state() const { return state_; }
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
    void prepareScan(WeightGrid& weights);
    void applyReport(const scan::ScanReport& report, bool player);
    void progress(int position);
    [[nodiscard]] ChoiceMode chooseMode() const;
    void lowerFlags();

    MatchState state_;
    AiLevel aiLevel_ = AiLevel::Competent;
    std::unique_ptr<MoveRandom> random_;
};

} // namespace kvarnis
