// One full turn and the two scans alone, on seeded boards.
#include "fixtures/Fixtures.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

namespace kvarnis::bench {
namespace {

Game preparedGame(int side, Filling filling) {
    Game game({side, side});
    game.setRandom(std::make_unique<SeededRandom>(1));
    game.loadBoard(fixtureBoard(side, filling));
    MatchState state = game.state();
    state.flags.firstMove = false;
    game.restore(std::move(state));
    game.scanPlayer();
    game.scanComputer();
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

void BM_Scans(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    Game game = preparedGame(side, filling);
    for (auto _ : state) {
        game.scanPlayer();
        game.scanComputer();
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

BENCHMARK(BM_Turn)->Apply(sizes);
BENCHMARK(BM_Scans)->Apply(sizes);

} // namespace
} // namespace kvarnis::bench

BENCHMARK_MAIN();
