// SPDX-License-Identifier: GPL-3.0-or-later
// What the program offers beyond the classic game: every one a command or a
// switch, off by default.
#include "../UiTestSupport.h"
#include "game/Game.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/main/BoardView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QWheelEvent>

using kvarnis::Cell;
using kvarnis::CellText;

namespace {

// A board whose every cell but the last is taken, so that one click ends it.
void almostFull(GameSession& session, int side, int player, int computer) {
    editMatch(session, [&](kvarnis::MatchState& s) {
        s.board = kvarnis::Board({side, side});
        s.defenceWeights = kvarnis::WeightGrid({side, side});
        s.attackWeights = kvarnis::WeightGrid({side, side});
        s.occupied = kvarnis::MarkGrid({side, side});
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                if (c != side - 1 || r != side - 1) {
                    s.board.setKind({c, r}, (c + r) % 2 == 0 ? CellText::UpperX : CellText::UpperO);
                }
            }
        }
        s.scores.player = player;
        s.scores.computer = computer;
        s.flags.firstMove = false;
    });
}

void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(10, 10);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class ComfortsTest : public QObject {
    Q_OBJECT

    // Each case in a folder of its own: what one keeps in extra.ini would
    // otherwise be the next one's start.
    std::unique_ptr<ProgramFolder> folder;

  private slots:
    void init() { folder = std::make_unique<ProgramFolder>(); }
    void cleanup() { folder.reset(); }

    void switchesAreOffAndInTheSettingsMenu() {
        KvarnisWindows w;
        const QList<QAction*> items = widget<QMenu>(w.form, "MOptions")->actions();
        QStringList captions;
        for (QAction* a : items) {
            if (a->isCheckable()) {
                captions << a->text();
                QVERIFY2(!a->isChecked(), qPrintable(a->text()));
            }
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("Отмечать ход компьютера"),
                                        QStringLiteral("Продолжать прерванную игру"),
                                        QStringLiteral("Звук")}));
        // They come after the classic items.
        QCOMPARE(items.indexOf(widget<QAction>(w.form, "N11")), 0);
        QCOMPARE(items.indexOf(widget<QAction>(w.form, "N12")), 1);
        widget<QAction>(w.form, "actionSound")->trigger();
        QVERIFY(w.settings.isOn(AppSettings::Switch::Sound));
        w.settings.setOn(AppSettings::Switch::Sound, false);
        QVERIFY(!widget<QAction>(w.form, "actionSound")->isChecked());
    }

    void resultOfAFinishedMatchInTheTitle_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("computer");
        QTest::addColumn<QString>("title");
        QTest::newRow("won") << 7 << 5 << QStringLiteral("Кварнис. Вы выиграли 7:5");
        // The winner's score first.
        QTest::newRow("lost") << 5 << 7 << QStringLiteral("Кварнис. Компьютер выиграл 7:5");
        QTest::newRow("lost, none") << 0 << 8 << QStringLiteral("Кварнис. Компьютер выиграл 8:0");
        QTest::newRow("won, none") << 3 << 0 << QStringLiteral("Кварнис. Вы выиграли 3:0");
        QTest::newRow("drawn") << 6 << 6 << QStringLiteral("Кварнис. Ничья 6:6");
    }
    void resultOfAFinishedMatchInTheTitle() {
        QFETCH(int, player);
        QFETCH(int, computer);
        QFETCH(QString, title);
        KvarnisWindows w;
        almostFull(w.session, 4, player, computer);
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Кварнис."));
        QVERIFY(w.session.playCell({3, 3}));
        QVERIFY(widget<QFrame>(w.form, "PanelNew")->isVisibleTo(&w.form));
        QCOMPARE(w.form.windowTitle(), title);
        QCOMPARE(widget<QLabel>(w.form, "Label1")->text(),
                 QStringLiteral("Игра закончилась.\nНачать заново?"));
        // The record counts it once; a new match takes the result away.
        const AppSettings::Record record = w.settings.record();
        QCOMPARE(record.won + record.lost + record.drawn, 1);
        QCOMPARE(record.best, player);
        widget<QAction>(w.form, "N1")->trigger();
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Кварнис."));
    }

    void statisticsCountEveryFinishedMatch() {
        KvarnisWindows w;
        for (const auto& [player, computer] :
             {std::pair{3, 1}, std::pair{0, 2}, std::pair{9, 4}, std::pair{1, 1}}) {
            widget<QAction>(w.form, "N1")->trigger();
            almostFull(w.session, 3, player, computer);
            w.session.playCell({2, 2});
        }
        QCOMPARE(w.settings.record(), (AppSettings::Record{2, 1, 1, 9}));
        const QString text = w.form.recordText();
        QVERIFY2(text.contains(QStringLiteral("Выиграно матчей: 2")) &&
                     text.contains(QStringLiteral("Проиграно матчей: 1")) &&
                     text.contains(QStringLiteral("Ничьих: 1")) &&
                     text.contains(QStringLiteral(": 9")),
                 qPrintable(text));
        QCOMPARE(widget<QAction>(w.form, "actionStatistics")->text(), QStringLiteral("Статистика"));
        QVERIFY(widget<QMenu>(w.form, "MHelp")
                    ->actions()
                    .contains(widget<QAction>(w.form, "actionStatistics")));
    }

    void computerMoveIsFramedOnlyWhenAsked() {
        KvarnisWindows w;
        w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(5));
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        w.session.playCell({7, 7});
        QVERIFY(view->framedCells(BoardView::Frames::ComputerMove).empty());
        widget<QAction>(w.form, "actionMarkComputerMove")->trigger();
        const auto framed = view->framedCells(BoardView::Frames::ComputerMove);
        QCOMPARE(framed.size(), std::size_t{1});
        QCOMPARE(w.session.game().board().kind(framed.front()), CellText::LowerO);
        widget<QAction>(w.form, "actionMarkComputerMove")->trigger();
        QVERIFY(view->framedCells(BoardView::Frames::ComputerMove).empty());
    }

    void computerMoveOutOfSightIsScrolledTo() {
        KvarnisWindows w;
        w.settings.setOn(AppSettings::Switch::MarkComputerMove, true);
        w.session.resizeBoard(QStringLiteral("300"));
        // The computer's three in the far corner: with no threat of the player
        // it attacks, beside its three.
        editMatch(w.session, [](kvarnis::MatchState& s) {
            for (int c = 290; c < 293; ++c) {
                s.board.setKind({c, 295}, CellText::LowerO);
            }
            s.flags.firstMove = false;
        });
        w.form.resize(500, 450);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        view->setCurrentCell({0, 0});
        QVERIFY(w.session.playCell({1, 1}));
        const auto framed = view->framedCells(BoardView::Frames::ComputerMove);
        QCOMPARE(framed.size(), std::size_t{1});
        QVERIFY2(
            framed.front().col >= 289 && framed.front().row == 295,
            qPrintable(QStringLiteral("%1 %2").arg(framed.front().col).arg(framed.front().row)));
        QVERIFY(view->viewport()->rect().contains(view->cellRect(framed.back())));
    }

    void zoomChangesTheBoardFontByOneStep() {
        KvarnisWindows w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.settings.loadFontFile();
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        QCOMPARE(view->boardFont().pointSize(), 8);
        QTest::keyClick(&w.form, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 9);
        QCOMPARE(view->cellSide(), QFontMetrics(view->boardFont()).height());
        QCOMPARE(widget<QComboBox>(w.options, "CBFONTS")->currentText(), QStringLiteral("9"));
        QTest::keyClick(&w.form, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&w.form, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 7);
        wheel(view->viewport(), 240, Qt::ControlModifier); // two notches up
        QCOMPARE(view->boardFont().pointSize(), 9);
        QCOMPARE(w.settings.fontPoints(), 9);
        wheel(view->viewport(), -120, Qt::NoModifier); // a plain wheel scrolls
        QCOMPARE(view->boardFont().pointSize(), 9);
        // Within the sizes a font may have.
        w.settings.setFont(w.settings.fontName(), 1);
        QTest::keyClick(&w.form, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 1);
        w.settings.setFont(w.settings.fontName(), 500);
        QTest::keyClick(&w.form, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 500);
        QCOMPARE(widget<QComboBox>(w.options, "CBFONTS")->currentText(), QStringLiteral("500"));
    }

    void switchesAndRecordLastAcrossStarts() {
        {
            KvarnisWindows w;
            QVERIFY(!folder->exists(QStringLiteral("extra.ini")));
            widget<QAction>(w.form, "actionSound")->trigger();
            widget<QAction>(w.form, "actionResumeMatch")->trigger();
            almostFull(w.session, 3, 4, 2);
            w.session.playCell({2, 2});
        }
        QVERIFY(folder->read(QStringLiteral("extra.ini")).contains("Won=1"));
        QVERIFY(!folder->exists(QStringLiteral("conf.dat"))); // nothing of the classic files
        KvarnisWindows again;
        QVERIFY(again.settings.isOn(AppSettings::Switch::Sound));
        QVERIFY(again.settings.isOn(AppSettings::Switch::ResumeMatch));
        QVERIFY(!again.settings.isOn(AppSettings::Switch::MarkComputerMove));
        QVERIFY(widget<QAction>(again.form, "actionSound")->isChecked());
        QCOMPARE(again.settings.record(), (AppSettings::Record{1, 0, 0, 4}));
    }

    void matchInProgressIsKeptOnlyWhenAsked() {
        ErrorCollector errors;
        kvarnis::MatchState played;
        {
            KvarnisWindows w;
            w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(8));
            w.session.playCell({3, 3});
            w.session.playCell({4, 4});
            w.form.close(); // the switch is off: nothing kept
            QVERIFY(!folder->exists(QStringLiteral("match.dat")));
            w.settings.setOn(AppSettings::Switch::ResumeMatch, true);
            played = w.session.game().state();
            w.form.close();
            QVERIFY(folder->exists(QStringLiteral("match.dat")));
        }
        {
            KvarnisWindows resumed;
            QCOMPARE(resumed.session.game().state(), played);
            QCOMPARE(widget<QLabel>(resumed.form, "labPl")->text(),
                     QString::number(played.scores.player));
            // A finished match is not kept, nor is an empty one.
            widget<QAction>(resumed.form, "N1")->trigger();
            resumed.form.close();
            QVERIFY(!folder->exists(QStringLiteral("match.dat")));
        }
        {
            KvarnisWindows fresh;
            QCOMPARE(countKind(fresh.session.game().board(), CellText::Empty),
                     fresh.session.game().board().size().cellCount());
            almostFull(fresh.session, 3, 1, 0);
            fresh.session.playCell({2, 2});
            fresh.form.close();
            QVERIFY(!folder->exists(QStringLiteral("match.dat")));
        }
        QVERIFY(errors.messages.isEmpty());
    }

    void bothSoundsAreInTheProgram() {
        for (const char* name : {":/sounds/player-row.wav", ":/sounds/computer-row.wav"}) {
            QFile file(QString::fromLatin1(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), name);
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.size() > 1000, name);
            QCOMPARE(bytes.left(4), QByteArray("RIFF"));
            QCOMPARE(bytes.mid(8, 4), QByteArray("WAVE"));
        }
    }

    void soundSwitchOnAMachineWithoutAudio() {
        KvarnisWindows w;
        ErrorCollector errors;
        almostFull(w.session, 6, 0, 0);
        editMatch(w.session, [](kvarnis::MatchState& s) {
            s.board = kvarnis::Board({6, 6});
            for (int c = 0; c < 4; ++c) {
                s.board.setKind({c, 0}, CellText::LowerX);
            }
        });
        w.session.playCell({4, 0}); // off: nothing asked
        QCOMPARE(w.sounds.asked(), 0);
        widget<QAction>(w.form, "actionSound")->trigger();
        editMatch(w.session, [](kvarnis::MatchState& s) {
            for (int c = 0; c < 4; ++c) {
                s.board.setKind({c, 2}, CellText::LowerX);
            }
        });
        w.session.playCell({4, 2});
        QCOMPARE(w.sounds.asked(), 1);
        QVERIFY(errors.messages.isEmpty());
    }
};

KVARNIS_UI_TEST_MAIN(ComfortsTest)
#include "ComfortsTest.moc"
