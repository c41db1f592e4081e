// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and the hint as the player reaches them: through the menu items
// of the main window, with the session behind them, and what a load (done,
// cancelled or failed) leaves of the history.
#include "../UiTestSupport.h"
#include "game/Game.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/main/BoardView.h"

#include <QAction>
#include <QSignalSpy>

using kvarnis::Cell;
using kvarnis::CellText;

namespace {

// Two turns played, seeded so that the computer's answers are known.
void playTwoTurns(KvarnisWindows& w) {
    w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(3));
    QVERIFY(w.session.playCell({7, 7}));
    QVERIFY(w.session.playCell({3, 3}));
}

} // namespace

class HistoryCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;

  private slots:
    void init() { folder = std::make_unique<ProgramFolder>(); }
    void cleanup() { folder.reset(); }

    void undoAndRedoFollowTheMenu() {
        KvarnisWindows w;
        auto* undo = widget<QAction>(w.form, "actionUndo");
        auto* redo = widget<QAction>(w.form, "actionRedo");
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        playTwoTurns(w);
        const kvarnis::MatchState afterTwo = w.session.game().state();
        const std::vector<Cell> secondAnswer = w.session.computerCells();
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        undo->trigger();
        QCOMPARE(w.session.game().board().kind({3, 3}), CellText::Empty);
        QVERIFY(w.session.computerCells() != secondAnswer);
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        undo->trigger();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(w.session.game().board().kind({7, 7}), CellText::Empty);
        QVERIFY(w.session.computerCells().empty());

        redo->trigger();
        redo->trigger();
        QVERIFY(!redo->isEnabled());
        QVERIFY(w.session.game().state() == afterTwo);
        QCOMPARE(w.session.computerCells(), secondAnswer);
    }

    void hintFramesUntilTheNextMove() {
        KvarnisWindows w;
        w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(3));
        QVERIFY(w.session.playCell({7, 7}));
        QSignalSpy changed(&w.session, &GameSession::hintChanged);
        widget<QAction>(w.form, "actionHint")->trigger();
        // Worked out off the window's thread.
        QVERIFY(changed.wait(30000));
        QCOMPARE(changed.count(), 1);
        const std::vector<Cell> hint = w.session.hintCells();
        QVERIFY(!hint.empty());
        for (const Cell cell : hint) {
            QVERIFY(w.session.game().board().isFree(cell));
        }
        QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->framedCells(BoardView::Frames::Hint),
                 hint);
        QVERIFY(w.session.playCell(hint.front()));
        QVERIFY(w.session.hintCells().empty());
        QVERIFY(
            widget<BoardView>(w.form, "StringGrid1")->framedCells(BoardView::Frames::Hint).empty());
        // Undo takes the hint away too.
        widget<QAction>(w.form, "actionHint")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.session.hintCells().empty(), 30000);
        widget<QAction>(w.form, "actionUndo")->trigger();
        QVERIFY(w.session.hintCells().empty());
    }

    // Loading empties the crossed-out lists before the dialog opens, and the
    // turns kept refer to them: whatever the dialog ends with, nothing is
    // left to undo, and the menu says so.
    void aLoadEndsTheHistory_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << QStringLiteral("cancelled");
        QTest::newRow("failed") << QStringLiteral("failed");
        QTest::newRow("done") << QStringLiteral("done");
    }
    void aLoadEndsTheHistory() {
        QFETCH(QString, how);
        ErrorCollector errors;
        KvarnisWindows w;
        playTwoTurns(w);
        w.session.undo();
        auto* undo = widget<QAction>(w.form, "actionUndo");
        auto* redo = widget<QAction>(w.form, "actionRedo");
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        folder->put(QStringLiteral("good.dorv"), QByteArray("2\r\n2\r\nx\r\n\r\n\r\no\r\n"));
        w.files.chooseFile = [&](GameFiles::Dialog, QWidget*) -> QString {
            if (how == QLatin1String("cancelled")) {
                return {};
            }
            return folder->file(how == QLatin1String("failed") ? QStringLiteral("missing.dorv")
                                                               : QStringLiteral("good.dorv"));
        };
        widget<QAction>(w.form, "N2")->trigger();
        QCOMPARE(errors.messages.size(), how == QLatin1String("failed") ? 1 : 0);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QVERIFY(!w.session.canUndo());
        const kvarnis::MatchState before = w.session.game().state();
        undo->trigger();
        redo->trigger();
        QVERIFY(w.session.game().state() == before);
    }
};

KVARNIS_UI_TEST_MAIN(HistoryCommandsTest)
#include "HistoryCommandsTest.moc"
