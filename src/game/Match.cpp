// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Match.h"

#include "MatchTurn.h"
#include "game/Player.h"
#include "game/Search.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kvarnis {

// The state after the first `at` turns; a game of its own stands there once
// the start has had to move, to be moved along the turns' records again.
struct Match::KeptStart {
    std::size_t at = 0;
    std::shared_ptr<const MatchState> state;
    std::unique_ptr<Game> game;
};

Match::Match(BoardSize size) : game_(size) {
    bindObservers();
}

// Defined here, where KeptStart is complete, as the unique_ptr to it needs the whole type to
// delete it.
Match::~Match() = default;

// Keeps view_ in step with the game and passes each event on, updating the view first so that a
// listener reading it sees the new value. The lambdas hold this, so the match must stay at its
// address while they are set.
void Match::bindObservers() {
    game_.onProgress = [this](int position) {
        view_.progress = position;
        if (onProgress) {
            onProgress(position);
        }
    };
    game_.onSound = [this](SoundKind kind) {
        if (onSound) {
            onSound(kind);
        }
    };
    game_.onMove = [this](ChoiceMode mode, std::optional<Cell> taken) {
        if (taken) {
            view_.computerCells.push_back(*taken);
        }
        if (onMove) {
            onMove(mode, taken);
        }
    };
}

bool Match::inProgress() const {
    if (game_.boardFull()) {
        return false;
    }
    const Board& board = game_.board();
    for (std::size_t i = 0; i < board.size().cellCount(); ++i) {
        if (board.kindAt(i) != CellText::Empty) {
            return true;
        }
    }
    return false;
}

std::optional<Scores> Match::result() const {
    if (!game_.boardFull()) {
        return std::nullopt;
    }
    return game_.scores();
}

void Match::setPlayers(Players players) {
    players_ = players;
    game_.setAiLevel(static_cast<int>(players.o.weighing()));
}

void Match::setLevel(Level level) {
    Players players = players_;
    players.o = level;
    setPlayers(players);
}

TurnRequest Match::requestTurn(std::optional<Cell> cell) {
    // Only a turn with choices to make draws: the classic answer draws its own.
    const bool chooses = !cell || players_.o.searches();
    return {game_.board(), cell, players_, chooses ? game_.drawSeed() : 0};
}

// For a searching opponent the cell is checked before requestTurn(), so a bad one neither draws a
// seed nor starts a search. A classic opponent needs no plan and goes straight to playMove().
bool Match::play(Cell cell) {
    if (!players_.o.searches()) {
        return playMove(cell);
    }
    if (!game_.size().contains(cell) || !game_.board().isFree(cell)) {
        return false;
    }
    const std::optional<TurnPlan> plan = requestTurn(cell).work();
    return plan && playPlanned(*plan);
}

bool Match::playTurn() {
    if (!players_.x) {
        return false;
    }
    const std::optional<TurnPlan> plan = requestTurn().work();
    return plan && playPlanned(*plan);
}

// Feeds the planned answers to the game in order through a move chooser. If a planned cell is no
// longer free, the rest of the plan is given up: with two cells planned and the second taken, next
// jumps to 2, and this and later choices come from the player itself.
bool Match::playPlanned(const TurnPlan& plan) {
    if (!players_.o.searches()) {
        return playMove(plan.cell);
    }
    // The planned cells while the turn goes as planned; past them (the model
    // and the game disagreeing), the player thinks in place.
    std::size_t next = 0;
    const Player computer(players_.o);
    game_.setMoveChooser([&](const Board& board) -> Game::Offer {
        if (next < plan.computer.size() && board.isFree(plan.computer[next])) {
            ++next;
            return {plan.offers[next - 1], plan.computer[next - 1]};
        }
        next = plan.computer.size();
        std::vector<Cell> cells = computer.offer(board, Side::Computer);
        const std::optional<Cell> taken = computer.take(board, Side::Computer, plan.seed);
        return {std::move(cells), taken};
    });
    // The chooser refers to locals of this call, so it has to be removed on both ways out.
    const auto unset = [&] { game_.setMoveChooser(nullptr); };
    try {
        const bool played = playMove(plan.cell);
        unset();
        return played;
    } catch (...) {
        unset();
        throw;
    }
}

