// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Match.h"
#include "storage/MatchFile.h"
#include "storage/Record.h"
#include "ui/common/BackgroundSearch.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The match as the windows see it: a Qt adaptor around `kvarnis::Match`,
// which owns the game and its history. It forwards the windows' commands
// and tells what changed through its signals.
class GameSession : public QObject {
    Q_OBJECT

  public:
    explicit GameSession(QObject* parent = nullptr);

    [[nodiscard]] const kvarnis::Match& match() const { return match_; }
    [[nodiscard]] const kvarnis::Game& game() const { return match_.game(); }
    [[nodiscard]] kvarnis::BoardSize size() const { return game().size(); }
    [[nodiscard]] bool panelVisible() const { return match_.view().panel; }
    // The cells the computer took in the latest turn, in the order taken.
    [[nodiscard]] const std::vector<kvarnis::Cell>& computerCells() const {
        return match_.view().computerCells;
    }
    // A match worth keeping: a mark on the board and a cell still free.
    [[nodiscard]] bool matchInProgress() const { return match_.inProgress(); }
    // The scores of a finished match; none while a cell is free.
    [[nodiscard]] std::optional<kvarnis::Scores> result() const { return match_.result(); }

    // The player's mark at a cell and the turn cycle after it; nothing when
    // the cell is not free or the computer is still thinking. Returns whether
    // a turn was played. At a searching level the computer first thinks over its
    // answer off the window's thread: the turn is played when it has (see
    // thinking()), and false is returned now.
    bool playCell(kvarnis::Cell cell);
    // Whether the computer is thinking over its answer, or over the hint. The
    // board takes no move meanwhile; every other command that changes the
    // match (a new match, a load, undo, redo, a resize) stops the search and
    // throws its result away.
    [[nodiscard]] bool thinking() const { return search_.running(); }
    // The player's cell while the computer thinks over its answer to it.
    [[nodiscard]] const std::optional<kvarnis::Cell>& pendingCell() const { return pending_; }
    // A new match on the board as it is; the panel stays as it is.
    void newMatch();
    // A new match with the panel hidden (the panel's own "new game" button).
    void startOver();
    // The side a size text asks for: 0 or less when the board is to stay as
    // it is; throws when the text is not a whole number or the side is too large.
    [[nodiscard]] static int sideFromText(const QString& sizeText);
    // Gives the board the side of the text (see sideFromText); an empty text or
    // a side of 0 or less changes nothing.
    void resizeBoard(const QString& sizeText);
    // A new match on a board of the text's side: a refused text throws before
    // anything changes.
    void newMatchOfSize(const QString& sizeText);
    // Gives the board `side` columns and rows, keeping the cells inside both sizes.
    void resizeBoard(int side);
    // The computer's level for "o".
    void setLevel(kvarnis::Level level);
    // The crossed-out lists emptied, as loading from the menu does first; the
    // history of turns goes with them.
    void clearCrossedOut();
    // The board from a game file, checked whole before anything changes.
    void loadGame(const std::filesystem::path& file);
    void saveGame(const std::filesystem::path& file) const;

    // Whole turns taken back and played again, with what the window showed
    // of them (the panel, the computer's cells, the progress bar).
    [[nodiscard]] bool canUndo() const { return !demo() && match_.canUndo(); }
    [[nodiscard]] bool canRedo() const { return !demo() && match_.canRedo(); }
    void undo();
    void redo();
    // Where the searching engine would play in the player's place, worked
    // out off the window's thread; shown until the position changes.
    void showHint();
    [[nodiscard]] const std::vector<kvarnis::Cell>& hintCells() const { return match_.hintCells(); }

    // A whole state put in place (a fixture) as a match of its own, with what
    // the window showed with it.
    void restore(kvarnis::MatchState state, kvarnis::MatchView view = {});

