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
#include <QScrollBar>
#include <QWheelEvent>

using kvarnis::Cell;
using kvarnis::CellText;

namespace {

// Won, lost, drawn and best, as "Статистика" shows them.
QList<int> counts(const kvarnis::storage::Record& record) {
    // The order matters to tests that pick by index: 0 to 2 count matches, and 3 is the player's
    // highest score, not a count.
    return {record.won.value(), record.lost.value(), record.drawn.value(), record.best.value()};
}

// The delta is in Qt's units of an eighth of a degree, so 120 is one notch of a usual mouse, and
// positive turns away from the user. The position is in the target's own coordinates.
void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers,
           QPointF at = QPointF(10, 10)) {
    // The pixel delta is left empty and the angle is vertical, so any sideways movement must come
    // from the modifier.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so tests can check the view right after the call without running
    // the event loop.
    QCoreApplication::sendEvent(target, &event);
}

// A board of 300 by 300 in a window of 500 by 450, shown, in the settings' font.
void showLargeBoard(KvarnisWindows& w) {
    // Far more cells than the window can show, so both scroll bars have room to move.
    w.session.resizeBoard(QStringLiteral("300"));
    w.form.resize(500, 450);
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    // With no Font.dat in the fresh folder this gives the default size, 8 points, from which the
    // zoom tests count.
    w.settings.loadFontFile();
}

// The scroll position as one point, horizontal in x, so that a single comparison covers both bars.
QPoint scrolled(const BoardView& view) {
    return {view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()};
}

} // namespace

// The cases make their own KvarnisWindows as locals, so that one case can start the program
// several times in the same folder, as the tests of kept switches and matches do.
class ComfortsTest : public QObject {
    Q_OBJECT

    // Each case in a folder of its own: what one keeps in extra.ini would
    // otherwise be the next one's start.
    std::unique_ptr<ProgramFolder> folder;

  private slots:
    // Has to come before any window is made, because the folder sets itself as the program folder
    // when constructed and windows take it up from there.
    void init() { folder = std::make_unique<ProgramFolder>(); }
    // By now the case's windows, being locals, are gone, so the folder is removed after its last
    // user.
    void cleanup() { folder.reset(); }

