// SPDX-License-Identifier: GPL-3.0-or-later
// The engine keeps scans, occupied cells and a candidate index between turns
// and updates them from what changed. Whole random matches, with the steps of
// the cycle also called one by one and states restored midway, must agree in
// every field with the plain whole-board walks after every step.
#include "GameSteps.h"
#include "PlainMatch.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace kvarnis::testing {
namespace {

// Drives a Game and a PlainMatch in lockstep: the case picks the board size, level and start, and
// a generator seeded from the case picks one action per step for both. After each step it compares
// whether they threw, then the sounds, progress and moves recorded so far, and on about 70% of
// steps the whole state. The plain side starts from the game's state, so it has to be built after
// the board is loaded. Start's values also serve as numbers, in the seed and as the index of the
// names in caseName.
enum class Start { Empty, Loaded, Chain };

// Runs of random length in random directions, capitals and foreign texts.
Board loadedBoard(int side, std::mt19937& rng) {
    Board board({side, side});
    std::uniform_int_distribution<int> pos(0, side - 1);
    std::uniform_int_distribution<int> len(1, 8);
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 1}, {1, 1}};
    // Side 15 starts 225 / 6 + 1 = 38 runs and side 1 still gets one. Runs may cross, the later
    // one overwriting the earlier, and a run that meets the edge is cut short.
    for (int k = 0; k < side * side / 6 + 1; ++k) {
        const auto* step = steps[rng() % 4];
        const CellText kind = rng() % 2 == 0 ? CellText::LowerX : CellText::LowerO;
        Cell cell{pos(rng), pos(rng)};
        for (int n = len(rng); n > 0 && board.size().contains(cell); --n) {
            board.setKind(cell, kind);
            cell = {cell.col + step[0], cell.row + step[1]};
        }
    }
    // These single cells come after the runs, so they can break one up with a capital, a foreign
    // text or a hole. Below side 5 the count is 0; side 20 gets 20.
    for (int k = 0; k < side * side / 20; ++k) {
        const Cell cell{pos(rng), pos(rng)};
        switch (rng() % 4) {
        case 0:
            board.setKind(cell, CellText::UpperX);
            break;
        case 1:
            board.setKind(cell, CellText::UpperO);
            break;
        case 2:
            board.setText(cell, "zz");
            break;
        default:
            board.setKind(cell, CellText::Empty);
        }
    }
    return board;
}

// Every other row opens with four "o": the computer completes them in a chain.
Board chainBoard(int side) {
    Board board({side, side});
    for (int r = 0; r < side; r += 2) {
        // The side - 1 bound leaves a free cell at the end of each row on small boards: side 3
        // gets two marks, side 1 none.
        for (int c = 0; c < std::min(4, side - 1); ++c) {
            board.setKind({c, r}, CellText::LowerO);
        }
    }
    return board;
}

// Names the first differing cell in row order, writing -1 for an empty weight. It is evaluated
// only when the grids compared unequal, so finding no such cell is put down to their sizes.
std::string firstDifference(const WeightGrid& a, const WeightGrid& b) {
    for (int r = 0; r < a.size().rows; ++r) {
        for (int c = 0; c < a.size().cols; ++c) {
            const bool ea = a.isEmpty({c, r});
            const bool eb = b.isEmpty({c, r});
            // An empty weight and a 0 count as different; the numbers are compared only where both
            // cells hold one.
            if (ea != eb || (!ea && a.value({c, r}) != b.value({c, r}))) {
                std::ostringstream out;
                out << "(" << c << ", " << r << "): " << (ea ? -1 : a.value({c, r})) << " vs "
                    << (eb ? -1 : b.value({c, r}));
                return out.str();
            }
        }
    }
    return "sizes differ";
}

// Uses EXPECT throughout, so one bad step reports each field that differs. EXPECT_TRUE prints no
// operands, hence the first differing weight added to the message.
void expectSame(const MatchState& kept, const MatchState& plain, const std::string& where) {
    EXPECT_TRUE(kept.board == plain.board) << where;
    EXPECT_TRUE(kept.defenceWeights == plain.defenceWeights)
        << where << " defence " << firstDifference(kept.defenceWeights, plain.defenceWeights);
    EXPECT_TRUE(kept.attackWeights == plain.attackWeights)
        << where << " attack " << firstDifference(kept.attackWeights, plain.attackWeights);
    EXPECT_TRUE(kept.occupied == plain.occupied) << where;
    EXPECT_EQ(kept.playerCrossedOut, plain.playerCrossedOut) << where;
    EXPECT_EQ(kept.computerCrossedOut, plain.computerCrossedOut) << where;
    EXPECT_EQ(kept.firstPassCandidates, plain.firstPassCandidates) << where;
    EXPECT_EQ(kept.finalCandidates, plain.finalCandidates) << where;
    EXPECT_TRUE(kept.flags == plain.flags) << where;
    EXPECT_TRUE(kept.lastChoice == plain.lastChoice) << where;
    EXPECT_TRUE(kept.scores == plain.scores) << where;
    EXPECT_EQ(kept.boardFull, plain.boardFull) << where;
}

struct ExactCase {
    int side;
    int level;
    Start start;
};

class KeptState : public ::testing::TestWithParam<ExactCase> {};

