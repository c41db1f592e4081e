// SPDX-License-Identifier: GPL-3.0-or-later
// One full turn and the two scans alone, on seeded boards.
#include "GameSteps.h"
#include "fixtures/Fixtures.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kvarnis::bench {
namespace {

Game preparedGame(int side, Filling filling) {
    Game game({side, side});
    game.setRandom(std::make_unique<SeededRandom>(1));
    game.loadBoard(fixtureBoard(side, filling));
    MatchState state = game.state();
    state.flags.firstMove = false;
    game.restore(std::move(state));
    GameSteps::scanPlayer(game);
    GameSteps::scanComputer(game);
    return game;
}

void BM_Turn(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    const Game start = preparedGame(side, filling);
    const MatchState startState = start.state();
    const Cell move = freeCellNearMiddle(start.board());
    for (auto _ : state) {
        state.PauseTiming();
        Game game({1, 1});
        game.restore(startState);
        game.setRandom(std::make_unique<SeededRandom>(1));
        state.ResumeTiming();
        benchmark::DoNotOptimize(game.playerMove(move));
    }
}

// Turns in a running match: every turn after the first takes in only what
// the previous ones changed. The moves go to the cells free at the start,
// in a seeded order, skipping those taken since.
void BM_TurnInMatch(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    const MatchState startState = preparedGame(side, filling).state();
    std::vector<Cell> moves;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            if (startState.board.isFree({c, r})) {
                moves.push_back({c, r});
            }
        }
    }
    std::shuffle(moves.begin(), moves.end(), std::mt19937(7));
    Game game({1, 1});
    std::size_t next = 0;
    const auto start = [&] {
        game.restore(startState);
        game.setRandom(std::make_unique<SeededRandom>(1));
        next = 0;
        game.playerMove(moves[next++]);
    };
    start();
    for (auto _ : state) {
        while (next < moves.size() && !game.board().isFree(moves[next])) {
            ++next;
        }
        if (next == moves.size()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
            continue;
        }
        benchmark::DoNotOptimize(game.playerMove(moves[next++]));
    }
}

// The move choice alone, on a settled position.
void BM_MoveChoice(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    Game game = preparedGame(side, filling);
    GameSteps::clearOccupiedWeights(game);
    game.playerMove(freeCellNearMiddle(game.board()));
    for (auto _ : state) {
        GameSteps::findBestCells(game, ChoiceMode::Defence);
        GameSteps::findBestCells(game, ChoiceMode::Attack);
    }
}

// A whole match of 200 turns on a sparse board, from the loaded position.
void BM_Match200(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const MatchState startState = preparedGame(side, Filling::Sparse).state();
    for (auto _ : state) {
        state.PauseTiming();
        Game game({1, 1});
        game.restore(startState);
        game.setRandom(std::make_unique<SeededRandom>(1));
        state.ResumeTiming();
        for (int turn = 0; turn < 200; ++turn) {
            game.playerMove(freeCellNearMiddle(game.board()));
        }
        benchmark::DoNotOptimize(game.scores());
    }
}

void BM_Scans(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    Game game = preparedGame(side, filling);
    for (auto _ : state) {
        GameSteps::scanPlayer(game);
        GameSteps::scanComputer(game);
        benchmark::DoNotOptimize(game.defenceWeights());
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int side : {15, 100, 1000}) {
        for (const auto filling : {Filling::Sparse, Filling::Dense}) {
            b->Args({side, static_cast<int>(filling)});
        }
    }
    b->ArgNames({"side", "dense"})->Unit(benchmark::kMicrosecond);
}

// The first turn after a position is restored (or loaded): everything kept
// is built again from the whole board.
BENCHMARK(BM_Turn)->Apply(sizes);
BENCHMARK(BM_TurnInMatch)->Apply(sizes);
BENCHMARK(BM_MoveChoice)->Apply(sizes);
BENCHMARK(BM_Match200)->ArgName("side")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scans)->Apply(sizes);

} // namespace
} // namespace kvarnis::bench

BENCHMARK_MAIN();