// The single way a turn enters the history. Undone turns are dropped first, as they do not follow
// from the new move. The journal the game gets here is what undo() and redo() run on later.
bool Match::playMove(Cell cell) {
    if (!game_.size().contains(cell) || !game_.board().isFree(cell)) {
        return false;
    }
    hint_.clear();
    turns_.resize(cursor_);
    auto turn = std::make_unique<Turn>();
    turn->moves.player = cell;
    // Saved while it still holds the computer's cells of the turn before, hence ahead of the
    // clearing below; undo() shows this view again.
    turn->moves.before = view_;
    view_.computerCells.clear();
    // Whatever the cycle throws, the turn as far as it went is in the history.
    const auto keep = [&] {
        view_.panel = view_.panel || game_.boardFull();
        turn->moves.computer = view_.computerCells;
        turn->moves.after = view_;
        turns_.push_back(std::move(turn));
        cursor_ = turns_.size();
    };
    // With 5 turns, 2 of them undone and the start kept at 4, cursor_ is 3: the start is copied
    // afresh from the game at 3, which must happen before the move changes it.
    if (start_ && start_->at > cursor_) {
        // The turns after here go, and with them the way back to here.
        start_ = std::make_unique<KeptStart>(
            KeptStart{cursor_, std::make_shared<const MatchState>(game_.state()), nullptr});
    }
    try {
        game_.playerMove(cell, &turn->journal);
    } catch (...) {
        keep();
        throw;
    }
    keep();
    return true;
}

// Call it after the game has changed, as the new start is copied from the game. The earlier turns
// go because their journals fit only the cells and lists they were made on.
void Match::beginAnew() {
    turns_.clear();
    cursor_ = 0;
    hint_.clear();
    view_.computerCells.clear();
    start_.reset();
    if (keepsStart_) {
        start_ = std::make_unique<KeptStart>(
            KeptStart{0, std::make_shared<const MatchState>(game_.state()), nullptr});
    }
}

// With turns already in the history nothing is copied now; stateAt() finds the start by taking
// them back when it is first asked.
void Match::keepHistoryStart() {
    keepsStart_ = true;
    if (!start_ && turns_.empty()) {
        start_ = std::make_unique<KeptStart>(
            KeptStart{0, std::make_shared<const MatchState>(game_.state()), nullptr});
    }
}

void Match::newMatch() {
    game_.newMatch();
    beginAnew();
    counts_ = true;
    counted_ = false;
}

void Match::startOver() {
    newMatch();
    view_.panel = false;
}

void Match::resize(BoardSize size) {
    game_.resize(size);
    beginAnew();
}

void Match::clearCrossedOut() {
    // The turns kept refer to the lists as they were.
    game_.clearCrossedOut();
    beginAnew();
}

// The result of a loaded board is not counted: takeResultToCount() stays false until newMatch() or
// setCounting() turns counting on.
void Match::load(Board board) {
    game_.loadBoard(std::move(board));
    beginAnew();
    counts_ = false;
    counted_ = false;
}

// The view is set last because beginAnew() clears its computer cells. The counting flags stay as
// they were, for setCounting() to set.
void Match::restore(MatchState state, MatchView view) {
    game_.restore(std::move(state));
    beginAnew();
    view_ = std::move(view);
}

void Match::setRandom(std::unique_ptr<MoveRandom> random) {
    game_.setRandom(std::move(random));
}

// Steps the cursor back without erasing the turn, so redo() can play it again until playMove() or
// beginAnew() drops it.
bool Match::undo() {
    if (!canUndo()) {
        return false;
    }
    hint_.clear();
    --cursor_;
    const Turn& turn = *turns_[cursor_];
    game_.takeBack(turn.journal);
    view_ = turn.moves.before;
    return true;
}

bool Match::redo() {
    if (!canRedo()) {
        return false;
    }
    hint_.clear();
    const Turn& turn = *turns_[cursor_];
    game_.playAgain(turn.journal);
    view_ = turn.moves.after;
    ++cursor_;
    return true;
}

std::vector<TurnMoves> Match::history() const {
    std::vector<TurnMoves> moves;
    moves.reserve(turns_.size());
    for (const auto& turn : turns_) {
        moves.push_back(turn->moves);
    }
    return moves;
}

std::optional<Match::LatestTurn> Match::latestTurn() const {
    if (cursor_ == 0) {
        return std::nullopt;
    }
    const Turn& turn = *turns_[cursor_ - 1];
    return LatestTurn{turn.moves, turn.journal.playerTail, turn.journal.computerTail};
}