TEST_P(KeptState, AgreesWithThePlainWalksAfterEveryStep) {
    const auto& c = GetParam();
    // The seed is different for each case, as level * 7 + start stays below 101: side 3, level 1,
    // Loaded gives 303 + 7 + 1 = 311.
    std::mt19937 rng(
        static_cast<std::uint32_t>(c.side * 101 + c.level * 7 + static_cast<int>(c.start)));
    const std::uint32_t seed = rng();
    Game game({c.side, c.side});
    game.setAiLevel(c.level);
    game.setRandom(std::make_unique<SeededRandom>(seed));
    std::vector<SoundKind> sounds;
    std::vector<int> progress;
    std::vector<std::pair<ChoiceMode, std::optional<Cell>>> moves;
    game.onSound = [&](SoundKind kind) { sounds.push_back(kind); };
    game.onProgress = [&](int p) { progress.push_back(p); };
    game.onMove = [&](ChoiceMode mode, std::optional<Cell> cell) {
        moves.emplace_back(mode, cell);
    };
    if (c.start != Start::Empty) {
        game.clearCrossedOut();
        game.loadBoard(c.start == Start::Loaded ? loadedBoard(c.side, rng) : chainBoard(c.side));
    }
    // Same seed as the game's generator but a separate object: if one side draws more often than
    // the other, later tied choices can part and the comparison shows it.
    SeededRandom plainRandom(seed);
    PlainMatch plain(game.state(), static_cast<AiLevel>(c.level), plainRandom);

    // What a standard distribution makes of the generator's numbers is left to the library, so a
    // failing step number may not carry over to another standard library.
    std::uniform_int_distribution<int> pos(0, c.side - 1);
    std::uniform_int_distribution<int> pick(0, 99);
    // Small boards get two steps per cell, 242 for side 11, enough to run on when little is free;
    // from side 15 on the number is fixed.
    const int limit = c.side <= 12 ? c.side * c.side * 2 : 150;
    for (int step = 0; step < limit; ++step) {
        const int action = pick(rng);
        std::string what;
        bool keptThrew = false;
        bool plainThrew = false;
        // Each side has its own try block, so a throw from the game doesn't keep the plain side
        // from taking the same step. Only ConversionError is an expected outcome.
        const auto both = [&](auto&& onGame, auto&& onPlain) {
            try {
                onGame();
            } catch (const ConversionError&) {
                keptThrew = true;
            }
            try {
                onPlain();
            } catch (const ConversionError&) {
                plainThrew = true;
            }
        };
        if (action < 80) {
            // The cell is drawn from the whole board, taken or not, so refused moves have to agree
            // as well.
            const Cell cell{pos(rng), pos(rng)};
            what = "move";
            both([&] { game.playerMove(cell); }, [&] { plain.playerMove(cell); });
        } else if (action < 84) {
            what = "scanPlayer";
            both([&] { GameSteps::scanPlayer(game); }, [&] { plain.scanPlayer(); });
        } else if (action < 88) {
            what = "scanComputer";
            both([&] { GameSteps::scanComputer(game); }, [&] { plain.scanComputer(); });
        } else if (action < 91) {
            what = "clearOccupiedWeights";
            both([&] { GameSteps::clearOccupiedWeights(game); },
                 [&] { plain.clearOccupiedWeights(); });
        } else if (action < 93) {
            what = "crossOutRows";
            both([&] { GameSteps::crossOutRows(game); }, [&] { plain.crossOutRows(); });
        } else if (action < 96) {
            // Of 93, 94 and 95 only 94 is even, so attack is searched twice as often as defence.
            const auto mode = action % 2 == 0 ? ChoiceMode::Defence : ChoiceMode::Attack;
            what = "findBestCells";
            both([&] { GameSteps::findBestCells(game, mode); }, [&] { plain.findBestCells(mode); });
        } else if (action < 98) {
            what = "computerMove";
            both([&] { GameSteps::computerMove(game); }, [&] { plain.computerMove(); });
        } else {
            what = "restore";
            // Only the game is restored, from its own state; the plain side does nothing, so the
            // restore must not show in any compared field.
            game.restore(game.state());
        }
        const std::string where = "step " + std::to_string(step) + " (" + what + ")";
        // A step that threw on both sides goes on to the same checks, so whatever it had changed
        // before the throw must match too.
        ASSERT_EQ(keptThrew, plainThrew) << where;
        ASSERT_EQ(sounds, plain.sounds) << where;
        ASSERT_EQ(progress, plain.progress) << where;
        ASSERT_EQ(moves, plain.moves) << where;
        // Reading the state builds the candidate lists; leave them unread at
        // times, so that they are built late.
        if (pick(rng) < 70 || step + 1 == limit) {
            expectSame(game.state(), plain.state, where);
            // The EXPECTs don't end the test, so it stops here at the first bad step; later ones
            // would mostly repeat the same difference.
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

std::vector<ExactCase> exactCases() {
    std::vector<ExactCase> cases;
    // 12 sides, 3 levels and 3 starts make 108 matches.
    for (const int side : {1, 2, 3, 5, 6, 8, 11, 15, 20, 28, 40, 60}) {
        for (int level = 0; level <= 2; ++level) {
            for (const Start start : {Start::Empty, Start::Loaded, Start::Chain}) {
                cases.push_back({side, level, start});
            }
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<ExactCase>& info) {
    // Kept in the order of Start, whose value is the index; a new start needs its name here. A
    // full name reads Side15Level2Chain.
    static const char* const kStarts[] = {"Empty", "Loaded", "Chain"};
    return "Side" + std::to_string(info.param.side) + "Level" + std::to_string(info.param.level) +
           kStarts[static_cast<int>(info.param.start)];
}

INSTANTIATE_TEST_SUITE_P(Matches, KeptState, ::testing::ValuesIn(exactCases()), caseName);

} // namespace
} // namespace kvarnis::testing
