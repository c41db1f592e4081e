// SPDX-License-Identifier: GPL-3.0-or-later
// Repaint of the board view, one turn from the release to the end of the
// window's repaint, on seeded boards, and the copy a kept match is made from.
#include "GameSteps.h"
#include "fixtures/Fixtures.h"
#include "game/Game.h"
#include "ui/common/AppSettings.h"
#include "ui/common/GameSession.h"
#include "ui/common/KvarnisApplication.h"
#include "ui/main/BoardView.h"
#include "ui/main/MainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QProgressBar>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace kvarnis::bench {
namespace {

// The board font a first start gets from the settings' defaults.
QFont defaultBoardFont() {
    return QFont(QStringLiteral("Arial"), 8);
}

constexpr QSize kView{1280, 800};

// A repaint of a window that is not exposed yet paints nothing.
void showExposed(QWidget& window) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!window.windowHandle()->isExposed()) {
        throw std::runtime_error("the window was never exposed");
    }
}

void BM_BoardRepaint(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    const Board board = fixtureBoard(side, filling);
    BoardView view(board);
    view.setBoardFont(defaultBoardFont());
    view.resize(kView);
    showExposed(view);
    // The measured size is the painted area, scroll bars aside.
    view.resize(view.size() + kView - view.viewport()->size());
    QCoreApplication::processEvents();
    view.setCurrentCell({side / 2, side / 2});
    view.ensureCellVisible({side / 2, side / 2});
    for (auto _ : state) {
        view.viewport()->repaint();
    }
    state.counters["cells_across"] = view.viewport()->width() / (view.cellSide() + 2);
    state.counters["view_w"] = view.viewport()->width();
    state.counters["view_h"] = view.viewport()->height();
}

void BM_TurnToRepaint(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    AppSettings settings;
    GameSession session;
    MainWindow form(session, settings);
    auto* board = form.findChild<BoardView*>(QStringLiteral("StringGrid1"));
    Game scanned({side, side});
    scanned.loadBoard(fixtureBoard(side, Filling::Sparse));
    GameSteps::scanPlayer(scanned);
    GameSteps::scanComputer(scanned);
    MatchState start = scanned.state();
    start.flags.firstMove = false;
    const Cell move = freeCellNearMiddle(start.board);

    board->setBoardFont(defaultBoardFont());
    form.resize(kView.width() + 130, kView.height() + 30);
    showExposed(form);
    // Make the board's own view exactly the measured size.
    form.resize(form.size() + kView - board->viewport()->size());
    QCoreApplication::processEvents();
    board->setCurrentCell(move);
    session.restore(start);
    form.repaint();

    for (auto _ : state) {
        state.PauseTiming();
        session.restore(start);
        session.setRandom(std::make_unique<SeededRandom>(1));
        // The press and the release as the board tells them to the window.
        emit board->cellPressed(move);
        state.ResumeTiming();
        emit board->mouseReleased();
        form.repaint();
    }
    state.counters["view_w"] = board->viewport()->width();
    state.counters["view_h"] = board->viewport()->height();
}

// What keeping a match in progress costs the window's thread, every few
// seconds of play with "Продолжать прерванную игру" on: the copy of the match
// as it stands with its history's turns, the start shared (the start's copy,
// the text, its check and the disk are the writer's).
void BM_KeptMatchCopy(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto filling = static_cast<Filling>(state.range(1));
    const auto turns = static_cast<std::size_t>(state.range(2));
    GameSession session;
    session.resizeBoard(side);
    if (filling == Filling::Dense) {
        Game scanned({side, side});
        scanned.loadBoard(fixtureBoard(side, filling));
        GameSteps::scanPlayer(scanned);
        GameSteps::scanComputer(scanned);
        MatchState start = scanned.state();
        start.flags.firstMove = false;
        session.restore(start);
    }
    session.setRandom(std::make_unique<SeededRandom>(1));
    while (session.match().historyPlayed() < turns && !session.result()) {
        session.playCell(freeCellNearMiddle(session.game().board()));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.keptMatchToWrite());
    }
    state.counters["turns"] = static_cast<double>(session.match().historyPlayed());
}

BENCHMARK(BM_BoardRepaint)
    ->ArgNames({"side", "dense"})
    ->Args({15, 1})
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnToRepaint)->ArgName("side")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptMatchCopy)
    ->ArgNames({"side", "dense", "turns"})
    ->Args({15, 0, 100})
    ->Args({1000, 0, 50})
    ->Args({1000, 1, 50})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kvarnis::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    KvarnisApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