// Walks the kept start to the wanted place and leaves it there, so the next call pays just for the
// distance. Though const, it changes start_. The place must not exceed the number of turns. From 2
// to 4 it plays turns 2 and 3 again; from 4 to 3 it takes turn 3 back.
std::shared_ptr<const MatchState> Match::stateAt(std::size_t at) const {
    if (!start_) {
        // Nothing kept yet: the start of the history is found on a copy of
        // the match, taking its turns back, and kept from then on.
        auto game = std::make_unique<Game>(game_.size());
        game->restore(game_.state());
        for (std::size_t i = cursor_; i > 0; --i) {
            game->takeBack(turns_[i - 1]->journal);
        }
        start_ = std::make_unique<KeptStart>(
            KeptStart{0, std::make_shared<const MatchState>(game->state()), nullptr});
    }
    KeptStart& start = *start_;
    if (start.at != at) {
        if (!start.game) {
            start.game = std::make_unique<Game>(game_.size());
            start.game->restore(*start.state);
        }
        while (start.at < at) {
            start.game->playAgain(turns_[start.at++]->journal);
        }
        while (start.at > at) {
            start.game->takeBack(turns_[--start.at]->journal);
        }
        start.state = std::make_shared<const MatchState>(start.game->state());
    }
    return start.state;
}

SharedHistory Match::sharedHistoryToKeep(std::size_t maxTurns) const {
    const std::size_t played = cursor_;
    // Cuts the oldest turns, but not past the present position: of 10 turns with room for 6, 4 go
    // if 8 are played, but 3 if 3 are played, which leaves 7.
    const std::size_t cut =
        std::min(turns_.size() > maxTurns ? turns_.size() - maxTurns : 0, played);
    SharedHistory kept;
    if (cut == played && !(start_ && start_->at == cut)) {
        kept.start = std::make_shared<const MatchState>(game_.state());
    } else {
        kept.start = stateAt(cut);
    }
    // What the window showed there: before the turn that follows, or now.
    kept.startView = cut == played ? view_ : turns_[cut]->moves.before;
    kept.played = played - cut;
    kept.turns.reserve(turns_.size() - cut);
    for (std::size_t i = cut; i < turns_.size(); ++i) {
        kept.turns.push_back(turns_[i]->moves);
    }
    return kept;
}

MatchHistory Match::historyToKeep(std::size_t maxTurns) const {
    return sharedHistoryToKeep(maxTurns).whole();
}

namespace {

// The state as a replay must give it back: everything but the candidate
// lists, which a replay takes from the cells it is given.
MatchState withoutCandidates(MatchState state) {
    state.firstPassCandidates.clear();
    state.finalCandidates.clear();
    return state;
}

} // namespace

// Plays the history again from its start, which gives each turn a journal to undo with, and
// accepts it only if the end equals the current state. Otherwise that state is restored with no
// turns behind it and the result is false.
bool Match::resume(const MatchHistory& history, MatchState current, MatchView view) {
    bool replayed = history.played <= history.turns.size();
    if (replayed) {
        restore(history.start, history.startView);
        // The turns again, each computer move taking the cell it took.
        const std::vector<Cell>* cells = nullptr;
        std::size_t next = 0;
        game_.setMoveChooser([&](const Board&) -> Game::Offer {
            if (cells != nullptr && next < cells->size()) {
                // Braces evaluate left to right, so both places read the same cell before next
                // moves on.
                return {{(*cells)[next]}, (*cells)[next++]};
            }
            return {};
        });
        try {
            for (const TurnMoves& turn : history.turns) {
                cells = &turn.computer;
                next = 0;
                // playMove() saves view_ as the turn's former view, so the recorded one must be in
                // place first.
                view_ = turn.before;
                // The computer must have taken the very cells it was given.
                if (!playMove(turn.player) || view_.computerCells != turn.computer) {
                    replayed = false;
                    break;
                }
                view_ = turn.after;
            }
        } catch (const std::exception&) {
            replayed = false;
        }
        game_.setMoveChooser(nullptr);
        // The undone turns were played too, so that redo() has their journals; now they are taken
        // back.
        while (replayed && cursor_ > history.played) {
            undo();
        }
        replayed = replayed && withoutCandidates(game_.state()) == withoutCandidates(current);
    }
    if (!replayed) {
        restore(std::move(current), std::move(view));
        return false;
    }
    view_ = std::move(view);
    return true;
}

// Searches with the master's limits whatever level is set, and changes nothing in the match;
// showHint() keeps the cells.
std::vector<Cell> Match::hintFor(const Board& board, const std::atomic<bool>* stop) {
    return choose(board, Side::Player, Level::master().limits(), stop).best;
}

const std::vector<Cell>& Match::showHint() {
    return showHint(hintFor(game_.board()));
}

// The reference is to hint_, which the next move, undo or redo empties.
const std::vector<Cell>& Match::showHint(std::vector<Cell> cells) {
    hint_ = std::move(cells);
    return hint_;
}

void Match::setCounting(bool counts, bool counted) {
    counts_ = counts;
    counted_ = counted;
}

// True once for a match: counted_ survives undo(), so filling the board again does not count a
// second time.
bool Match::takeResultToCount() {
    if (!game_.boardFull() || !counts_ || counted_) {
        return false;
    }
    counted_ = true;
    return true;
}

} // namespace kvarnis
