// SPDX-License-Identifier: GPL-3.0-or-later
// What the program keeps from one run to the next, as the player meets it:
// the record counts a match once whatever happens between its end and the
// next start, a loaded game is played but not counted, counts stop at their
// largest value, a refused extra.ini or match.dat is set aside and never lost,
// a kept match comes back with its history and is kept again seconds after
// each turn, and what killed writes left goes at start. A "kill" here is the
// program's objects gone without a close.
#include "../UiTestSupport.h"
#include "game/Game.h"
#include "storage/MatchFile.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/main/BoardView.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

using kvarnis::Cell;

namespace {

const QString kExtra = QStringLiteral("extra.ini");
const QString kMatch = QStringLiteral("match.dat");
const QByteArray kResumeOn("[Switches]\r\nResumeMatch=1\r\n");

void trigger(KvarnisWindows& w, const char* item) {
    widget<QAction>(w.form, item)->trigger();
}

// A 3 by 3 game file whose last cell, (2, 2), is free.
QByteArray almostFullGameFile() {
    QByteArray text("3\r\n3\r\n");
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            text += c == 2 && r == 2 ? "" : (c + r) % 2 == 0 ? "X" : "O";
            text += "\r\n";
        }
    }
    return text;
}

} // namespace

class KeptAcrossRunsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<KvarnisWindows> w;

    void startAgain() {
        w.reset();
        w = std::make_unique<KvarnisWindows>();
    }
    // Waits for the keeping that follows a change, as a kill a few seconds
    // after a turn would find it.
    void waitUntilKept(const std::function<bool()>& kept) {
        QTRY_VERIFY_WITH_TIMEOUT(kept(), 3 * static_cast<int>(MatchKeeper::kDelay.count()));
    }

  private slots:
    void init() { folder = std::make_unique<ProgramFolder>(); }
    void cleanup() {
        w.reset();
        folder.reset();
    }

    // Steps: f the last free cell played (the match ends), u undo, r redo,
    // c close, k the background keeping waited for, x a kill, s a start.
    void aMatchIsCountedOnce_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("undone, closed, played again") << QStringLiteral("fucsf");
        QTest::newRow("undone, closed, redone") << QStringLiteral("fucsr");
        QTest::newRow("three times over") << QStringLiteral("fucsfucsfucsf");
        QTest::newRow("killed after the last move") << QStringLiteral("kfxsf");
        QTest::newRow("undone, kept, killed, redone") << QStringLiteral("fukxsr");
    }
    void aMatchIsCountedOnce() {
        QFETCH(QString, steps);
        ErrorCollector errors;
        folder->put(kExtra, kResumeOn);
        w = std::make_unique<KvarnisWindows>();
        almostFull(w->session, 3, 2, 2);
        for (const QChar step : steps) {
            switch (step.toLatin1()) {
            case 'f':
                QVERIFY(w->session.playCell({2, 2}));
                break;
            case 'u':
                trigger(*w, "actionUndo");
                break;
            case 'r':
                trigger(*w, "actionRedo");
                break;
            case 'c':
                QVERIFY(w->form.close());
                break;
            case 'k':
                waitUntilKept([&] { return folder->exists(kMatch); });
                break;
            case 'x':
                w.reset();
                break;
            case 's':
                startAgain();
                break;
            }
        }
        QCOMPARE(w->form.windowTitle(), QStringLiteral("Кварнис. Ничья 2:2"));
        QVERIFY2(w->form.recordText().contains(QStringLiteral("Ничьих: 1\n")),
                 qPrintable(w->form.recordText()));
        QVERIFY(folder->read(kExtra).contains("Drawn=1\r\n"));
        QVERIFY2(errors.messages.isEmpty(), qPrintable(errors.messages.join('\n')));
    }

    // A game loaded from a file is played but not counted, also when it is
    // finished after a restart.
    void aLoadedGameIsNotCounted_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("finished at once") << false;
        QTest::newRow("finished after a restart") << true;
    }
    void aLoadedGameIsNotCounted() {
        QFETCH(bool, restart);
        ErrorCollector errors;
        folder->put(kExtra, kResumeOn);
        folder->put(QStringLiteral("loaded.dorv"), almostFullGameFile());
        w = std::make_unique<KvarnisWindows>();
        trigger(*w, "N1");
        w->files.chooseFile = [&](GameFiles::Dialog, QWidget*) {
            return folder->file(QStringLiteral("loaded.dorv"));
        };
        trigger(*w, "N2");
        QVERIFY(w->session.game().board().isFree({2, 2}));
        if (restart) {
            QVERIFY(w->form.close());
            startAgain();
        }
        QVERIFY(w->session.playCell({2, 2}));
        QCOMPARE(w->form.windowTitle(), QStringLiteral("Кварнис. Ничья 0:0"));
        QVERIFY2(w->form.recordText().contains(QStringLiteral("Ничьих: 0\n")),
                 qPrintable(w->form.recordText()));
        QVERIFY(!folder->read(kExtra).contains("Drawn=1"));
        QVERIFY2(errors.messages.isEmpty(), qPrintable(errors.messages.join('\n')));
    }

    void countsStopAtTheirLargest_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("computer");
        QTest::newRow("won") << QByteArray("Won") << QStringLiteral("Выиграно матчей") << 3 << 1;
        QTest::newRow("lost") << QByteArray("Lost") << QStringLiteral("Проиграно матчей") << 1 << 3;
        QTest::newRow("drawn") << QByteArray("Drawn") << QStringLiteral("Ничьих") << 2 << 2;
    }
    void countsStopAtTheirLargest() {
        QFETCH(QByteArray, key);
        QFETCH(QString, caption);
        QFETCH(int, player);
        QFETCH(int, computer);
        folder->put(kExtra, "[Statistics]\r\n" + key + "=2147483647\r\n");
        w = std::make_unique<KvarnisWindows>();
        almostFull(w->session, 3, player, computer);
        QVERIFY(w->session.playCell({2, 2}));
        QVERIFY2(w->form.recordText().contains(caption + QStringLiteral(": 2147483647")),
                 qPrintable(w->form.recordText()));
        QVERIFY(folder->read(kExtra).contains(key + "=2147483647\r\n"));
        startAgain();
        QVERIFY(w->form.recordText().contains(caption + QStringLiteral(": 2147483647")));
    }

    // A refused extra.ini or match.dat goes to FILE.refused, whole, and the
    // message says so; one that cannot be moved stays as it is all the run.
    // Neither takes the other file with it.
    void aRefusedFileIsNeverLost_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("movable");
        QTest::newRow("extra.ini too large") << kExtra << true;
        QTest::newRow("extra.ini too large, not movable") << kExtra << false;
        QTest::newRow("match.dat in no known format") << kMatch << true;
        QTest::newRow("match.dat in no known format, not movable") << kMatch << false;
    }
    void aRefusedFileIsNeverLost() {
        QFETCH(QString, name);
        QFETCH(bool, movable);
        // A kept match from an earlier run, with its switch.
        folder->put(kExtra, kResumeOn);
        w = std::make_unique<KvarnisWindows>();
        QVERIFY(w->session.playCell({7, 7}));
        QVERIFY(w->form.close());
        w.reset();
        const QByteArray keptMatch = folder->read(kMatch);
        QVERIFY(!keptMatch.isEmpty());

        const QByteArray refused = name == kExtra ? kResumeOn + "[Statistics]\r\nWon=7\r\n;" +
                                                        QByteArray(1024 * 1024, 'x') + "\r\n"
                                                  : QByteArray("kvarnis-match 9\r\nsize 15 15\r\n");
        folder->put(name, refused);
        const QString aside = name + QStringLiteral(".refused");
        if (!movable) {
            // A folder that is not empty cannot be replaced by a rename.
            QVERIFY(QDir(folder->file(QString())).mkpath(aside + QStringLiteral("/inside")));
        }
        ErrorCollector errors;
        w = std::make_unique<KvarnisWindows>();
        QCOMPARE(errors.messages.size(), 1);
        const QString& message = errors.messages.front();
        QVERIFY2(message.contains(
                     movable ? QStringLiteral("переименован в «%1»").arg(folder->file(aside))
                             : QStringLiteral("оставлен на месте")),
                 qPrintable(message));
        if (movable) {
            QCOMPARE(folder->read(aside), refused);
        }
        // The defaults apply: nothing of the refused file is taken.
        QVERIFY(w->form.recordText().contains(QStringLiteral("Выиграно матчей: 0")));
        QVERIFY(w->session.game().board().isFree({7, 7}));

        // The run goes on: a switch changed, a turn, a close.
        trigger(*w, "actionSound");
        QVERIFY(w->session.playCell({3, 3}));
        QVERIFY(w->form.close());
        QCOMPARE(errors.messages.size(), 1);
        if (movable) {
            QCOMPARE(folder->read(aside), refused);
        } else {
            QCOMPARE(folder->read(name), refused);
        }
        if (name == kExtra) {
            // The switch was off by default: the kept match of the earlier
            // run was never read, so it stays as it was.
            QCOMPARE(folder->read(kMatch), keptMatch);
            QCOMPARE(folder->read(kExtra).contains("Sound=1"), movable);
        } else if (movable) {
            QVERIFY(kvarnis::storage::readMatchFile(folder->file(kMatch).toStdString()));
        }
    }

    // A match.dat whose turns do not lead to its board (edited by hand, or
    // written by a faulty version): the board comes back without its history,
    // the file is kept aside whole, and the player is told.
    void aHistoryThatMissesItsBoardIsSetAside() {
        folder->put(kExtra, kResumeOn);
        w = std::make_unique<KvarnisWindows>();
        w->session.setRandom(std::make_unique<kvarnis::SeededRandom>(5));
        for (const Cell cell : {Cell{7, 7}, Cell{3, 3}}) {
            QVERIFY(w->session.playCell(cell));
        }
        QVERIFY(w->form.close());
        w.reset();
        const std::string file = folder->file(kMatch).toStdString();
        auto kept = kvarnis::storage::readMatchFile(file);
        QVERIFY(kept && kept->history && kept->history->turns.size() == 2);
        // A mark no turn made.
        QVERIFY(kept->state.board.isFree({0, 14}));
        kept->state.board.setKind({0, 14}, kvarnis::CellText::LowerX);
        kvarnis::storage::writeMatchFile(*kept, file);
        const QByteArray disagreeing = folder->read(kMatch);

        ErrorCollector errors;
        w = std::make_unique<KvarnisWindows>();
        QCOMPARE(errors.messages.size(), 1);
        const QString aside = kMatch + QStringLiteral(".refused");
        QVERIFY2(errors.messages.front().contains(folder->file(aside)),
                 qPrintable(errors.messages.front()));
        QCOMPARE(folder->read(aside), disagreeing);
        // The board as the file has it, with nothing to take back.
        QVERIFY(w->session.game().board() == kept->state.board);
        QVERIFY(!widget<QAction>(w->form, "actionUndo")->isEnabled());
        // The run goes on and keeps its match; the file set aside stays.
        QVERIFY(w->session.playCell({12, 12}));
        QVERIFY(w->form.close());
        QCOMPARE(folder->read(aside), disagreeing);
        const auto again = kvarnis::storage::readMatchFile(file);
        QVERIFY(again && again->state == w->session.game().state());
        QCOMPARE(errors.messages.size(), 1);
    }

    // A match.dat whose board is full (made by hand, or kept as it ended by
    // an older version) comes back ended: the panel, the result, and the
    // record counts it once, unless the record has it already.
    void aMatchKeptAsEndedEnds_data() {
        QTest::addColumn<bool>("inRecord");
        QTest::newRow("not yet in the record") << false;
        QTest::newRow("in the record") << true;
    }
    void aMatchKeptAsEndedEnds() {
        QFETCH(bool, inRecord);
        w = std::make_unique<KvarnisWindows>();
        almostFull(w->session, 3, 3, 1);
        kvarnis::MatchState ended = w->session.game().state();
        ended.board.setKind({2, 2}, kvarnis::CellText::UpperX);
        const auto id = kvarnis::storage::MatchId::fresh();
        kvarnis::storage::writeMatchFile({ended, id, true, {}, std::nullopt},
                                         folder->file(kMatch).toStdString());
        w.reset();
        folder->put(kExtra,
                    kResumeOn + (inRecord ? "[Statistics]\r\nWon=1\r\nCountedMatch=" +
                                                QByteArray::fromStdString(id.text()) + "\r\n"
                                          : QByteArray()));
        for (int start = 0; start < 2; ++start) {
            w = std::make_unique<KvarnisWindows>();
            QVERIFY(widget<QFrame>(w->form, "PanelNew")->isVisibleTo(&w->form));
            QCOMPARE(w->form.windowTitle(), QStringLiteral("Кварнис. Вы выиграли 3:1"));
            QVERIFY2(w->form.recordText().contains(QStringLiteral("Выиграно матчей: 1\n")),
                     qPrintable(w->form.recordText()));
            // Killed: the file stays for the next start, which counts nothing.
            w.reset();
        }
    }

    // An extra.ini written by hand keeps every byte the program does not own,
    // the match it counted last included, until another match is counted.
    void extraIniKeepsWhatItDoesNotOwn() {
        const QByteArray text("; written by hand\n[Switches]\nMarkComputerMove=0\nResumeMatch=0\n"
                              "Sound = 0 ; off for now\nVolume=11\n[Statistics]\nWon=4\nLost=0\n"
                              "Drawn=0\nBest=2 # so far\nCountedMatch=0123456789abcdef\n"
                              "no equals sign here\n[Mine]\nkey=value\n");
        folder->put(kExtra, text);
        w = std::make_unique<KvarnisWindows>();
        trigger(*w, "actionSound");
        QByteArray expected = text;
        expected.replace("Sound = 0 ;", "Sound = 1 ;");
        QCOMPARE(folder->read(kExtra), expected);
        almostFull(w->session, 3, 3, 1);
        QVERIFY(w->session.playCell({2, 2}));
        const QString counted = QString::fromLatin1(folder->read(kExtra));
        const QRegularExpression shape(QStringLiteral(
            "^; written by hand\n\\[Switches\\]\nMarkComputerMove=0\nResumeMatch=0\n"
            "Sound = 1 ; off for now\nVolume=11\n\\[Statistics\\]\nWon=5\nLost=0\nDrawn=0\n"
            "Best=3 # so far\nCountedMatch=[0-9a-f]{16}\nno equals sign "
            "here\nRecent=3:1\n\\[Mine\\]\n"
            "key=value\n$"));
        QVERIFY2(shape.match(counted).hasMatch(), qPrintable(counted));
        QVERIFY(!counted.contains(QStringLiteral("0123456789abcdef")));
    }

    // The frames of the computer's last move, undo and redo after a restart
    // are as they were before the close.
    void aResumedMatchIsAsItWas() {
        folder->put(kExtra, "[Switches]\r\nResumeMatch=1\r\nMarkComputerMove=1\r\n");
        w = std::make_unique<KvarnisWindows>();
        w->session.setRandom(std::make_unique<kvarnis::SeededRandom>(11));
        std::vector<kvarnis::MatchState> states{w->session.game().state()};
        for (const Cell cell : {Cell{7, 7}, Cell{3, 3}, Cell{11, 4}}) {
            QVERIFY(w->session.playCell(cell));
            states.push_back(w->session.game().state());
        }
        trigger(*w, "actionUndo");
        const std::vector<Cell> framed = w->session.computerCells();
        QVERIFY(!framed.empty());
        const QString record = w->form.recordText();
        QVERIFY(w->form.close());
        startAgain();

        BoardView* board = widget<BoardView>(w->form, "StringGrid1");
        QVERIFY(withoutCandidates(w->session.game().state()) == withoutCandidates(states[2]));
        QCOMPARE(board->framedCells(BoardView::Frames::ComputerMove), framed);
        QCOMPARE(widget<QLabel>(w->form, "labPl")->text(),
                 QString::number(states[2].scores.player));
        QCOMPARE(widget<QProgressBar>(w->form, "PBT1")->value(), 100);
        auto* undo = widget<QAction>(w->form, "actionUndo");
        auto* redo = widget<QAction>(w->form, "actionRedo");
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        redo->trigger();
        QVERIFY(withoutCandidates(w->session.game().state()) == withoutCandidates(states[3]));
        QVERIFY(!redo->isEnabled());
        for (int back = 2; back >= 0; --back) {
            undo->trigger();
            QVERIFY(withoutCandidates(w->session.game().state()) ==
                    withoutCandidates(states[static_cast<std::size_t>(back)]));
        }
        QVERIFY(!undo->isEnabled());
        QVERIFY(board->framedCells(BoardView::Frames::ComputerMove).empty());
        QCOMPARE(w->form.recordText(), record);
    }

    // With the switch on, a turn is kept within seconds, without a close; a
    // match no longer worth keeping (new and empty, or the switch turned off)
    // takes its file away just as soon.
    void aTurnIsKeptWithinSeconds() {
        ErrorCollector errors;
        folder->put(kExtra, kResumeOn);
        w = std::make_unique<KvarnisWindows>();
        QVERIFY(w->session.playCell({7, 7}));
        waitUntilKept([&] { return folder->exists(kMatch); });
        const auto kept = kvarnis::storage::readMatchFile(folder->file(kMatch).toStdString());
        QVERIFY(kept && kept->state == w->session.game().state());
        QVERIFY(kept->id == w->session.matchId());

        trigger(*w, "N1");
        waitUntilKept([&] { return !folder->exists(kMatch); });
        QVERIFY(w->session.playCell({7, 7}));
        waitUntilKept([&] { return folder->exists(kMatch); });
        trigger(*w, "actionResumeMatch");
        waitUntilKept([&] { return !folder->exists(kMatch); });
        QVERIFY2(errors.messages.isEmpty(), qPrintable(errors.messages.join('\n')));
    }

    // A match.dat this run did not read (the switch was off at start) is
    // neither removed nor replaced by a close.
    void aMatchFileNotReadIsLeftAlone() {
        folder->put(kMatch, "kept by an earlier run\r\n");
        w = std::make_unique<KvarnisWindows>();
        QVERIFY(w->session.playCell({7, 7}));
        trigger(*w, "N1");
        QVERIFY(w->form.close());
        QCOMPARE(folder->read(kMatch), QByteArray("kept by an earlier run\r\n"));
    }

    // The keeping in the background cannot write: told once, not at every
    // turn; the close asks as before.
    void aFailedKeepingIsToldOnce() {
        ErrorCollector errors;
        folder->put(kExtra, kResumeOn);
        w = std::make_unique<KvarnisWindows>();
        QVERIFY(QDir(folder->file(QString())).mkpath(kMatch + QStringLiteral("/inside")));
        w->session.setRandom(std::make_unique<kvarnis::SeededRandom>(2));
        for (const Cell cell : {Cell{7, 7}, Cell{3, 3}}) {
            QVERIFY(w->session.playCell(cell));
            QSignalSpy kept(&w->keeper, &MatchKeeper::keptInBackground);
            QVERIFY(kept.wait(3 * static_cast<int>(MatchKeeper::kDelay.count())));
        }
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages.front().contains(folder->file(kMatch)),
                 qPrintable(errors.messages.front()));
        QStringList asked;
        w->form.askCloseWithoutSaving = [&](const QString& question) {
            asked << question;
            return true;
        };
        QVERIFY(w->form.close());
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.front().contains(QStringLiteral("без сохранения прерванной игры")));
    }

    // What writes cut short by a kill left goes at start; files that only
    // look alike stay.
    void writeLeftoversGoAtStart() {
        const QStringList leftovers{
            QStringLiteral(".kvarnis-write.Xy12Zq"), QStringLiteral("conf.dat.aB3dE9"),
            QStringLiteral("extra.ini.000000"), QStringLiteral("save/game.dorv.Zx98Cv")};
        const QStringList others{QStringLiteral("conf.dat.bak"), QStringLiteral("notes.txt"),
                                 QStringLiteral("save/game.dorv"),
                                 QStringLiteral("save/.kvarnis-write")};
        QVERIFY(QDir(folder->file(QString())).mkpath(QStringLiteral("save")));
        for (const QString& name : leftovers + others) {
            folder->put(name, "bytes");
        }
        w = std::make_unique<KvarnisWindows>();
        for (const QString& name : leftovers) {
            QVERIFY2(!folder->exists(name), qPrintable(name));
        }
        for (const QString& name : others) {
            QVERIFY2(folder->exists(name), qPrintable(name));
        }
    }
};

KVARNIS_UI_TEST_MAIN(KeptAcrossRunsTest)
#include "KeptAcrossRunsTest.moc"
