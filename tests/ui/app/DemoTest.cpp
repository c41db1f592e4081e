// SPDX-License-Identifier: GPL-3.0-or-later
// "Игра → Демонстрация": the computer plays both sides at a pace, says so in
// the title, counts nothing, keeps the player's match rather than its own,
// and ends with a click on the board, a new match, a load or a size change.
#include "../UiTestSupport.h"
#include "game/Level.h"
#include "storage/GameFile.h"
#include "ui/app/KvarnisWindows.h"

#include <QAction>
#include <QSignalSpy>

#include <functional>

using kvarnis::Cell;
using kvarnis::CellText;

Q_DECLARE_METATYPE(std::function<void(KvarnisWindows&, const QString&)>)

namespace {

using End = std::function<void(KvarnisWindows&, const QString&)>;

int marks(const kvarnis::Board& board) {
    int count = 0;
    for (std::size_t i = 0; i < board.size().cellCount(); ++i) {
        count += kvarnis::holdsMark(board.kindAt(i)) ? 1 : 0;
    }
    return count;
}

// The player's own match: two turns on a 9x9 board at the classic level.
void playSomething(KvarnisWindows& w) {
    w.session.resizeBoard(9);
    w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(7));
    QVERIFY(w.session.playCell({4, 4}));
    // A second turn on whatever cell the computer left free.
    for (int c = 0; c < 9; ++c) {
        if (w.session.game().board().isFree({c, 0})) {
            QVERIFY(w.session.playCell({c, 0}));
            return;
        }
    }
}

void startDemo(KvarnisWindows& w, int oLevel) {
    widget<QAction>(w.form, "actionDemoFast")->setChecked(true);
    widget<QAction>(w.form, qPrintable(QStringLiteral("actionDemo%1").arg(oLevel)))->trigger();
    QVERIFY(w.session.demo());
}

} // namespace

class DemoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;

  private slots:
    void init() { folder = std::make_unique<ProgramFolder>(); }
    void cleanup() { folder.reset(); }

    void playsBothSidesAndCountsNothing() {
        KvarnisWindows w;
        w.settings.setAiLevel(2); // "x" plays at the options' level
        w.session.resizeBoard(5);
        const kvarnis::storage::Record before = w.settings.record();
        const kvarnis::MatchState player = w.session.game().state();
        startDemo(w, 1);
        QVERIFY(w.form.windowTitle().contains(QStringLiteral("Демонстрация")));
        QCOMPARE(w.session.game().state().board.size(), (kvarnis::BoardSize{5, 5}));
        QVERIFY(!w.session.canUndo());
        // Both sides move without anyone clicking, to the end of a match.
        QTRY_VERIFY_WITH_TIMEOUT(w.session.game().boardFull(), 60000);
        const kvarnis::Board full = w.session.game().board();
        int x = 0;
        int o = 0;
        for (std::size_t i = 0; i < full.size().cellCount(); ++i) {
            const CellText k = full.kindAt(i);
            x += k == CellText::LowerX || k == CellText::UpperX ? 1 : 0;
            o += k == CellText::LowerO || k == CellText::UpperO ? 1 : 0;
        }
        QVERIFY(x > 0 && o > 0);
        QVERIFY(x + o == 25);
        // Neither counted nor kept: the record is as it was, and what would be
        // kept is the player's match.
        QVERIFY(w.settings.record() == before);
        QVERIFY(w.session.keptMatch().state == player);
        // The next demo match follows on its own.
        QTRY_VERIFY_WITH_TIMEOUT(!w.session.game().boardFull(), 30000);
        QVERIFY(w.session.demo());
        w.session.endDemo();
        QVERIFY(!w.form.windowTitle().contains(QStringLiteral("Демонстрация")));
        QVERIFY(w.settings.record() == before);
    }

    void endsByEachOfItsEnds_data() {
        QTest::addColumn<End>("end");
        QTest::addColumn<bool>("playerMatchBack");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("marksAfter");
        QTest::newRow("a click on the board") << End([](KvarnisWindows& w, const QString&) {
            QVERIFY(!w.session.playCell({0, 0}));
        }) << true << 9 << -1;
        QTest::newRow("new game") << End([](KvarnisWindows& w, const QString&) {
            widget<QAction>(w.form, "N1")->trigger();
        }) << false << 9 << 0;
        QTest::newRow("load") << End([](KvarnisWindows& w, const QString& file) {
            w.session.loadGame(file.toStdString());
        }) << false << 6 << 1;
        QTest::newRow("size change")
            << End([](KvarnisWindows& w, const QString&) { w.session.resizeBoard(12); }) << false
            << 12 << -1;
    }

    void endsByEachOfItsEnds() {
        QFETCH(End, end);
        QFETCH(bool, playerMatchBack);
        QFETCH(int, side);
        QFETCH(int, marksAfter);
        // A saved game to load: one "x" on a 6x6 board.
        kvarnis::Board saved({6, 6});
        saved.setKind({2, 3}, CellText::LowerX);
        const QString file = folder->file(QStringLiteral("one.dorv"));
        kvarnis::storage::writeGameFile(saved, file.toStdString());

        KvarnisWindows w;
        playSomething(w);
        const kvarnis::MatchState player = w.session.game().state();
        const auto history = w.session.keptMatch().history;
        startDemo(w, 0);
        QTRY_VERIFY_WITH_TIMEOUT(marks(w.session.game().board()) >= 3, 30000);
        QSignalSpy ended(&w.session, &GameSession::demoChanged);

        end(w, file);
        QVERIFY(!w.session.demo());
        QCOMPARE(ended.count(), 1);
        QVERIFY(!w.form.windowTitle().contains(QStringLiteral("Демонстрация")));
        QCOMPARE(w.session.game().size(), (kvarnis::BoardSize{side, side}));
        if (playerMatchBack) {
            QVERIFY(withoutCandidates(w.session.game().state()) == withoutCandidates(player));
            QVERIFY(w.session.keptMatch().history == history);
            QVERIFY(w.session.canUndo());
        } else if (marksAfter >= 0) {
            QCOMPARE(marks(w.session.game().board()), marksAfter);
        }
        // Nothing of the demo moves on after it.
        const kvarnis::MatchState after = w.session.game().state();
        QTest::qWait(600);
        QVERIFY(w.session.game().state() == after);
    }
};

QTEST_MAIN(DemoTest)
#include "DemoTest.moc"