    void switchesAreOffAndInTheSettingsMenu() {
        KvarnisWindows w;
        const QList<QAction*> items = widget<QMenu>(w.form, "MOptions")->actions();
        QStringList captions;
        // Gathers the checkable items in menu order. Comparing the whole list also catches a
        // switch that was added, lost or moved.
        for (QAction* a : items) {
            if (a->isCheckable()) {
                captions << a->text();
                QVERIFY2(!a->isChecked(), qPrintable(a->text()));
            }
        }
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Отмечать ход компьютера"),
                              QStringLiteral("Продолжать прерванную игру"), QStringLiteral("Звук"),
                              QStringLiteral("Поле по размеру окна")}));
        // They come after the classic items.
        QCOMPARE(items.indexOf(widget<QAction>(w.form, "N11")), 0);
        QCOMPARE(items.indexOf(widget<QAction>(w.form, "N12")), 1);
        // Tests the link both ways: triggering the item turns the setting on, and turning the
        // setting off clears the item's check mark.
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
        // Leaves {3, 3} as the one free cell. A board of side 4 has no room for a row of five, so
        // the last click cannot add to the given scores.
        almostFull(w.session, 4, player, computer);
        // The scores alone do not put a result in the title; the match has to end first.
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Кварнис."));
        QVERIFY(w.session.playCell({3, 3}));
        // isVisibleTo asks whether the panel would show if the window did. The window is not shown
        // in this test, so isVisible would be false in any case.
        QVERIFY(widget<QFrame>(w.form, "PanelNew")->isVisibleTo(&w.form));
        QCOMPARE(w.form.windowTitle(), title);
        QCOMPARE(widget<QLabel>(w.form, "Label1")->text(),
                 QStringLiteral("Игра закончилась.\nНачать заново?"));
        // The record counts it once; a new match takes the result away.
        const QList<int> record = counts(w.settings.record());
        // The sum is 1 whichever way the match ended, so one check serves all the cases.
        QCOMPARE(record[0] + record[1] + record[2], 1);
        // The best score is the player's own even in a lost match: 5 for the case 5:7, and 0 for
        // 0:8.
        QCOMPARE(record[3], player);
        widget<QAction>(w.form, "N1")->trigger();
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Кварнис."));
    }

    void statisticsCountEveryFinishedMatch() {
        KvarnisWindows w;
        for (const auto& [player, computer] :
             {std::pair{3, 1}, std::pair{0, 2}, std::pair{9, 4}, std::pair{1, 1}}) {
            // Starts a new match before each fixture, so the finished one before it is not counted
            // again.
            widget<QAction>(w.form, "N1")->trigger();
            almostFull(w.session, 3, player, computer);
            w.session.playCell({2, 2});
        }
        // 3:1 and 9:4 are won, 0:2 is lost and 1:1 is drawn, which gives 2, 1, 1; the highest
        // player's score among them is 9.
        QCOMPARE(counts(w.settings.record()), (QList<int>{2, 1, 1, 9}));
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
        // The computer has answered by now, yet nothing is framed while the switch is off.
        QVERIFY(view->framedCells(BoardView::Frames::ComputerMove).empty());
        widget<QAction>(w.form, "actionMarkComputerMove")->trigger();
        // Turning the switch on frames the answer already on the board; no further move is needed.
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
            // Columns 290 to 292 of row 295. The cells next to the three are columns 289 and 293,
            // and the check below asks for row 295 and a column from 289 on.
            for (int c = 290; c < 293; ++c) {
                s.board.setKind({c, 295}, CellText::LowerO);
            }
            s.flags.firstMove = false;
        });
        w.form.resize(500, 450);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        // Puts the view at the opposite corner, so that the answer can come into sight only by
        // scrolling.
        view->setCurrentCell({0, 0});
        QVERIFY(w.session.playCell({1, 1}));
        const auto framed = view->framedCells(BoardView::Frames::ComputerMove);
        QCOMPARE(framed.size(), std::size_t{1});
        QVERIFY2(
            framed.front().col >= 289 && framed.front().row == 295,
            qPrintable(QStringLiteral("%1 %2").arg(framed.front().col).arg(framed.front().row)));
        QVERIFY(view->viewport()->rect().contains(view->cellRect(framed.back())));
    }

    void computerAnswerOutOfSightStandsInTheMiddle() {
        KvarnisWindows w;
        w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(5));
        w.settings.setOn(AppSettings::Switch::MarkComputerMove, true);
        showLargeBoard(w);
        // The computer's three far from every edge: with no threat of the
        // player it attacks, beside its three.
        editMatch(w.session, [](kvarnis::MatchState& s) {
            // Columns 150 to 152 of row 160, with half the board on either side, so that no edge
            // keeps the view from centring the answer.
            for (int c = 150; c < 153; ++c) {
                s.board.setKind({c, 160}, CellText::LowerO);
            }
            s.flags.firstMove = false;
        });
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        view->setCurrentCell({0, 0});
        QVERIFY(w.session.playCell({1, 1}));
        const auto framed = view->framedCells(BoardView::Frames::ComputerMove);
        QCOMPARE(framed.size(), std::size_t{1});
        QVERIFY(framed.front().col >= 149 && framed.front().col <= 153);
        QCOMPARE(framed.front().row, 160);
        const QPoint offCentre =
            view->cellRect(framed.front()).center() - view->viewport()->rect().center();
        // Centres of rectangles are whole pixels and both may be rounded, so a difference of one
        // pixel is accepted either way.
        QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(offCentre.x()).arg(offCentre.y())));

        // The same answer, now in sight, leaves the view where it is.
        w.session.undo();
        // Taken after the undo, so that any scrolling the undo itself does is not counted against
        // the next answer.
        const QPoint before = scrolled(*view);
        // Three rows above the computer's three and in sight, so neither the click nor the answer
        // gives a reason to scroll.
        QVERIFY(w.session.playCell({151, 157}));
        const auto next = view->framedCells(BoardView::Frames::ComputerMove);
        QVERIFY(!next.empty());
        QCOMPARE(next.back().row, 160);
        QVERIFY(view->viewport()->rect().contains(view->cellRect(next.back())));
        QCOMPARE(scrolled(*view), before);
    }

    void shiftWheelScrollsSideways() {
        KvarnisWindows w;
        showLargeBoard(w);
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        QCOMPARE(scrolled(*view), QPoint(0, 0));
        wheel(view->viewport(), -120, Qt::ShiftModifier); // a notch towards the user
        const int sideways = view->horizontalScrollBar()->value();
        QVERIFY(sideways > 0);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        // As far as a notch without Shift goes down.
        wheel(view->viewport(), -120, Qt::NoModifier);
        // The sideways position must also be unchanged, so the plain wheel moves one bar and not
        // both.
        QCOMPARE(scrolled(*view), QPoint(sideways, sideways));
        wheel(view->viewport(), 120, Qt::ShiftModifier);
        // One notch back sideways returns to column 0 and leaves the vertical position, which
        // shows that Shift works in both directions.
        QCOMPARE(scrolled(*view), QPoint(0, sideways));
    }

    void zoomKeepsTheCellUnderTheMouse() {
        KvarnisWindows w;
        showLargeBoard(w);
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        // Starts well away from the edges. Near one, the scroll bars could not move far enough to
        // hold the cell in place while its size changes.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
        // An arbitrary point away from the middle, so that a zoom about the centre of the view
        // would fail.
        const QPoint at(123, 77);
        const std::optional<Cell> under = view->cellAt(at);
        QVERIFY(under.has_value());
        // Ctrl+wheel up and down, one notch and several at once.
        for (const int delta : {120, 120, 360, -240, -360, -120}) {
            const int side = view->cellSide();
            wheel(view->viewport(), delta, Qt::ControlModifier, at);
            // Without a real change of size the next check would pass for nothing.
            QVERIFY(view->cellSide() != side);
            QCOMPARE(view->cellAt(at), under);
        }
    }

    void zoomKeysKeepTheCurrentCell() {
        KvarnisWindows w;
        showLargeBoard(w);
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        const Cell current{150, 140};
        view->setCurrentCell(current);
        // Fixed once before zooming: the cell may grow or shrink, but it must still cover this
        // pixel after each key.
        const QPoint at = view->cellRect(current).center();
        // The sizes run 9, 10, 9, 8, 7, and Ctrl+0 then returns to 8, which the last check of this
        // test confirms.
        for (const Qt::Key key : {Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Minus, Qt::Key_Minus,
                                  Qt::Key_Minus, Qt::Key_0}) {
            QTest::keyClick(&w.form, key, Qt::ControlModifier);
            QCOMPARE(view->cellAt(at), std::optional<Cell>(current));
        }
        QCOMPARE(view->boardFont().pointSize(), 8);
    }

    void ctrlZeroReturnsToTheSettingsSize() {
        // Written before the windows are made, so that they start with 12 points instead of the
        // default 8.
        folder->put(QStringLiteral("Font.dat"),
                    "[Name]\nFont=Liberation Sans\n[Size]\nSizeFont=12\n");
        KvarnisWindows w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        QCOMPARE(view->boardFont().pointSize(), 12);
        // Keys go to the window, not to the board, so the shortcuts are tested as they work from
        // the whole form.
        const auto press = [&w](Qt::Key key, int times) {
            for (int i = 0; i < times; ++i) {
                QTest::keyClick(&w.form, key, Qt::ControlModifier);
            }
        };
        press(Qt::Key_Equal, 3);
        QCOMPARE(view->boardFont().pointSize(), 15);
        press(Qt::Key_0, 1);
        QCOMPARE(view->boardFont().pointSize(), 12);
        // Two down from 12 and one wheel notch up give 11: keys and wheel change the same size,
        // and Ctrl+0 undoes both together.
        press(Qt::Key_Minus, 2);
        wheel(view->viewport(), 120, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 11);
        press(Qt::Key_0, 1);
        QCOMPARE(view->boardFont().pointSize(), 12);
        QCOMPARE(view->cellSide(), QFontMetrics(view->boardFont()).height());
        QCOMPARE(widget<QComboBox>(w.options, "CBFONTS")->currentText(), QStringLiteral("12"));
        // A size typed into the font size box is the one to come back to.
        w.settings.setFontFromTexts(w.settings.fontName(), QStringLiteral("20"));
        press(Qt::Key_Minus, 4);
        QCOMPARE(view->boardFont().pointSize(), 16);
        press(Qt::Key_0, 1);
        QCOMPARE(view->boardFont().pointSize(), 20);
    }

    void zoomStopsWhereMarksCanBeRead() {
        KvarnisWindows w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.settings.loadFontFile();
        BoardView* view = widget<BoardView>(w.form, "StringGrid1");
        QCOMPARE(view->boardFont().pointSize(), 8);
        // Ten steps down from 8 would pass below zero; the size has to stop at 6 after the first
        // two.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(&w.form, Qt::Key_Minus, Qt::ControlModifier);
        }
        QCOMPARE(view->boardFont().pointSize(), 6);
        // Four notches in one event must stop at the same limit as single steps.
        wheel(view->viewport(), -480, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 6);
        QCOMPARE(w.settings.fontPoints(), 6);
        // The steps beyond the limit are not stored up: the first step back gives 7 at once.
        QTest::keyClick(&w.form, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 7);
        // A smaller size from the font size box stands; zoom does not make it larger.
        w.settings.setFontFromTexts(w.settings.fontName(), QStringLiteral("3"));
        QTest::keyClick(&w.form, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 3);
        QTest::keyClick(&w.form, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 4);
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
        // The cell's side is the height of the font's line, so it has to follow each change of
        // size.
        QCOMPARE(view->cellSide(), QFontMetrics(view->boardFont()).height());
        QCOMPARE(widget<QComboBox>(w.options, "CBFONTS")->currentText(), QStringLiteral("9"));
        QTest::keyClick(&w.form, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&w.form, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->boardFont().pointSize(), 7);
        // One event of 240 counts as two steps, from 7 to 9.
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
            // The block ends the first start: its windows are destroyed before the file is read
            // and the second start made in the same folder.
            KvarnisWindows w;
            // Making the windows writes nothing; the file appears after something has been
            // changed.
            QVERIFY(!folder->exists(QStringLiteral("extra.ini")));
            widget<QAction>(w.form, "actionSound")->trigger();
            widget<QAction>(w.form, "actionResumeMatch")->trigger();
            // A board of side 3 that the last click ends at 4:2, a win, so the second start must
            // find the record 1, 0, 0 and best 4.
            almostFull(w.session, 3, 4, 2);
            w.session.playCell({2, 2});
        }
        QVERIFY(folder->read(QStringLiteral("extra.ini")).contains("Won=1"));
        QVERIFY(!folder->exists(QStringLiteral("conf.dat"))); // nothing of the classic files
        KvarnisWindows again;
        QVERIFY(again.settings.isOn(AppSettings::Switch::Sound));
        QVERIFY(again.settings.isOn(AppSettings::Switch::ResumeMatch));
        // A switch that was not touched must come back off, so the two that are on were really
        // read from the file.
        QVERIFY(!again.settings.isOn(AppSettings::Switch::MarkComputerMove));
        QVERIFY(widget<QAction>(again.form, "actionSound")->isChecked());
        QCOMPARE(counts(again.settings.record()), (QList<int>{1, 0, 0, 4}));
    }

    void matchInProgressIsKeptOnlyWhenAsked() {
        // Made before all the windows and checked at the very end, so it gathers errors from all
        // three starts.
        ErrorCollector errors;
        kvarnis::MatchState played;
        {
            KvarnisWindows w;
            w.session.setRandom(std::make_unique<kvarnis::SeededRandom>(8));
            w.session.playCell({3, 3});
            w.session.playCell({4, 4});
            // Closing hides the window but leaves the object alive, so the same match can be
            // closed a second time with the switch on.
            w.form.close(); // the switch is off: nothing kept
            QVERIFY(!folder->exists(QStringLiteral("match.dat")));
            w.settings.setOn(AppSettings::Switch::ResumeMatch, true);
            // A copy, because the session goes with the windows at the end of this block.
            played = w.session.game().state();
            w.form.close();
            QVERIFY(folder->exists(QStringLiteral("match.dat")));
        }
        {
            KvarnisWindows resumed;
            // The candidate lists are taken out on both sides, since a resumed match is replayed
            // and its lists differ from those of the original draw.
            QCOMPARE(withoutCandidates(resumed.session.game().state()), withoutCandidates(played));
            QCOMPARE(widget<QLabel>(resumed.form, "labPl")->text(),
                     QString::number(played.scores.player));
            // A finished match is not kept, nor is an empty one.
            widget<QAction>(resumed.form, "N1")->trigger();
            resumed.form.close();
            QVERIFY(!folder->exists(QStringLiteral("match.dat")));
        }
        {
            KvarnisWindows fresh;
            // With no match kept, the next start begins with all cells empty. The switch itself is
            // still on from the first start, so the finished match below is refused for being
            // finished.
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
            // Guards against an empty or stub resource, which could still open without an error.
            QVERIFY2(bytes.size() > 1000, name);
            // A WAVE file begins with "RIFF", then four bytes of length, then "WAVE" at offset 8.
            QCOMPARE(bytes.left(4), QByteArray("RIFF"));
            QCOMPARE(bytes.mid(8, 4), QByteArray("WAVE"));
        }
    }

    void soundSwitchOnAMachineWithoutAudio() {
        KvarnisWindows w;
        ErrorCollector errors;
        // Used here for its grids of side 6 and for ending the first-move state. The edit after it
        // replaces the full board with an empty one holding four marks in a row.
        almostFull(w.session, 6, 0, 0);
        editMatch(w.session, [](kvarnis::MatchState& s) {
            s.board = kvarnis::Board({6, 6});
            for (int c = 0; c < 4; ++c) {
                s.board.setKind({c, 0}, CellText::LowerX);
            }
        });
        w.session.playCell({4, 0}); // off: nothing asked
        // asked counts the requests for a sound, not what was heard, so the test works without an
        // audio device.
        QCOMPARE(w.sounds.asked(), 0);
        widget<QAction>(w.form, "actionSound")->trigger();
        // The completed row gave the player another move, so a second four in row 2 can be
        // finished straight away.
        editMatch(w.session, [](kvarnis::MatchState& s) {
            for (int c = 0; c < 4; ++c) {
                s.board.setKind({c, 2}, CellText::LowerX);
            }
        });
        w.session.playCell({4, 2});
        // One completed row asks for one sound; the row finished while the switch was off is not
        // made up for.
        QCOMPARE(w.sounds.asked(), 1);
        QVERIFY(errors.messages.isEmpty());
    }
};

// The program folder made by this main is replaced for each case by the one that init makes.
KVARNIS_UI_TEST_MAIN(ComfortsTest)
#include "ComfortsTest.moc"