    // --- The match as match.dat keeps it ---
    // Which match this is, for the record: a new one with every new match,
    // load or restored state; a resumed match keeps its own.
    [[nodiscard]] kvarnis::storage::MatchId matchId() const { return id_; }
    // Whether the match counts in the record (a loaded one does not).
    [[nodiscard]] bool matchCounts() const { return match_.counts(); }
    // The match as it is to be kept, with its newest turns (at most
    // storage::kMaxKeptTurns). The match stays exactly as it was.
    [[nodiscard]] kvarnis::storage::KeptMatch keptMatch() const;
    // The same as a keeping in the background takes it on the window's
    // thread: the history's start shared with the match, not copied; whole()
    // makes the copy, on the thread that writes.
    struct KeptMatchToWrite {
        kvarnis::storage::KeptMatch match; // its history aside
        kvarnis::SharedHistory history;
        [[nodiscard]] kvarnis::storage::KeptMatch whole() &&;
    };
    [[nodiscard]] KeptMatchToWrite keptMatchToWrite() const;
    // A kept match in place, its history played again so that undo and redo
    // work as before; `counted` says whether its result is in the record.
    // False when the match had a history that does not lead to its state:
    // the state came back alone.
    bool resume(kvarnis::storage::KeptMatch kept, bool counted);
    void setPanelVisible(bool visible);
    void setRandom(std::unique_ptr<kvarnis::MoveRandom> random);

    // --- The demo: the computer plays both sides ---
    // "x" at `x`, "o" at `o`, a move every `pace` (a new match a little
    // after each end). The match in progress is set aside and comes back,
    // exactly as it was, when the demo ends; it is the one kept meanwhile.
    // Nothing of a demo is counted in the record or kept.
    void startDemo(kvarnis::Level x, kvarnis::Level o, std::chrono::milliseconds pace);
    // Ends the demo and puts the match set aside back; nothing when none runs.
    // A click on the board, a new match, a load and a size change end it first.
    void endDemo();
    [[nodiscard]] bool demo() const { return aside_.has_value(); }
    void setDemoPace(std::chrono::milliseconds pace) { demoPace_ = pace; }

  signals:
    // The board, its size, the scores, the notes or the history changed.
    void matchChanged();
    // A position of the progress bar during the computer's move.
    void progressed(int position);
    void panelChanged(bool visible);
    // A resize took place: the text the size label shows ("20" for 20x20).
    void sizeApplied(const QString& sizeText);
    // A turn was played (after matchChanged).
    void turnPlayed();
    // A side crossed a row out, during the turn.
    void rowCompleted(kvarnis::SoundKind kind);
    // The hint's cells, or none once the position has changed.
    void hintChanged(const std::vector<kvarnis::Cell>& cells);
    // A match that counts in the player's record came to its end: once per
    // match, whatever undo and redo happen after; matchId() tells which.
    void matchFinished(const kvarnis::Scores& scores);
    // The computer began or ended thinking (see thinking()).
    void thinkingChanged(bool thinking);
    // A demo began or ended.
    void demoChanged(bool running);

  private:
    // What a command changed, told in one go: the match, the panel and the
    // hint as they now stand.
    void changed(bool panelBefore, bool hintBefore);

    // Runs `act` (true when it changed the match) and tells what it
    // changed, also when it throws part-way.
    bool told(const std::function<bool()>& act);
    // What a command that changes the match does meanwhile with a demo.
    enum class DuringDemo : std::uint8_t { Refused, EndsIt };
    // A command that changes the match: the demo is dealt with, any thinking
    // stops and its result is thrown away, then `act` runs as told() runs it.
    bool command(DuringDemo during, const std::function<bool()>& act);
    // A turn of the match, with what it changed told.
    bool playNow(const std::function<bool()>& turn);
    // A command that changes the match ends any thinking first.
    void stopThinking();

    kvarnis::Match match_;
    kvarnis::storage::MatchId id_ = kvarnis::storage::MatchId::fresh();
    // The demo's next move, or its next match once one is over.
    void demoStep();
    void beginDemoMatch();

    bool replaying_ = false;
    // The match the demo set aside, with who played it and whether it was counted.
    struct Aside {
        KeptMatchToWrite kept;
        bool counted = false;
        kvarnis::Players players;
    };
    std::optional<Aside> aside_;
    QTimer demoTimer_;
    std::chrono::milliseconds demoPace_{500};
    std::optional<kvarnis::Cell> pending_;
    // Last, so that it stops before the rest goes.
    BackgroundSearch search_;
};
