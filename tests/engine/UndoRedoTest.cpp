// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo over random whole matches: after every step the whole state
// and what the window showed equal the ones recorded before or after the
// turn, and play that goes on after an undo agrees with the plain
// whole-board walks.
#include "BoardFixture.h"
#include "GameEdit.h"
#include "GameSteps.h"
#include "PlainMatch.h"
#include "game/Match.h"

#include <gtest/gtest.h>

#include <random>

namespace kvarnis::testing {
namespace {

enum class Start { Empty, Chain };

struct HistoryCase {
    int side;
    int level;
    Start start;
};

class History : public ::testing::TestWithParam<HistoryCase> {};

std::vector<Cell> freeCells(const Game& game) {
    std::vector<Cell> cells;
    for (int r = 0; r < game.size().rows; ++r) {
        for (int c = 0; c < game.size().cols; ++c) {
            if (game.board().isFree({c, r})) {
                cells.push_back({c, r});
            }
        }
    }
    return cells;
}

// The game's whole state and the window's view, as one value to compare.
struct Seen {
    MatchState state;
    MatchView view;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen seen(const Match& match) {
    return {match.game().state(), match.view()};
}

// A resumed history gives the computer's cells as its candidate lists.
Seen withoutLists(Seen s) {
    s.state.firstPassCandidates.clear();
    s.state.finalCandidates.clear();
    return s;
}

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "scores " << s.state.scores.player << ":" << s.state.scores.computer << ", panel "
        << s.view.panel << ", " << s.view.computerCells.size() << " computer cells";
}

TEST_P(History, UndoAndRedoGiveBackTheRecordedStates) {
    const auto& c = GetParam();
    std::mt19937 rng(
        static_cast<std::uint32_t>(c.side * 13 + c.level * 5 + (c.start == Start::Chain ? 1 : 0)));
    Match match({c.side, c.side});
    const Game& game = match.game();
    match.setLevel(*Level::at(c.level));
    match.setRandom(std::make_unique<SeededRandom>(rng()));
    if (c.start == Start::Chain) {
        Board board({c.side, c.side});
        for (int r = 0; r < c.side; r += 2) {
            for (int col = 0; col < std::min(4, c.side - 1); ++col) {
                board.setKind({col, r}, CellText::LowerO);
            }
        }
        match.load(std::move(board));
    }
    // states[k]: after k turns of the current line of play.
    std::vector<Seen> states{seen(match)};
    std::size_t at = 0;
    std::uniform_int_distribution<int> pick(0, 99);
    bool sawFull = false;
    for (int step = 0; step < 4 * c.side * c.side + 20; ++step) {
        const int action = pick(rng);
        const std::string where = "step " + std::to_string(step);
        if (action < 50) {
            const auto cells = freeCells(game);
            if (cells.empty()) {
                continue;
            }
            const Cell cell = cells[rng() % cells.size()];
            if (pick(rng) < 20) {
                // Play on checked against the plain walks from here.
                const std::uint32_t seed = rng();
                match.setRandom(std::make_unique<SeededRandom>(seed));
                SeededRandom plainRandom(seed);
                PlainMatch plain(game.state(), static_cast<AiLevel>(c.level), plainRandom);
                ASSERT_TRUE(match.play(cell));
                plain.playerMove(cell);
                ASSERT_EQ(game.state(), plain.state) << where << " play after history";
            } else {
                ASSERT_TRUE(match.play(cell));
            }
            states.resize(at + 1);
            states.push_back(seen(match));
            ++at;
            sawFull = sawFull || game.boardFull();
            EXPECT_EQ(match.view().panel, game.boardFull() || states[at - 1].view.panel) << where;
            EXPECT_FALSE(match.canRedo()) << where;
        } else if (action < 80) {
            EXPECT_EQ(match.canUndo(), at > 0) << where;
            const Seen before = seen(match);
            EXPECT_EQ(match.undo(), at > 0) << where;
            if (at > 0) {
                --at;
                ASSERT_EQ(seen(match), states[at]) << where << " undo";
            } else {
                ASSERT_EQ(seen(match), before) << where << " undo with nothing to undo";
            }
        } else {
            EXPECT_EQ(match.canRedo(), at + 1 < states.size()) << where;
            match.redo();
            if (at + 1 < states.size()) {
                ++at;
            }
            ASSERT_EQ(seen(match), states[at]) << where << " redo";
        }
        ASSERT_EQ(match.historyPlayed(), at) << where;
    }
    // Back to the start and forward to the end of the line of play.
    while (match.canUndo()) {
        match.undo();
    }
    ASSERT_EQ(seen(match), states.front());
    while (match.canRedo()) {
        match.redo();
    }
    ASSERT_EQ(seen(match), states.back());
    if (c.side <= 4) {
        EXPECT_TRUE(sawFull) << "small boards should be played full";
    }
}

std::vector<HistoryCase> historyCases() {
    std::vector<HistoryCase> cases;
    for (const int side : {1, 3, 4, 6, 9, 15, 24}) {
        for (int level = 0; level <= 2; ++level) {
            cases.push_back({side, level, Start::Empty});
            if (side >= 6) {
                cases.push_back({side, level, Start::Chain});
            }
        }
    }
    return cases;
}

std::string historyName(const ::testing::TestParamInfo<HistoryCase>& info) {
    return "Side" + std::to_string(info.param.side) + "Level" + std::to_string(info.param.level) +
           (info.param.start == Start::Chain ? "Chain" : "Empty");
}

INSTANTIATE_TEST_SUITE_P(Matches, History, ::testing::ValuesIn(historyCases()), historyName);

// A match with two turns played and one undone: something to undo and to redo.
void playTwoUndoOne(Match& match) {
    match.setRandom(std::make_unique<SeededRandom>(4));
    match.play({4, 4});
    match.play({2, 2});
    match.undo();
    ASSERT_TRUE(match.canUndo() && match.canRedo());
}

TEST(HistoryLife, WholeBoardChangesClearIt) {
    const std::vector<std::pair<const char*, std::function<void(Match&)>>> clearing{
        {"newMatch", [](Match& m) { m.newMatch(); }},
        {"startOver", [](Match& m) { m.startOver(); }},
        {"resize",
         [](Match& m) {
             m.resize({10, 10});
         }},
        {"clearCrossedOut", [](Match& m) { m.clearCrossedOut(); }},
        {"load",
         [](Match& m) {
             m.load(Board({9, 9}));
         }},
        {"restore", [](Match& m) { m.restore(m.game().state()); }},
    };
    for (const auto& [name, action] : clearing) {
        Match match({9, 9});
        playTwoUndoOne(match);
        action(match);
        EXPECT_FALSE(match.canUndo()) << name;
        EXPECT_FALSE(match.canRedo()) << name;
        EXPECT_FALSE(match.undo()) << name;
        EXPECT_TRUE(match.history().empty()) << name;
    }
    // A new move drops what could be redone; a move on a taken cell is no turn.
    Match match({9, 9});
    playTwoUndoOne(match);
    EXPECT_FALSE(match.play({4, 4}));
    EXPECT_TRUE(match.canRedo());
    ASSERT_TRUE(match.play({6, 6}));
    EXPECT_FALSE(match.canRedo());
    EXPECT_EQ(match.history().size(), 2u);
}

TEST(HistoryLife, UndoKeepsTheCountOfMatches) {
    Match match({7, 7});
    match.setRandom(std::make_unique<SeededRandom>(2));
    match.newMatch();
    match.newMatch();
    match.play({3, 3});
    match.undo();
    EXPECT_EQ(match.game().scores().matches, 2);
    EXPECT_TRUE(match.game().board().isFree({3, 3}));
}

TEST(HistoryLife, AForeignTextWrittenOverComesBack) {
    // A crossed-out list set by hand names a cell with a foreign text.
    Match match({7, 7});
    match.setRandom(std::make_unique<SeededRandom>(2));
    edit(match, [](MatchState& s) {
        s.board.setText({5, 5}, "\xc0z");
        s.playerCrossedOut = {{5, 5}};
    });
    ASSERT_TRUE(match.play({1, 1}));
    EXPECT_EQ(match.game().board().kind({5, 5}), CellText::UpperX);
    match.undo();
    EXPECT_EQ(match.game().board().text({5, 5}), "\xc0z");
    match.redo();
    EXPECT_EQ(match.game().board().kind({5, 5}), CellText::UpperX);
}

TEST(HistoryLife, ATurnThatThrowsIsKeptAsFarAsItWent) {
    // A turn stopped half-way: the player's mark stays, and the history
    // holds the turn as far as it went, so that undo takes exactly that back.
    Match match({7, 7});
    match.setRandom(std::make_unique<SeededRandom>(2));
    match.play({0, 0});
    const Seen before = seen(match);
    match.onProgress = [](int p) {
        if (p == 50) {
            throw std::runtime_error("stop");
        }
    };
    EXPECT_THROW(match.play({3, 3}), std::runtime_error);
    EXPECT_EQ(match.game().board().kind({3, 3}), CellText::LowerX);
    EXPECT_TRUE(match.view().computerCells.empty()) << "the computer did not move";
    match.onProgress = nullptr;
    ASSERT_EQ(match.historyPlayed(), 2u);
    ASSERT_TRUE(match.undo());
    EXPECT_EQ(seen(match), before);
    ASSERT_TRUE(match.redo());
    EXPECT_EQ(match.game().board().kind({3, 3}), CellText::LowerX);
}

TEST(HistoryLife, TheViewFollowsUndoAndRedo) {
    // On a 1x1 board the player's move fills the board: the panel shows with
    // the turn and goes with its undo.
    Match match({1, 1});
    match.setRandom(std::make_unique<SeededRandom>(1));
    ASSERT_TRUE(match.play({0, 0}));
    EXPECT_TRUE(match.view().panel);
    EXPECT_EQ(match.view().progress, 100);
    match.undo();
    EXPECT_FALSE(match.view().panel);
    EXPECT_EQ(match.view().progress, 0);
    match.redo();
    EXPECT_TRUE(match.view().panel);
    // The computer's cells of the latest turn come back with it.
    Match bigger({9, 9});
    bigger.setRandom(std::make_unique<SeededRandom>(3));
    bigger.play({4, 4});
    const auto first = bigger.view().computerCells;
    ASSERT_EQ(first.size(), 1u);
    bigger.play({2, 2});
    EXPECT_NE(bigger.view().computerCells, first);
    bigger.undo();
    EXPECT_EQ(bigger.view().computerCells, first);
    EXPECT_EQ(bigger.history().front().computer, first);
}

TEST(HistoryLife, ATurnKeepsNoCandidateListsButTheyComeBack) {
    // Attack on a board without an "o": every cell is a candidate, a list of
    // the whole board that the history must not keep with every turn.
    for (const int level : {0, 1, 2}) {
        Match match({40, 40});
        match.setLevel(*Level::at(level));
        match.setRandom(std::make_unique<SeededRandom>(5));
        std::vector<Cell> first;
        std::vector<Cell> final;
        match.onMove = [&](ChoiceMode, std::optional<Cell>) {
            first = match.game().firstPassCandidates();
            final = match.game().finalCandidates();
        };
        for (const Cell cell : {Cell{20, 20}, Cell{3, 30}, Cell{30, 3}}) {
            ASSERT_TRUE(match.play(cell));
            EXPECT_EQ(GameSteps::builtCandidateRoom(match.game()), 0u) << "level " << level;
            EXPECT_EQ(match.game().firstPassCandidates(), first) << "level " << level;
            EXPECT_EQ(match.game().finalCandidates(), final) << "level " << level;
        }
        match.undo();
        match.redo();
        EXPECT_EQ(match.game().finalCandidates(), final) << "level " << level;
    }
}

// Random turns, undos and redos on a match; returns the seed's line of play.
void playAbout(Match& match, std::mt19937& rng, int steps) {
    for (int step = 0; step < steps; ++step) {
        const int action = static_cast<int>(rng() % 10);
        if (action < 6) {
            const auto cells = freeCells(match.game());
            if (!cells.empty()) {
                match.play(cells[rng() % cells.size()]);
            }
        } else if (action < 9) {
            match.undo();
        } else {
            match.redo();
        }
    }
}

TEST(KeptHistory, ResumedMatchUndoesAndRedoesAsTheOriginal) {
    for (const int level : {0, 1, 2}) {
        std::mt19937 rng(static_cast<std::uint32_t>(40 + level));
        Match original({8, 8});
        original.setLevel(*Level::at(level));
        original.setRandom(std::make_unique<SeededRandom>(rng()));
        original.load([] {
            Board board({8, 8});
            board.setText({7, 7}, "zz");
            board.setKind({0, 0}, CellText::UpperO);
            return board;
        }());
        playAbout(original, rng, 60);
        original.undo(); // something to redo after the restart
        ASSERT_TRUE(original.canUndo() && original.canRedo());
        const Seen before = seen(original);
        const MatchHistory kept = original.historyToKeep(1000);
        EXPECT_EQ(seen(original), before) << "keeping changes nothing";
        EXPECT_EQ(kept.played, original.historyPlayed());
        EXPECT_EQ(kept.turns, original.history());

        Match resumed({3, 3});
        resumed.setLevel(*Level::at(level));
        ASSERT_TRUE(resumed.resume(kept, original.game().state(), original.view()))
            << "level " << level;
        EXPECT_EQ(withoutLists(seen(resumed)), withoutLists(before));
        EXPECT_EQ(resumed.history(), original.history());
        // Every step back and forth shows what the original shows.
        while (original.undo()) {
            ASSERT_TRUE(resumed.undo());
            ASSERT_EQ(withoutLists(seen(resumed)), withoutLists(seen(original)));
        }
        EXPECT_FALSE(resumed.canUndo());
        while (original.redo()) {
            ASSERT_TRUE(resumed.redo());
            ASSERT_EQ(withoutLists(seen(resumed)), withoutLists(seen(original)));
        }
        EXPECT_FALSE(resumed.canRedo());
    }
}

// The history to keep as the match itself gives it when walked: taken back
// to the cut, its state and view noted, played again.
MatchHistory keptByWalking(Match& match, std::size_t maxTurns) {
    const std::vector<TurnMoves> turns = match.history();
    const std::size_t played = match.historyPlayed();
    const std::size_t cut = std::min(turns.size() > maxTurns ? turns.size() - maxTurns : 0, played);
    for (std::size_t i = played; i > cut; --i) {
        match.undo();
    }
    MatchHistory kept{match.game().state(),
                      match.view(),
                      {turns.begin() + static_cast<std::ptrdiff_t>(cut), turns.end()},
                      played - cut};
    for (std::size_t i = cut; i < played; ++i) {
        match.redo();
    }
    return kept;
}

// The history to keep is asked for without walking the match: its start is
// kept beside it and moved along the turns' records as the cut moves, back
// past undone turns, over turns dropped by a new move after an undo. At every
// step it is what walking the match gives, and the match stays as it was.
TEST(KeptHistory, TheKeptStartIsWhereWalkingTheMatchLeads) {
    for (const bool keptFromTheStart : {false, true}) {
        for (const int level : {0, 1, 2}) {
            std::mt19937 rng(static_cast<std::uint32_t>(70 + level));
            Match match({7, 7});
            match.setLevel(*Level::at(level));
            match.setRandom(std::make_unique<SeededRandom>(rng()));
            if (keptFromTheStart) {
                match.keepHistoryStart();
            }
            for (int step = 0; step < 40; ++step) {
                playAbout(match, rng, 1 + static_cast<int>(rng() % 3));
                if (match.game().boardFull() || step == 20) {
                    match.newMatch();
                }
                for (const std::size_t maxTurns :
                     {std::size_t{2}, std::size_t{5}, std::size_t{1000}}) {
                    const Seen before = seen(match);
                    const MatchHistory kept = match.historyToKeep(maxTurns);
                    ASSERT_EQ(seen(match), before) << "asking changed the match";
                    ASSERT_EQ(kept, keptByWalking(match, maxTurns))
                        << "level " << level << ", step " << step << ", at most " << maxTurns
                        << (keptFromTheStart ? ", kept from the start" : "");
                }
            }
        }
    }
}

TEST(KeptHistory, TooLongAHistoryLosesItsOldestTurns) {
    std::mt19937 rng(9);
    Match original({9, 9});
    original.setRandom(std::make_unique<SeededRandom>(3));
    for (const Cell cell : {Cell{4, 4}, Cell{1, 1}, Cell{7, 1}, Cell{1, 7}, Cell{7, 7}}) {
        ASSERT_TRUE(original.play(cell));
    }
    original.undo();
    const MatchHistory kept = original.historyToKeep(3);
    ASSERT_EQ(kept.turns.size(), 3u);
    EXPECT_EQ(kept.played, 2u);
    EXPECT_EQ(kept.turns.front().player, (Cell{7, 1}));
    Match resumed;
    ASSERT_TRUE(resumed.resume(kept, original.game().state(), original.view()));
    EXPECT_EQ(resumed.game().board(), original.game().board());
    EXPECT_TRUE(resumed.undo() && resumed.undo());
    EXPECT_FALSE(resumed.canUndo()) << "the oldest two turns were cut off";
    EXPECT_TRUE(resumed.game().board().isFree({7, 1}));
    EXPECT_FALSE(resumed.game().board().isFree({1, 1}));
    // Never cut past the turn the match stands at.
    original.undo();
    original.undo();
    original.undo();
    EXPECT_EQ(original.historyToKeep(1).played, 0u);
    (void)rng;
}

TEST(KeptHistory, AHistoryThatDoesNotLeadToTheMatchIsLeftOut) {
    Match original({9, 9});
    original.setRandom(std::make_unique<SeededRandom>(3));
    original.play({4, 4});
    original.play({2, 2});
    MatchHistory kept = original.historyToKeep(100);
    const MatchState current = original.game().state();
    const std::vector<std::pair<const char*, std::function<void(MatchHistory&)>>> spoilt{
        {"another computer cell", [](MatchHistory& h) { h.turns[1].computer[0].col ^= 1; }},
        {"a taken player cell", [](MatchHistory& h) { h.turns[1].player = h.turns[0].player; }},
        {"played beyond the turns", [](MatchHistory& h) { h.played = 3; }},
        {"another start",
         [](MatchHistory& h) {
             h.start.board.setKind({0, 8}, CellText::LowerO);
         }},
    };
    for (const auto& [name, spoil] : spoilt) {
        MatchHistory bad = kept;
        spoil(bad);
        Match resumed;
        EXPECT_FALSE(resumed.resume(bad, current, original.view())) << name;
        EXPECT_EQ(resumed.game().state(), current) << name;
        EXPECT_FALSE(resumed.canUndo()) << name;
    }
}

TEST(Counting, AMatchCountsOnceWhateverUndoAndRedoDo) {
    Match match({1, 1});
    match.setRandom(std::make_unique<SeededRandom>(1));
    ASSERT_TRUE(match.counts());
    match.play({0, 0});
    EXPECT_TRUE(match.takeResultToCount());
    EXPECT_FALSE(match.takeResultToCount());
    match.undo();
    match.play({0, 0});
    EXPECT_FALSE(match.takeResultToCount()) << "the same match ended again";
    match.undo();
    match.redo();
    EXPECT_FALSE(match.takeResultToCount());
    match.newMatch();
    match.play({0, 0});
    EXPECT_TRUE(match.takeResultToCount()) << "a new match counts again";
}

TEST(Counting, ALoadedGameIsPlayedButNotCounted) {
    Match match({1, 1});
    match.setRandom(std::make_unique<SeededRandom>(1));
    match.newMatch();
    match.clearCrossedOut();
    match.load(Board({1, 1}));
    EXPECT_FALSE(match.counts());
    ASSERT_TRUE(match.play({0, 0}));
    ASSERT_TRUE(match.result().has_value());
    EXPECT_FALSE(match.takeResultToCount());
    // A size change keeps what the match began as; a new match counts.
    match.resize({1, 1});
    EXPECT_FALSE(match.counts());
    match.newMatch();
    EXPECT_TRUE(match.counts());
}

} // namespace
} // namespace kvarnis::testing
