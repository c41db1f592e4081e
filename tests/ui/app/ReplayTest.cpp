// SPDX-License-Identifier: GPL-3.0-or-later
// The replay as the player reaches it: the menu item, the keys, the list of
// moves and the board, over a match in which both sides crossed rows out and
// the computer moved again; leaving it shows the match exactly as it stood.
#include "../UiTestSupport.h"
#include "game/Game.h"
#include "game/MatchReplay.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/common/AppSettings.h"
#include "ui/main/BoardText.h"
#include "ui/main/BoardView.h"
#include "ui/main/ReplayPanel.h"
#include "ui/main/TurnReport.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QListView>
#include <QSlider>

using kvarnis::Cell;
using kvarnis::CellText;

namespace {

// Fours of "o" along rows 0, 3 and 6 and of "x" along rows 1, 4 and 7 on a
// 9×9 board: whatever the seed, the computer crosses its fours out and moves
// again, and the player crosses out the rows it completes.
kvarnis::Board chains() {
    kvarnis::Board board({9, 9});
    for (int r = 0; r < 8; r += 3) {
        for (int c = 0; c < 4; ++c) {
            board.setKind({c, r}, CellText::LowerO);
            board.setKind({8 - c, r + 1}, CellText::LowerX);
        }
    }
    return board;
}

// The whole match and what the window shows of it.
struct Whole {
    kvarnis::MatchState state;
    kvarnis::MatchView view;
    std::vector<kvarnis::TurnMoves> history;
    std::size_t played;
    std::vector<Cell> framed;
    Cell current;
    QString title;
    QString computerScore;
    QString playerScore;
    QString told;
    bool operator==(const Whole&) const = default;
};

} // namespace

class ReplayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<KvarnisWindows> w;

    BoardView* view() { return widget<BoardView>(w->form, "StringGrid1"); }
    ReplayPanel* panel() { return widget<ReplayPanel>(w->form, "PanelReplay"); }
    QListView* list() { return widget<QListView>(w->form, "ListMoves"); }
    QAction* item() { return widget<QAction>(w->form, "actionReplay"); }
    QString told() { return widget<QLabel>(w->form, "TurnStatus")->accessibleName(); }

    Whole whole() {
        return {w->session.game().state(),
                w->session.match().view(),
                w->session.match().history(),
                w->session.match().historyPlayed(),
                view()->framedCells(BoardView::Frames::ComputerMove),
                view()->currentCell(),
                w->form.windowTitle(),
                widget<QLabel>(w->form, "LabCom")->text(),
                widget<QLabel>(w->form, "labPl")->text(),
                told()};
    }

    void key(Qt::Key k) { QTest::keyClick(view(), k); }

  private slots:
    void init() {
        folder = std::make_unique<ProgramFolder>();
        w = std::make_unique<KvarnisWindows>();
        // The computer's latest cells framed in play, so that leaving shows them again.
        w->settings.setOn(AppSettings::Switch::MarkComputerMove, true);
        w->session.setRandom(std::make_unique<kvarnis::SeededRandom>(11));
        editMatch(w->session, [](kvarnis::MatchState& s) {
            s.board = chains();
            s.defenceWeights = kvarnis::WeightGrid({9, 9});
            s.attackWeights = kvarnis::WeightGrid({9, 9});
            s.occupied = kvarnis::MarkGrid({9, 9});
        });
        for (const Cell cell : {Cell{4, 1}, Cell{4, 4}, Cell{2, 2}, Cell{6, 6}, Cell{1, 8}}) {
            if (w->session.game().board().isFree(cell)) {
                w->session.playCell(cell);
            }
        }
        w->form.resize(700, 500);
        w->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->form));
        // The keys are the window's shortcuts, which need it active.
        w->form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w->form));
    }
    void cleanup() {
        w.reset();
        folder.reset();
    }

    void stepsShowTheBoardFramesAndScoreAndLeavingRestoresTheMatch() {
        const kvarnis::Scores scores = w->session.game().scores();
        QVERIFY2(scores.player >= 1 && scores.computer >= 2, "the fixture crosses rows out");
        QVERIFY(!view()->framedCells(BoardView::Frames::ComputerMove).empty());
        view()->setCurrentCell({0, 8});
        const Whole before = whole();

        item()->trigger();
        QVERIFY(panel()->isOpen());
        QVERIFY(widget<QDockWidget>(w->form, "DockReplay")->isVisible());
        const kvarnis::MatchReplay& replay = panel()->replay();
        QCOMPARE(list()->model()->rowCount(), static_cast<int>(replay.stepCount()));
        QCOMPARE(list()->currentIndex().row(), static_cast<int>(replay.lastStep()));
        QCOMPARE(view()->board(), w->session.game().board());

        // Home: the board as the match began.
        key(Qt::Key_Home);
        QCOMPARE(replay.at(), std::size_t{0});
        QCOMPARE(view()->board(), chains());
        QCOMPARE(widget<QLabel>(w->form, "LabCom")->text(), QStringLiteral("0"));

        // Step by step to the end: each of the computer's moves is a step, its
        // cells framed as it played them, the scores as they stood.
        const std::vector<kvarnis::TurnMoves> turns = w->session.match().history();
        bool sawExtraMove = false;
        for (const kvarnis::TurnMoves& turn : turns) {
            key(Qt::Key_Right);
            QCOMPARE(replay.step(replay.at()).cell, std::optional<Cell>(turn.player));
            QCOMPARE(view()->board().kind(turn.player) == CellText::LowerX ||
                         view()->board().kind(turn.player) == CellText::UpperX,
                     true);
            QCOMPARE(view()->framedCells(BoardView::Frames::ComputerMove),
                     turn.before.computerCells);
            for (std::size_t k = 0; k < turn.computer.size(); ++k) {
                key(Qt::Key_Right);
                const Cell cell = turn.computer[k];
                QCOMPARE(view()->currentCell(), cell);
                QVERIFY(view()->board().kind(cell) == CellText::LowerO ||
                        view()->board().kind(cell) == CellText::UpperO);
                const std::vector<Cell> played(turn.computer.begin(),
                                               turn.computer.begin() + static_cast<long>(k) + 1);
                QCOMPARE(view()->framedCells(BoardView::Frames::ComputerMove), played);
                sawExtraMove = sawExtraMove || k > 0;
                // The list, the slider and the reader follow the step.
                QCOMPARE(list()->currentIndex().row(), static_cast<int>(replay.at()));
                QCOMPARE(widget<QSlider>(w->form, "SliderReplay")->value(),
                         static_cast<int>(replay.at()));
                QVERIFY2(told().contains(cellPlace(cell)), qPrintable(told()));
                const kvarnis::ReplayStep step = replay.step(replay.at());
                QCOMPARE(widget<QLabel>(w->form, "LabCom")->text(),
                         QString::number(step.scores.computer));
            }
        }
        QVERIFY2(sawExtraMove, "the fixture gives the computer extra moves");
        QCOMPARE(replay.at(), replay.lastStep());
        QCOMPARE(view()->board(), w->session.game().board());
        QCOMPARE(widget<QLabel>(w->form, "LabCom")->text(), QString::number(scores.computer));

        // A click on a line goes there: the first computer step that crossed
        // a row out shows its capitals, the rows told.
        std::size_t crossing = 0;
        for (std::size_t s = 1; s <= replay.lastStep() && crossing == 0; ++s) {
            const kvarnis::ReplayStep step = replay.step(s);
            if (!step.player && !step.rows.empty()) {
                crossing = s;
            }
        }
        QVERIFY(crossing != 0);
        const QModelIndex line = list()->model()->index(static_cast<int>(crossing), 0);
        list()->scrollTo(line);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(line).center());
        QCOMPARE(replay.at(), crossing);
        const kvarnis::ReplayRow row = replay.step(crossing).rows.front();
        QCOMPARE(view()->board().kind(row.first), CellText::UpperO);
        QCOMPARE(view()->board().kind(row.last), CellText::UpperO);
        QVERIFY2(told().contains(cellPlace(row.first)) && told().contains(cellPlace(row.last)),
                 qPrintable(told()));
        QVERIFY(list()->model()->data(line).toString().contains(QStringLiteral("ряд")));

        // The match never moved, and leaving shows it again as it stood.
        QCOMPARE(w->session.game().state(), before.state);
        key(Qt::Key_Escape);
        QVERIFY(!panel()->isOpen());
        QVERIFY(!item()->isChecked());
        QVERIFY(!widget<QDockWidget>(w->form, "DockReplay")->isVisible());
        QCOMPARE(&view()->board(), &w->session.game().board());
        QVERIFY(whole() == before);
        // The arrows move the board's cursor again.
        key(Qt::Key_Right);
        QCOMPARE(view()->currentCell(), (Cell{1, 8}));
    }

    void theListNumbersEachMoveWithItsPlaceFromOne() {
        item()->trigger();
        const std::vector<kvarnis::TurnMoves> turns = w->session.match().history();
        QStringList expected{QStringLiteral("0. Начало")};
        for (const kvarnis::TurnMoves& turn : turns) {
            expected << QStringLiteral("%1. x %2, %3")
                            .arg(expected.size())
                            .arg(turn.player.col + 1)
                            .arg(turn.player.row + 1);
            for (const Cell cell : turn.computer) {
                expected << QStringLiteral("%1. o %2, %3")
                                .arg(expected.size())
                                .arg(cell.col + 1)
                                .arg(cell.row + 1);
            }
        }
        QCOMPARE(list()->model()->rowCount(), static_cast<int>(expected.size()));
        int marked = 0;
        for (int i = 0; i < expected.size(); ++i) {
            const QString line = list()->model()->index(i, 0).data().toString();
            QVERIFY2(line.startsWith(expected[i]), qPrintable(line + " / " + expected[i]));
            marked += line.contains(QStringLiteral(" — ряд")) ? 1 : 0;
        }
        // The player's row and the computer's are both marked, and no line
        // more than there are rows.
        const kvarnis::Scores scores = w->session.game().scores();
        QVERIFY(marked >= 2 && marked <= scores.player + scores.computer);
    }

    void aMoveDuringTheReplayIsRefused() {
        const kvarnis::MatchState before = w->session.game().state();
        item()->trigger();
        key(Qt::Key_Home);
        Cell free{-1, -1};
        for (int i = 0; i < 81 && free.col < 0; ++i) {
            if (w->session.game().board().isFree({i % 9, i / 9})) {
                free = {i % 9, i / 9};
            }
        }
        const QPoint at = view()->cellRect(free).center();
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(view(), Qt::Key_Space);
        QCOMPARE(w->session.game().state(), before);
        QVERIFY(panel()->isOpen());
        QCOMPARE(panel()->replay().at(), std::size_t{0});
        auto* note = widget<QLabel>(w->form, "LabReplayNote");
        QVERIFY(note->isVisible());
        QCOMPARE(told(), note->text());
        QVERIFY(note->text().contains(QStringLiteral("нельзя")));
    }

    // A command that changes the match ends the replay before the window
    // shows the change; the menu item and its button leave it too.
    void theReplayEnds_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"item", "button", "new game", "undo"}) {
            QTest::newRow(how) << QString::fromLatin1(how);
        }
    }
    void theReplayEnds() {
        QFETCH(QString, how);
        item()->trigger();
        key(Qt::Key_Home);
        QVERIFY(panel()->isOpen());
        if (how == QLatin1String("item")) {
            item()->trigger();
        } else if (how == QLatin1String("button")) {
            QTest::mouseClick(widget<QWidget>(w->form, "ButtonReplayLeave"), Qt::LeftButton);
        } else if (how == QLatin1String("new game")) {
            widget<QAction>(w->form, "N1")->trigger();
        } else {
            widget<QAction>(w->form, "actionUndo")->trigger();
        }
        QVERIFY(!panel()->isOpen());
        QVERIFY(!item()->isChecked());
        QCOMPARE(&view()->board(), &w->session.game().board());
        QCOMPARE(view()->framedCells(BoardView::Frames::ComputerMove), w->session.computerCells());
        QCOMPARE(widget<QLabel>(w->form, "LabCom")->text(),
                 QString::number(w->session.game().scores().computer));
    }
};

KVARNIS_UI_TEST_MAIN(ReplayTest)
#include "ReplayTest.moc"
