// SPDX-License-Identifier: GPL-3.0-or-later
// The replay of a long match on a 1000x1000 board: opening it, one step
// either way, a list line, and the whole history from the end to the start.
#include "game/Match.h"
#include "game/MatchReplay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace kvarnis::bench {
namespace {

// A match of many turns near the middle of a 1000x1000 board, made once.
// The test suite's brief run (KVARNIS_BENCH_BRIEF set) plays 20 turns.
const Match& longMatch() {
    static const std::unique_ptr<Match> match = [] {
        constexpr int kSide = 1000;
        const int turns = std::getenv("KVARNIS_BENCH_BRIEF") != nullptr ? 20 : 1000;
        auto m = std::make_unique<Match>(BoardSize{kSide, kSide});
        m->setRandom(std::make_unique<SeededRandom>(1));
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> near(kSide / 2 - 30, kSide / 2 + 29);
        for (int turn = 0; turn < turns;) {
            turn += m->play({near(rng), near(rng)}) ? 1 : 0;
        }
        return m;
    }();
    return *match;
}

void BM_ReplayOpen(benchmark::State& state) {
    const Match& match = longMatch();
    for (auto _ : state) {
        MatchReplay replay(match);
        benchmark::DoNotOptimize(replay.stepCount());
    }
    state.counters["steps"] = static_cast<double>(MatchReplay(match).stepCount());
}

// One step back and one forward from the middle of the match.
void BM_ReplayStepBackAndForth(benchmark::State& state) {
    MatchReplay replay(longMatch());
    const std::size_t middle = replay.stepCount() / 2;
    replay.goTo(middle);
    for (auto _ : state) {
        replay.goTo(middle - 1);
        replay.goTo(middle);
        benchmark::DoNotOptimize(replay.board().data());
    }
}

// What the list of moves asks for each line it shows.
void BM_ReplayListLine(benchmark::State& state) {
    const MatchReplay replay(longMatch());
    std::size_t line = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(replay.step(line));
        line = line % replay.lastStep() + 1;
    }
}

// Home then End: every step of the history undone and done again.
void BM_ReplayStartToEnd(benchmark::State& state) {
    MatchReplay replay(longMatch());
    for (auto _ : state) {
        replay.goTo(0);
        replay.goTo(replay.lastStep());
        benchmark::DoNotOptimize(replay.board().data());
    }
}

BENCHMARK(BM_ReplayOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayStepBackAndForth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayListLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayStartToEnd)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kvarnis::bench
