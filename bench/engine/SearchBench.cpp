// SPDX-License-Identifier: GPL-3.0-or-later
// The searching engine's move with its default budget: time per move (the
// median over the positions of a stage) and positions searched per second.
#include "fixtures/Fixtures.h"
#include "game/Search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace kvarnis::bench {
namespace {

enum Stage { kEmpty, kOpening, kMidMatch, kSparseFixture, kDenseFixture };

// The marks a match has made by its middle, per board side; a large board is
// never filled, its match stays in the middle.
int midMatchMarks(int side) {
    return std::min(side * side * 2 / 5, 240);
}

// A match both sides play with the engine on a small budget, from the
// middle; the positions the computer meets from `from` marks on.
std::vector<Board> matchPositions(int side, int from, int to) {
    Board board(BoardSize{side, side});
    Side mover = Side::Player;
    SearchLimits quick;
    quick.nodes = 800;
    std::vector<Board> found;
    for (int marks = 0; marks < to; ++marks) {
        quick.seed = static_cast<std::uint64_t>(marks);
        const Choice choice = choose(board, mover, quick);
        if (choice.plan.empty()) {
            break;
        }
        for (const Cell cell : choice.plan) {
            board = playAndCross(board, cell, mover).board;
        }
        mover = mover == Side::Player ? Side::Computer : Side::Player;
        if (mover == Side::Computer && marks >= from) {
            found.push_back(board);
        }
    }
    return found;
}

const std::vector<Board>& positions(int side, Stage stage) {
    static std::map<std::pair<int, int>, std::vector<Board>> made;
    auto& boards = made[{side, stage}];
    if (boards.empty()) {
        switch (stage) {
        case kEmpty: // the hint before the first move
            boards = {Board(BoardSize{side, side})};
            break;
        case kOpening: // the computer's answer to the player's first mark
            boards = matchPositions(side, 0, 1);
            break;
        case kMidMatch:
            boards = matchPositions(side, midMatchMarks(side) - 24, midMatchMarks(side));
            break;
        case kSparseFixture:
            boards = {fixtureBoard(side, Filling::Sparse)};
            break;
        case kDenseFixture:
            boards = {fixtureBoard(side, Filling::Dense)};
            break;
        }
    }
    return boards;
}

void BM_SearchMove(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto stage = static_cast<Stage>(state.range(1));
    const std::vector<Board>& boards = positions(side, stage);
    std::vector<double> times;
    std::uint64_t nodes = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Board& board = boards[next++ % boards.size()];
        const auto start = std::chrono::steady_clock::now();
        const Choice choice = choose(board, Side::Computer, SearchLimits{});
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(choice.best.data());
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        nodes += choice.nodes;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["nodes_per_s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["positions"] = static_cast<double>(boards.size());
}

// Each mid-match position is searched once per run, so that the median is
// the median move.
BENCHMARK(BM_SearchMove)
    ->ArgNames({"side", "stage"})
    ->ArgsProduct({{15, 30, 100, 1000}, {kEmpty, kOpening}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchMove)
    ->ArgNames({"side", "stage"})
    ->ArgsProduct({{15, 30, 100, 1000}, {kMidMatch}})
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);
// Loaded boards far from any match: a mark on about 1 % or 40 % of the cells.
BENCHMARK(BM_SearchMove)
    ->ArgNames({"side", "stage"})
    ->ArgsProduct({{100, 1000}, {kSparseFixture, kDenseFixture}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kvarnis::bench
