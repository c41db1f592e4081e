// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the real main window with mouse and keyboard events.
#include "../UiTestSupport.h"
#include "game/Game.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/common/Guarded.h"
#include "ui/main/BoardView.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using kvarnis::Cell;
using kvarnis::CellText;

// Drives the real main window with synthetic mouse, key and action events, then reads the results
// back from the game's board and the window's labels, bar and panel. A fresh window set is built
// before a test function or data row and destroyed after it, so no marks or scores carry over.
// Positions that would take many moves are written straight into the match with setKind, and the
// move under test is then played through the window. Test functions paired with a _data function
// run once per row of its table.
class MainWindowPlayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<KvarnisWindows> windows;
    // Not owned: it points at the form inside windows, so it is valid only between init and
    // cleanup.
    MainWindow* form = nullptr;

    BoardView* view() { return widget<BoardView>(*form, "StringGrid1"); }
    const kvarnis::Game& game() { return windows->session.game(); }
    const kvarnis::Board& board() { return game().board(); }
    // Edits the match through the session without a mouse event, so no turn is played and no O is
    // placed in reply.
    void setKind(Cell cell, CellText kind) {
        editMatch(windows->session, [&](kvarnis::MatchState& s) { s.board.setKind(cell, kind); });
    }
    // In viewport coordinates, which is why events go to view()->viewport() and not to the view
    // itself.
    QPoint centre(Cell c) { return view()->cellRect(c).center(); }

    // Press and release are sent separately because they do different work: the press picks the
    // current cell and the release plays it, as pressRule shows.
    void click(Cell c, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(view()->viewport(), button, mods, centre(c));
        QTest::mouseRelease(view()->viewport(), button, mods, centre(c));
    }

    // A row-by-row snapshot of the cell texts; two equal lists mean that no cell's text changed.
    QStringList boardTexts() {
        QStringList texts;
        for (int r = 0; r < board().rows(); ++r) {
            for (int c = 0; c < board().cols(); ++c) {
                texts << QString::fromStdString(board().text({c, r}));
            }
        }
        return texts;
    }

  private slots:
    void init() {
        windows = std::make_unique<KvarnisWindows>();
        form = &windows->form;
        // A fixed seed makes random choices repeat from run to run. It is set before any move is
        // played.
        windows->session.setRandom(std::make_unique<kvarnis::SeededRandom>(20240611));
        form->resize(700, 500);
        form->show();
        // Cell rectangles and mouse events need a window that is really on screen. If this check
        // fails, Qt Test skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup() {
        // Cleared first, so that form does not point into the destroyed windows.
        form = nullptr;
        windows.reset();
    }

    // Nothing waits between the click and the checks, so the X, the O in reply and the bar's run
    // to 100 must all be finished when click returns.
    void clickOnFreeCellPlaysWholeTurn() {
        click({7, 7});
        QCOMPARE(board().kind({7, 7}), CellText::LowerX);
        QCOMPARE(countKind(board(), CellText::LowerX), std::size_t{1});
        QCOMPARE(countKind(board(), CellText::LowerO), std::size_t{1});
        QCOMPARE(widget<QProgressBar>(*form, "PBT1")->value(), 100);
        QVERIFY(!form->pressedCell());
        QVERIFY(!widget<QFrame>(*form, "PanelNew")->isVisible());
    }

    void clickOnOccupiedCellChangesNothing() {
        // Covers both an ordinary mark and a crossed-out one, as the two are different kinds of
        // cell.
        setKind({7, 7}, CellText::LowerO);
        setKind({3, 3}, CellText::UpperX);
        const QStringList before = boardTexts();
        click({7, 7});
        click({3, 3});
        QCOMPARE(boardTexts(), before);
        // A played turn leaves the bar at 100, so 0 shows that no turn was started.
        QCOMPARE(widget<QProgressBar>(*form, "PBT1")->value(), 0);
    }

    // markCol and markRow name the cell that must get the X. Where they are 2, 2 the press did not
    // move the current cell, yet the release still played it.
    void pressRule_data() {
        QTest::addColumn<int>("pressCol"); // -1: beside the cells
        QTest::addColumn<int>("pressRow");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("releaseCol");
        QTest::addColumn<int>("releaseRow");
        QTest::addColumn<int>("markCol");
        QTest::addColumn<int>("markRow");
        // The current cell is (2, 2) before each press.
        const int left = Qt::LeftButton;
        QTest::newRow("plain left") << 5 << 6 << left << 0 << 5 << 6 << 5 << 6;
        // The release point does not choose the cell: pressed at (5, 6) and let go over (9, 11),
        // the X belongs in (5, 6).
        QTest::newRow("release over another cell") << 5 << 6 << left << 0 << 9 << 11 << 5 << 6;
        QTest::newRow("right button") << 5 << 6 << int(Qt::RightButton) << 0 << 5 << 6 << 2 << 2;
        QTest::newRow("middle button") << 5 << 6 << int(Qt::MiddleButton) << 0 << 5 << 6 << 2 << 2;
        QTest::newRow("shift held") << 5 << 6 << left << int(Qt::ShiftModifier) << 5 << 6 << 2 << 2;
        // The -1 pair is turned by the at lambda into a point 20 pixels right of the last column,
        // in row 0.
        QTest::newRow("beside the cells") << -1 << -1 << left << 0 << -1 << -1 << 2 << 2;
    }
    void pressRule() {
        QFETCH(int, pressCol);
        QFETCH(int, pressRow);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(int, releaseCol);
        QFETCH(int, releaseRow);
        QFETCH(int, markCol);
        QFETCH(int, markRow);
        view()->setCurrentCell({2, 2});
        const auto at = [this](int col, int row) {
            if (col < 0) {
                // Right of the last column, inside the board widget.
                const QRect last = view()->cellRect({board().cols() - 1, row < 0 ? 0 : row});
                const QPoint p(last.right() + 20, last.center().y());
                // The window width set in init must leave more than 20 pixels free beside the
                // default board, or the point would fall outside the viewport.
                Q_ASSERT(p.x() < view()->viewport()->width());
                return p;
            }
            return centre({col, row});
        };
        // The table holds plain ints, so the enum values are cast back here; a modifiers value of
        // 0 is Qt::NoModifier.
        const auto b = static_cast<Qt::MouseButton>(button);
        const auto m = static_cast<Qt::KeyboardModifiers>(modifiers);
        QTest::mousePress(view()->viewport(), b, m, at(pressCol, pressRow));
        QTest::mouseRelease(view()->viewport(), b, m, at(releaseCol, releaseRow));

        QCOMPARE(board().kind({markCol, markRow}), CellText::LowerX);
        QCOMPARE(countKind(board(), CellText::LowerX), std::size_t{1});
        QCOMPARE(view()->currentCell(), (Cell{markCol, markRow}));
    }

    void dragExtendsSelectionAndKeepsCurrentCell() {
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, centre({3, 3}));
        QTest::mouseMove(view()->viewport(), centre({6, 5}));
        QCOMPARE(view()->currentCell(), (Cell{3, 3}));
        // Columns are x and rows are y. A QRect built from two points includes both corners, so
        // this is 4 columns by 3 rows.
        QCOMPARE(view()->selection(), QRect(QPoint(3, 3), QPoint(6, 5)));
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, centre({6, 5}));
        QCOMPARE(board().kind({3, 3}), CellText::LowerX);
        // Checked as "not X" instead of empty, because the O in reply may land on this cell.
        QVERIFY(board().kind({6, 5}) != CellText::LowerX);
    }

    // Unlike a right-button press, which still leads to a move on release, a release with no press
    // before it must leave the board empty and the bar at 0.
    void releaseWithoutPressDoesNothing() {
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, centre({4, 4}));
        QCOMPARE(countKind(board(), CellText::Empty), board().size().cellCount());
        QCOMPARE(widget<QProgressBar>(*form, "PBT1")->value(), 0);
    }

    void completedPlayerRowIsCrossedOutWithoutAnswer() {
        // Columns 3 to 6 are filled, so the click on column 7 makes five in a row. All five turn
        // into UpperX, the player scores 1, and no O follows.
        for (int c = 3; c < 7; ++c) {
            setKind({c, 4}, CellText::LowerX);
        }
        click({7, 4});
        for (int c = 3; c < 8; ++c) {
            QCOMPARE(board().kind({c, 4}), CellText::UpperX);
        }
        QCOMPARE(widget<QLabel>(*form, "labPl")->text(), QStringLiteral("1"));
        QCOMPARE(widget<QLabel>(*form, "LabCom")->text(), QStringLiteral("0"));
        QCOMPARE(countKind(board(), CellText::LowerO), std::size_t{0});
        // The player's next move is a normal turn again.
        click({0, 0});
        QCOMPARE(countKind(board(), CellText::LowerO), std::size_t{1});
    }

    void lastFreeCellShowsPanelNew() {
        // A side of 3 has no room for a row of five, so the match can end only by running out of
        // free cells.
        windows->session.resizeBoard(QStringLiteral("3"));
        const CellText pattern[] = {CellText::LowerO, CellText::LowerX, CellText::LowerO,
                                    CellText::LowerX, CellText::LowerO, CellText::LowerX,
                                    CellText::LowerO, CellText::LowerX};
        // Fills row by row: i = 5 goes to column 2, row 1, and the last, i = 7, to column 1, row
        // 2. Only (2, 2) stays free.
        for (int i = 0; i < 8; ++i) {
            setKind({i % 3, i / 3}, pattern[i]);
        }
        QVERIFY(!widget<QFrame>(*form, "PanelNew")->isVisible());
        click({2, 2});
        QCOMPARE(board().kind({2, 2}), CellText::LowerX);
        // The four O marks come from the pattern; with no free cell left, none is added in reply.
        QCOMPARE(countKind(board(), CellText::LowerO), std::size_t{4});
        QVERIFY(widget<QFrame>(*form, "PanelNew")->isVisible());
        QCOMPARE(widget<QLabel>(*form, "Label1")->text(),
                 QStringLiteral("Игра закончилась.\nНачать заново?"));
    }

    // The ways of starting a new match differ in one result: SBNY hides the panel, while N1 and
    // its shortcut leave it as it was.
    void newMatchClears_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("panelAfter");
        QTest::newRow("N1 from the menu") << "N1" << true;
        QTest::newRow("N1 by Ctrl+N") << "ctrl+n" << true;
        QTest::newRow("SBNY") << "SBNY" << false;
    }
    void newMatchClears() {
        QFETCH(QString, how);
        QFETCH(bool, panelAfter);
        // Four marks plus the click on column 4 give a crossed-out row and a score of 1. The click
        // on (9, 9) then adds a normal turn, so there are marks of several kinds to clear.
        for (int c = 0; c < 4; ++c) {
            setKind({c, 0}, CellText::LowerX);
        }
        click({4, 0});
        click({9, 9});
        // Shown for every row, so that panelAfter can tell a panel left open from one that was
        // hidden.
        windows->session.setPanelVisible(true);
        QCOMPARE(widget<QLabel>(*form, "labPl")->text(), QStringLiteral("1"));
        QVERIFY(widget<QFrame>(*form, "PanelNew")->isVisible());
        // Read beforehand, so the test relies only on the count growing by one and not on its
        // starting value.
        const int matches = widget<QLabel>(*form, "LabMat")->text().toInt();

        if (how == "N1") {
            widget<QAction>(*form, "N1")->trigger();
        } else if (how == "ctrl+n") {
            // Qt delivers a window shortcut only while its window is active, so the key must wait
            // for activation.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form));
            QTest::keyClick(form, Qt::Key_N, Qt::ControlModifier);
        } else {
            QTest::mouseClick(widget<QToolButton>(*form, "SBNY"), Qt::LeftButton);
        }
        QCOMPARE(countKind(board(), CellText::Empty), board().size().cellCount());
        QVERIFY(game().playerCrossedOut().empty());
        QCOMPARE(widget<QLabel>(*form, "labPl")->text(), QStringLiteral("0"));
        QCOMPARE(widget<QLabel>(*form, "LabCom")->text(), QStringLiteral("0"));
        QCOMPARE(widget<QLabel>(*form, "LabMat")->text(), QString::number(matches + 1));
        QCOMPARE(widget<QFrame>(*form, "PanelNew")->isVisible(), panelAfter);
    }

    void keyboardPlaysCurrentCell_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void keyboardPlaysCurrentCell() {
        QFETCH(int, key);
        view()->setFocus();
        view()->setCurrentCell({0, 0});
        // The path from (0, 0) is (1, 0), (2, 0), (2, 1), (1, 1), (1, 0), then (1, 0) again at the
        // edge, and finally (1, 1).
        QTest::keyClick(view(), Qt::Key_Right);
        QTest::keyClick(view(), Qt::Key_Right);
        QTest::keyClick(view(), Qt::Key_Down);
        QTest::keyClick(view(), Qt::Key_Left);
        QTest::keyClick(view(), Qt::Key_Up);
        QTest::keyClick(view(), Qt::Key_Up); // stops at the top edge
        QTest::keyClick(view(), Qt::Key_Down);
        QCOMPARE(view()->currentCell(), (Cell{1, 1}));
        QTest::keyClick(view(), static_cast<Qt::Key>(key));
        QCOMPARE(board().kind({1, 1}), CellText::LowerX);
        QCOMPARE(countKind(board(), CellText::LowerO), std::size_t{1});
        // Again on the same, now occupied, cell: nothing more happens.
        QTest::keyClick(view(), static_cast<Qt::Key>(key));
        QCOMPARE(countKind(board(), CellText::LowerX), std::size_t{1});
        QCOMPARE(countKind(board(), CellText::LowerO), std::size_t{1});
    }

    // Three outcomes: 1 to 1000 resizes the board; empty, zero and negative input is ignored
    // without an error; too large or malformed input throws. In the last two the board keeps its
    // side of 15.
    void resizeS_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");      // board side afterwards
        QTest::addColumn<QString>("label"); // LabSyze afterwards
        QTest::addColumn<bool>("throws");
        QTest::newRow("twenty") << "20" << 20 << "20x20" << false;
        QTest::newRow("largest") << "1000" << 1000 << "1000x1000" << false;
        QTest::newRow("one") << "1" << 1 << "1x1" << false;
        QTest::newRow("empty") << "" << 15 << "15x15" << false;
        QTest::newRow("zero") << "0" << 15 << "15x15" << false;
        QTest::newRow("negative") << "-4" << 15 << "15x15" << false;
        QTest::newRow("too large") << "1001" << 15 << "15x15" << true;
        QTest::newRow("letters") << "1a" << 15 << "15x15" << true;
        QTest::newRow("blank inside") << "1 2" << 15 << "15x15" << true;
    }
    void resizeS() {
        QFETCH(QString, text);
        QFETCH(int, side);
        QFETCH(QString, label);
        QFETCH(bool, throws);
        // Recorded and compared afterwards, so a missing exception fails the row just as an
        // unexpected one does.
        bool thrown = false;
        try {
            windows->session.resizeBoard(text);
        } catch (const std::runtime_error& e) {
            thrown = true;
            QVERIFY(!QString::fromUtf8(e.what()).isEmpty());
        }
        QCOMPARE(thrown, throws);
        QCOMPARE(game().size(), (kvarnis::BoardSize{side, side}));
        // The occupied cells are kept with a size of their own, which must change together with
        // the board's.
        QCOMPARE(game().occupied().size(), (kvarnis::BoardSize{side, side}));
        QCOMPARE(widget<QLabel>(*form, "LabSyze")->text(), label);
        // The board follows: its last cell can be scrolled to and played.
        view()->setCurrentCell({side - 1, side - 1});
        // contains needs the whole cell inside the viewport, so making a cell current must also
        // scroll to it, even to (999, 999) on the largest board.
        QVERIFY(view()->viewport()->rect().contains(view()->cellRect({side - 1, side - 1})));
    }

    void exceptionsEndInTheErrorBoxAndPlayGoesOn() {
        ErrorCollector errors;
        // One from an action connected to a signal, caught before it reaches Qt ...
        auto connection =
            connect(view(), &BoardView::mouseReleased, view(),
                    guarded(view(), [] { throw std::runtime_error("сбой при отпускании"); }));
        click({1, 1});
        // Removed so that the last click of the test does not raise this error again.
        disconnect(connection);
        // ... and one from a start-up routine, which ends only that routine.
        bool after = false;
        // The exception must not leave runRoutine: the lines after this call have to run, while
        // the assignment after the throw must not.
        runRoutine([&after] {
            throw std::runtime_error("сбой при запуске");
            after = true;
        });
        // Comparing the whole list checks that each error is reported exactly once and in order.
        QCOMPARE(errors.messages, QStringList({QStringLiteral("сбой при отпускании"),
                                               QStringLiteral("сбой при запуске")}));
        QVERIFY(!after);
        click({5, 5});
        QCOMPARE(board().kind({5, 5}), CellText::LowerX);
    }

    void closeCommandsCloseTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("N5") << "N5";
        QTest::newRow("SBNN") << "SBNN";
    }
    void closeCommandsCloseTheWindow() {
        QFETCH(QString, how);
        windows->session.setPanelVisible(true);
        if (how == "N5") {
            widget<QAction>(*form, "N5")->trigger();
        } else {
            QTest::mouseClick(widget<QToolButton>(*form, "SBNN"), Qt::LeftButton);
        }
        // The form belongs to windows and outlives its closing, so it can still be asked until
        // cleanup.
        QVERIFY(!form->isVisible());
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp file and
// not in a header.
KVARNIS_UI_TEST_MAIN(MainWindowPlayTest)
#include "MainWindowPlayTest.moc"
