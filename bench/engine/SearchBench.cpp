// SPDX-License-Identifier: GPL-3.0-or-later
// The searching levels' moves: time per move (the median over the positions of
// a stage) and positions searched per second, level by level.
#include "fixtures/Fixtures.h"
#include "game/Level.h"
#include "game/Search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace kvarnis::bench {
namespace {

enum Stage { kEmpty, kOpening, kMidMatch };

// The turns a match has made by its middle, per board side; a large board is
// never filled, its match stays in the middle.
int midMatchTurns(int side) {
    return std::min(side * side * 2 / 5, 120);
}

// A match both sides play with the engine on a small budget, from the
// middle; the positions the computer meets from turn `from` on.
std::vector<Board> matchPositions(int side, int from, int to) {
    Board board(BoardSize{side, side});
    Side mover = Side::Player;
    SearchLimits quick;
    quick.nodes = 500;
    std::vector<Board> found;
    for (int turn = 0; turn < to; ++turn) {
        quick.seed = static_cast<std::uint64_t>(turn);
        const Choice choice = choose(board, mover, quick);
        if (choice.plan.empty()) {
            break;
        }
        for (const Cell cell : choice.plan) {
            board = playAndCross(board, cell, mover).board;
        }
        mover = mover == Side::Player ? Side::Computer : Side::Player;
        if (mover == Side::Computer && turn >= from) {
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
            boards = matchPositions(side, midMatchTurns(side) - 24, midMatchTurns(side));
            break;
        }
    }
    return boards;
}

// Searches the positions in turn, one per iteration; the median and the
// longest move over all of them, and the positions searched per second.
void searchEach(benchmark::State& state, const std::vector<Board>& boards, int level) {
    const SearchLimits limits = Level::at(level)->limits();
    std::vector<double> times;
    std::uint64_t nodes = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Board& board = boards[next++ % boards.size()];
        const auto start = std::chrono::steady_clock::now();
        const Choice choice = choose(board, Side::Computer, limits);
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

void BM_SearchMove(benchmark::State& state) {
    searchEach(state,
               positions(static_cast<int>(state.range(1)), static_cast<Stage>(state.range(2))),
               static_cast<int>(state.range(0)));
}

// The numbers of the searching levels, weakest to strongest.
std::vector<std::int64_t> searchingLevels() {
    std::vector<std::int64_t> levels;
    for (int n = 0; n < Level::count(); ++n) {
        if (Level::at(n)->searches()) {
            levels.push_back(n);
        }
    }
    return levels;
}

BENCHMARK(BM_SearchMove)
    ->ArgNames({"level", "side", "stage"})
    ->ArgsProduct({searchingLevels(), {15, 30, 100, 1000}, {kEmpty, kOpening, kMidMatch}})
    ->Unit(benchmark::kMillisecond);

// Loaded boards far from any match: a mark on about 1 % of the cells, or on
// about 40 % in short runs.
void BM_SearchLoadedBoard(benchmark::State& state) {
    static std::map<std::pair<std::int64_t, std::int64_t>, Board> made;
    const std::pair key{state.range(1), state.range(2)};
    if (!made.contains(key)) {
        made.emplace(key, fixtureBoard(static_cast<int>(key.first),
                                       key.second != 0 ? Filling::Dense : Filling::Sparse));
    }
    searchEach(state, {made.at(key)}, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SearchLoadedBoard)
    ->ArgNames({"level", "side", "dense"})
    ->ArgsProduct({searchingLevels(), {100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kvarnis::bench
