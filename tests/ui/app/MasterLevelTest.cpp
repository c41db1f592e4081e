// SPDX-License-Identifier: GPL-3.0-or-later
// The searching levels in the windows: chosen after the classic three and
// kept beside the classic files; "Мастер" thinking off the window's thread while the window shows
// it, ignoring the board meanwhile, and stopped at once by the commands that change the match, its
// answer thrown away.
#include "../UiTestSupport.h"
#include "game/Game.h"
#include "game/Level.h"
#include "game/Search.h"
#include "storage/GameFile.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/main/BoardView.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

#include <functional>

using kvarnis::Cell;
using kvarnis::CellText;

Q_DECLARE_METATYPE(std::function<void(KvarnisWindows&)>)

namespace {

using Command = std::function<void(KvarnisWindows&)>;

int marksOf(const kvarnis::Board& board, CellText kind) {
    int count = 0;
    for (int r = 0; r < board.size().rows; ++r) {
        for (int c = 0; c < board.size().cols; ++c) {
            count += board.kind({c, r}) == kind ? 1 : 0;
        }
    }
    return count;
}

// Waits for the search under way to end (it always ends on its own).
void waitForAnswer(KvarnisWindows& w) {
    QTRY_VERIFY_WITH_TIMEOUT(!w.session.thinking(), 30000);
}

} // namespace

class MasterLevelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;

  private slots:
    void init() { folder = std::make_unique<ProgramFolder>(); }
    void cleanup() { folder.reset(); }

    // Weakest to strongest after the classic three, the strongest last.
    void searchingLevelsAreChosenAndKeptInExtraIni_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("kept"); // extra.ini's [Computer] section
        QTest::newRow("Ученик") << QStringLiteral("apprentice")
                                << QStringLiteral("Ученик. Видит ход-другой вперёд.")
                                << QByteArray("[Computer]\nLevel=apprentice\n");
        QTest::newRow("Мастер") << QStringLiteral("master")
                                << QStringLiteral("Мастер. Думает на несколько ходов вперёд.")
                                << QByteArray("[Computer]\nMaster=1\n");
        QTest::newRow("Гроссмейстер")
            << QStringLiteral("grandmaster")
            << QStringLiteral("Гроссмейстер. Просчитывает атаки до конца.")
            << QByteArray("[Computer]\nLevel=grandmaster\n");
    }

    void searchingLevelsAreChosenAndKeptInExtraIni() {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QByteArray, kept);
        const int level = kvarnis::Level::withKey(key.toStdString())->number();
        {
            KvarnisWindows w;
            auto* slider = widget<QSlider>(w.options, "TBAI");
            QCOMPARE(slider->minimum(), 0);
            QCOMPARE(slider->maximum(), kvarnis::Level::withKey("grandmaster")->number());
            slider->setValue(1);
            slider->setValue(level);
            QCOMPARE(w.settings.aiLevel(), level);
            QCOMPARE(widget<QLabel>(w.options, "PAI")->text(), caption);
            QVERIFY(folder->read(QStringLiteral("extra.ini")).contains(kept));
            w.form.close();
        }
        // conf.dat keeps its classic level: the one chosen before.
        const QList<QByteArray> conf = folder->read(QStringLiteral("conf.dat")).split('\n');
        QVERIFY(conf.size() > 5);
        QCOMPARE(conf[5].trimmed(), QByteArray("1"));
        {
            KvarnisWindows w;
            QCOMPARE(w.settings.aiLevel(), level);
            QCOMPARE(widget<QSlider>(w.options, "TBAI")->value(), level);
            widget<QSlider>(w.options, "TBAI")->setValue(2);
            w.form.close();
        }
        // Back to a classic level: extra.ini no longer reads as a searching one.
        KvarnisWindows classic;
        QCOMPARE(classic.settings.aiLevel(), 2);
    }

    void theComputerThinksWhileTheWindowLives() {
        KvarnisWindows w;
        w.settings.setAiLevel(kvarnis::Level::master().number());
        QSignalSpy turns(&w.session, &GameSession::turnPlayed);
        auto* thinkingWord = widget<QLabel>(w.form, "LabThinking");
        auto* board = widget<BoardView>(w.form, "StringGrid1");

        QVERIFY(!w.session.playCell({7, 7})); // the turn comes later
        QVERIFY(w.session.thinking());
        QCOMPARE(w.session.pendingCell(), std::optional<Cell>(Cell{7, 7}));
        QCOMPARE(w.session.game().board().kind({7, 7}), CellText::Empty);
        QVERIFY(thinkingWord->isVisibleTo(&w.form));
        QCOMPARE(board->viewport()->cursor().shape(), Qt::BusyCursor);
        // The board takes no other move meanwhile.
        QVERIFY(!w.session.playCell({3, 3}));

        waitForAnswer(w);
        QCOMPARE(turns.count(), 1);
        const kvarnis::Board& after = w.session.game().board();
        QCOMPARE(after.kind({7, 7}), CellText::LowerX);
        QCOMPARE(after.kind({3, 3}), CellText::Empty);
        QCOMPARE(marksOf(after, CellText::LowerO), 1);
        QCOMPARE(w.session.computerCells().size(), std::size_t{1});
        QVERIFY(!w.session.pendingCell());
        QVERIFY(!thinkingWord->isVisibleTo(&w.form));
        QCOMPARE(board->viewport()->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(w.session.canUndo());
    }

    // The window closed while the computer thinks: the close keeps the match
    // as it stood before the click, the windows go at once with the search
    // still under way, and nothing it would have said reaches anything. The
    // next start shows the match as it was kept.
    void closingWhileTheComputerThinks() {
        folder->put(QStringLiteral("extra.ini"),
                    "[Switches]\nResumeMatch=1\n[Computer]\nMaster=1\n");
        auto w = std::make_unique<KvarnisWindows>();
        QVERIFY(!w->session.playCell({7, 7}));
        waitForAnswer(*w);
        const kvarnis::MatchState before = w->session.game().state();
        QVERIFY(!w->session.playCell({0, 14}));
        QVERIFY(w->session.thinking());
        QVERIFY(w->form.close());
        QVERIFY(w->session.game().state() == before);
        w.reset();

        KvarnisWindows again;
        QVERIFY(!again.session.thinking());
        QCOMPARE(again.session.game().board(), before.board);
        QCOMPARE(again.session.game().board().kind({0, 14}), CellText::Empty);
        QVERIFY(again.session.canUndo());
    }

    // Each command that changes the match stops the search at once and
    // throws its answer away: nothing of it reaches the match it left.
    void commandsStopTheSearch_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("marksLeft"); // on the board after the command
        QTest::newRow("new match") << Command([](KvarnisWindows& w) { w.session.newMatch(); }) << 0;
        QTest::newRow("panel's new game")
            << Command([](KvarnisWindows& w) { w.session.startOver(); }) << 0;
        QTest::newRow("undo") << Command([](KvarnisWindows& w) {
            widget<QAction>(w.form, "actionUndo")->trigger();
        }) << 0;
        QTest::newRow("resize") << Command([](KvarnisWindows& w) { w.session.resizeBoard(20); })
                                << 2;
        QTest::newRow("crossed-out lists cleared for a load")
            << Command([](KvarnisWindows& w) { w.session.clearCrossedOut(); }) << 2;
        QTest::newRow("load") << Command([](KvarnisWindows& w) {
            kvarnis::Board saved({15, 15});
            for (const Cell cell : {Cell{2, 3}, Cell{3, 3}, Cell{4, 3}}) {
                saved.setKind(cell, CellText::LowerX);
            }
            QTemporaryDir dir;
            const std::string file = dir.filePath(QStringLiteral("three.dorv")).toStdString();
            kvarnis::storage::writeGameFile(saved, file);
            w.session.loadGame(file);
        }) << 3;
    }

    void commandsStopTheSearch() {
        QFETCH(Command, command);
        QFETCH(int, marksLeft);
        KvarnisWindows w;
        w.settings.setAiLevel(kvarnis::Level::master().number());
        QVERIFY(!w.session.playCell({7, 7}));
        waitForAnswer(w); // one whole turn to undo
        QSignalSpy turns(&w.session, &GameSession::turnPlayed);
        QCOMPARE(w.session.game().board().kind({0, 14}), CellText::Empty);
        QVERIFY(!w.session.playCell({0, 14}));
        QVERIFY(w.session.thinking());

        command(w);
        QVERIFY(!w.session.thinking());
        QVERIFY(!w.session.pendingCell());
        QVERIFY(!widget<QLabel>(w.form, "LabThinking")->isVisibleTo(&w.form));
        const kvarnis::MatchState left = w.session.game().state();
        QCOMPARE(marksOf(left.board, CellText::LowerX) + marksOf(left.board, CellText::LowerO),
                 marksLeft);
        // Whatever the stopped search would have said never comes.
        QTest::qWait(300);
        QCOMPARE(turns.count(), 0);
        QVERIFY(w.session.game().state() == left);
        // And the board takes moves again.
        QVERIFY(!w.session.playCell({1, 1}));
        waitForAnswer(w);
        QCOMPARE(turns.count(), 1);
        QCOMPARE(w.session.game().board().kind({1, 1}), CellText::LowerX);
    }

    void theHintIsWorkedOutOffTheWindowsThread() {
        KvarnisWindows w; // the classic default level: the hint searches all the same
        w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(5));
        QVERIFY(w.session.playCell({7, 7}));
        QSignalSpy hints(&w.session, &GameSession::hintChanged);
        widget<QAction>(w.form, "actionHint")->trigger();
        QVERIFY(w.session.thinking());
        QVERIFY(hints.wait(30000));
        const std::vector<Cell> cells = w.session.hintCells();
        QVERIFY(!cells.empty());
        QCOMPARE(cells, kvarnis::Match::hintFor(w.session.game().board()));
        QCOMPARE(widget<BoardView>(w.form, "StringGrid1")->framedCells(BoardView::Frames::Hint),
                 cells);
        // A move does not wait for a hint: it is dropped.
        widget<QAction>(w.form, "actionHint")->trigger();
        QVERIFY(w.session.thinking());
        QVERIFY(w.session.playCell({0, 0}));
        QVERIFY(!w.session.thinking());
        QTest::qWait(300);
        QVERIFY(w.session.hintCells().empty());
    }
};

QTEST_MAIN(MasterLevelTest)
#include "MasterLevelTest.moc"
