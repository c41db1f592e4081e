// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"
#include "game/Turn.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace kvarnis {

// What the window shows of a match besides the board, the scores and the
// notes, which the game holds.
struct MatchView {
    bool panel = false;              // the end-of-match panel
    std::vector<Cell> computerCells; // the cells the computer took in the latest turn, in order
    int progress = 0;                // where the progress bar stands

    friend bool operator==(const MatchView&, const MatchView&) = default;
};

// One turn as the player saw it: the player's cell, the cells the computer
// took after it, and what the window showed before and after.
struct TurnMoves {
    Cell player;
    std::vector<Cell> computer;
    MatchView before;
    MatchView after;

    friend bool operator==(const TurnMoves&, const TurnMoves&) = default;
};

// A history as it can be kept and put back: the state it starts from and
// what the window showed then, its turns (the undone ones at the end) and
// how many of them are played.
struct MatchHistory {
    MatchState start;
    MatchView startView;
    std::vector<TurnMoves> turns;
    std::size_t played = 0;

    friend bool operator==(const MatchHistory&, const MatchHistory&) = default;
};

// The same with its start shared with the match that keeps it, not copied:
// what a keeping takes on the window's thread; whole() makes the copy
// elsewhere.
struct SharedHistory {
    std::shared_ptr<const MatchState> start;
    MatchView startView;
    std::vector<TurnMoves> turns;
    std::size_t played = 0;

    [[nodiscard]] MatchHistory whole() const { return {*start, startView, turns, played}; }
};

// A match as the player sees it: the game, one history of whole turns with
// what each showed, undo and redo, the hint, and whether the finished match
// has been counted in the player's record. The windows and the command-line
// tool act on a match only through this.
class Match {
  public:
    explicit Match(BoardSize size = {15, 15});
    // The game's observers point back here: a match stays where it was made.
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;
    ~Match();

    [[nodiscard]] const Game& game() const { return game_; }
    [[nodiscard]] const MatchView& view() const { return view_; }
    // A match worth keeping: a mark on the board and a cell still free.
    [[nodiscard]] bool inProgress() const;
    // The scores of a finished match; none while a cell is free.
    [[nodiscard]] std::optional<Scores> result() const;

    // --- Observers of the game's turn cycle; each may be empty ---
    std::function<void(int)> onProgress;
    std::function<void(SoundKind)> onSound;
    std::function<void(ChoiceMode, std::optional<Cell>)> onMove;

    // --- Who plays ---
    [[nodiscard]] const Players& players() const { return players_; }
    void setPlayers(Players players);
    // The computer's level for "o".
    void setLevel(Level level);

    // --- Commands ---
    // The player's mark at a cell and the turn cycle after it, "o" answering
    // by its player (a searching one thinks in place); false, with nothing
    // changed, when the cell is off the board or not free. A turn that throws
    // part-way is kept in the history as far as it went.
    bool play(Cell cell);
    // A turn to work out elsewhere (see TurnRequest): for the player's cell,
    // or with none for x's own player. It draws the turn's seed from the
    // match's random source when the turn needs one.
    [[nodiscard]] TurnRequest requestTurn(std::optional<Cell> cell = std::nullopt);
    // A turn as worked out, played on the match as it still stands: "o" takes
    // the planned cells while they are free, and thinks in place past them.
    bool playPlanned(const TurnPlan& plan);
    // A whole turn of x's player and o's answer, worked out in place; false
    // when x has no player or no cell.
    bool playTurn();
    // A new match on the board as it is; the panel stays as it is.
    void newMatch();
    // A new match with the panel hidden (the panel's own "new game" button).
    void startOver();
    // The board given `size`, keeping the cells inside both sizes.
    void resize(BoardSize size);
    // The crossed-out lists emptied, as loading from the menu does first.
    void clearCrossedOut();
    // A loaded board in place. A loaded game is played but not counted.
    void load(Board board);
    // A whole state put in place (a fixture, a kept match), with what the
    // window showed with it; the history starts from here.
    void restore(MatchState state, MatchView view = {});
    // The panel shown or hidden outside a turn (a fixture, a kept match).
    void showPanel(bool shown) { view_.panel = shown; }
    void setRandom(std::unique_ptr<MoveRandom> random);

