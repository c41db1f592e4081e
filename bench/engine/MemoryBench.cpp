// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine holds per board cell after a load and a match, and after a
// restored position and one turn; measured by the allocator, so that every
// grid, index, log and history record counts.
#include "GameSteps.h"
#include "fixtures/Fixtures.h"
#include "game/Game.h"
#include "game/Match.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <random>

namespace kvarnis::bench {
namespace {

// Bytes the allocator has handed out and not had back.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void reportPerCell(benchmark::State& state, std::size_t bytes, int side) {
    const auto cells = static_cast<double>(side) * side;
    state.counters["bytes_per_cell"] = static_cast<double>(bytes) / cells;
}

// A loaded board and 200 turns, with their history.
void BM_MemoryLoadAnd200Turns(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        Game game({side, side});
        game.setRandom(std::make_unique<SeededRandom>(1));
        game.loadBoard(fixtureBoard(side, filling));
        for (int turn = 0; turn < 200; ++turn) {
            game.playerMove(freeCellNearMiddle(game.board()));
        }
        bytes = heapInUse() - before;
    }
    reportPerCell(state, bytes, side);
}

// A position restored whole, with weights of its own, and one turn.
void BM_MemoryRestoreAndOneTurn(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    MatchState start;
    {
        Game scanned({side, side});
        scanned.loadBoard(fixtureBoard(side, filling));
        GameSteps::scanPlayer(scanned);
        GameSteps::scanComputer(scanned);
        start = scanned.state();
        start.flags.firstMove = false;
    }
    const Cell move = freeCellNearMiddle(start.board);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        Game game({1, 1});
        game.setRandom(std::make_unique<SeededRandom>(1));
        game.restore(start);
        game.playerMove(move);
        bytes = heapInUse() - before;
    }
    reportPerCell(state, bytes, side);
}

// The history of 2,000 turns on an empty 1000x1000 board at each AI level,
// with every move's candidate lists read as kvarnis-cli reads them: the bytes
// the history holds per turn, beyond what the match held after its first turn.
// The test suite's brief run (KVARNIS_BENCH_BRIEF set) plays 20 turns, which
// shows that it runs, not what it measures.
void BM_HistoryBytesPerTurn(benchmark::State& state) {
    constexpr int kSide = 1000;
    const int turns = std::getenv("KVARNIS_BENCH_BRIEF") != nullptr ? 20 : 2000;
    const int level = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        Match match({kSide, kSide});
        match.setLevel(*Level::at(level));
        match.setRandom(std::make_unique<SeededRandom>(1));
        match.onMove = [&](ChoiceMode, std::optional<Cell>) {
            benchmark::DoNotOptimize(match.game().firstPassCandidates().size());
            benchmark::DoNotOptimize(match.game().finalCandidates().size());
        };
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> near(kSide / 2 - 100, kSide / 2 + 99);
        std::size_t afterFirst = 0;
        for (int turn = 0; turn < turns;) {
            const Cell cell{near(rng), near(rng)};
            if (!match.play(cell)) {
                continue;
            }
            if (++turn == 1) {
                afterFirst = heapInUse();
            }
        }
        bytes = heapInUse() - afterFirst;
    }
    state.counters["history_bytes_per_turn"] = static_cast<double>(bytes) / (turns - 1);
    state.counters["history_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_HistoryBytesPerTurn)
    ->DenseRange(0, 2)
    ->ArgName("level")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void sides(benchmark::internal::Benchmark* b) {
    for (const auto filling : {Filling::Sparse, Filling::Dense}) {
        b->Args({1000, static_cast<int>(filling)});
    }
    b->ArgNames({"side", "dense"})->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MemoryLoadAnd200Turns)->Apply(sides);
BENCHMARK(BM_MemoryRestoreAndOneTurn)->Apply(sides);

} // namespace
} // namespace kvarnis::bench