    // --- Undo and redo of whole turns ---
    // The history goes back to the start of the match, of the loaded game or
    // of the restored state; a new move drops what could be redone.
    [[nodiscard]] bool canUndo() const { return cursor_ > 0; }
    [[nodiscard]] bool canRedo() const { return cursor_ < turns_.size(); }
    // False, changing nothing, when there is nothing to undo or redo.
    bool undo();
    bool redo();
    // The turns of the history, the undone ones at the end, and how many of
    // them are played.
    [[nodiscard]] std::vector<TurnMoves> history() const;
    // The latest turn played, with the cells it crossed out (each side's in
    // the order they were listed); none at the start of the history.
    struct LatestTurn {
        TurnMoves moves;
        std::vector<Cell> playerCrossed;
        std::vector<Cell> computerCrossed;
    };
    [[nodiscard]] std::optional<LatestTurn> latestTurn() const;
    [[nodiscard]] std::size_t historyPlayed() const { return cursor_; }
    // The history to keep, at most `maxTurns` of its turns: the oldest are
    // cut off, never the one the match stands at. The match is not touched:
    // the state the history starts from is kept beside it (see
    // keepHistoryStart), and moved along the turns' records when the cut moves.
    [[nodiscard]] MatchHistory historyToKeep(std::size_t maxTurns) const;
    [[nodiscard]] SharedHistory sharedHistoryToKeep(std::size_t maxTurns) const;
    // From now on the state each history starts from is kept as it begins (a
    // copy at a new match, a load, a new size), so that historyToKeep never
    // walks the history for it; for a match that is kept again and again.
    void keepHistoryStart();
    // A kept match put back with its history: its turns are played again from
    // the history's start, the computer taking the cells it took, and taken
    // back to where the match stood. When they do not lead to `current`, the
    // history is left out and `current` is put back alone. Returns whether
    // the history came back.
    bool resume(const MatchHistory& history, MatchState current, MatchView view);

    // --- The hint ---
    // Where the searching engine would play in the player's place, at every
    // level; kept until the position changes.
    const std::vector<Cell>& showHint();
    // The same cells worked out elsewhere (on a window's worker thread) for
    // the board as it now stands; empty when `stop` was raised.
    [[nodiscard]] static std::vector<Cell> hintFor(const Board& board,
                                                   const std::atomic<bool>* stop = nullptr);
    // Shows cells found by hintFor for the position as it still stands.
    const std::vector<Cell>& showHint(std::vector<Cell> cells);
    [[nodiscard]] const std::vector<Cell>& hintCells() const { return hint_; }

    // --- The player's record ---
    // Whether this match counts in the record: one begun with a new match or
    // at start does, a loaded one does not.
    [[nodiscard]] bool counts() const { return counts_; }
    // Whether its result has gone into the record already.
    [[nodiscard]] bool counted() const { return counted_; }
    void setCounting(bool counts, bool counted);
    // True once when a counting match has come to its end: the caller puts
    // the result into the record. Undo and a second end never count again.
    bool takeResultToCount();

  private:
    // A replay reads the turns' journals, never changing them.
    friend class MatchReplay;
    struct Turn;
    struct KeptStart;
    // Forgets the history and the hint (a new match, a load, a resize).
    void beginAnew();
    // The state after the first `at` turns of the history, `at` before the cursor.
    [[nodiscard]] std::shared_ptr<const MatchState> stateAt(std::size_t at) const;
    void bindObservers();
    bool playMove(Cell cell);

    Game game_;
    Players players_;
    MatchView view_;
    std::vector<std::unique_ptr<Turn>> turns_;
    std::size_t cursor_ = 0; // turns played; those after it can be redone
    std::vector<Cell> hint_;
    bool counts_ = true;
    bool counted_ = false;
    bool keepsStart_ = false;
    mutable std::unique_ptr<KeptStart> start_; // where the kept history starts, when known
};

} // namespace kvarnis
