// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a desktop program: the handbook on F1, the desktop's keys, the
// board that fits its window, the themes and the record with its chart.
#include "../UiTestSupport.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/common/Language.h"
#include "ui/main/BoardView.h"
#include "ui/main/HandbookWindow.h"
#include "ui/main/RecordWindow.h"
#include "ui/options/OptionsWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBrowser>

#include <memory>
#include <optional>

using kvarnis::Cell;
using kvarnis::CellText;
using kvarnis::storage::MatchRows;
using kvarnis::storage::Tally;
using kvarnis::storage::Theme;

namespace {

// Tests reach the board through the object name "StringGrid1", so a rename in the form has to be
// made here as well.
BoardView* boardOf(MainWindow& form) {
    return widget<BoardView>(form, "StringGrid1");
}

// Activation comes from the window system some time after the request, so this waits for it before
// a test sends keys. A failed QVERIFY here marks the test as failed but returns only from this
// helper, not from the calling test.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A board with the player's crossed-out row across its middle, loose marks
// of both sides around it.
kvarnis::Board crossedRowBoard() {
    // A cell is given as column, then row: seven columns and three rows.
    kvarnis::Board board({7, 3});
    // Columns 1 to 5 of row 1, five marks that must all be drawn alike. Columns 0 and 6 of that
    // row stay empty.
    for (int col = 1; col < 6; ++col) {
        board.setKind({col, 1}, CellText::UpperX);
    }
    // The loose marks stand in the corners, so that columns 1 to 5 of the top row stay empty.
    // themesShowCrossedRows needs those cells for its empty sample, the pending mark, the hint's
    // frame and the current cell.
    board.setKind({0, 0}, CellText::LowerX);
    board.setKind({6, 0}, CellText::LowerX);
    board.setKind({0, 2}, CellText::LowerO);
    board.setKind({6, 2}, CellText::LowerO);
    board.setKind({2, 2}, CellText::UpperO);
    board.setKind({4, 2}, CellText::UpperO);
    return board;
}

// The rectangle comes from the view's own geometry, so the image must be a grab of that same view
// at its present size. Images of two cells can then be compared pixel by pixel with ==.
QImage cellImage(const QImage& board, const BoardView& view, Cell cell) {
    return board.copy(view.cellRect(cell));
}

// The order is player, then computer, as in the "3:1" pairs of the record.
MatchRows rows(int player, int computer) {
    return {Tally::of(player), Tally::of(computer)};
}

} // namespace

// Each test runs in its own ProgramFolder, and most build their own KvarnisWindows on top of it.
// The application object is shared by all tests, so whatever a test changes there has to be put
// back in cleanup().
class DesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;

  private slots:
    // Qt Test calls this before each test and each data row, so the folder is in place before any
    // window is built and no row sees the files of another.
    void init() { folder = std::make_unique<ProgramFolder>(); }
    // Runs after a failed test too. The language belongs to the one application object, so without
    // this the "en" row of handbookOpensOnF1 would leave later tests, which look for Russian
    // texts, running in English.
    void cleanup() {
        folder.reset();
        qobject_cast<KvarnisApplication*>(QCoreApplication::instance())->useLanguage(kOwnLanguage);
    }

    void handbookOpensOnF1_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Руководство")
                            << QStringList{QStringLiteral("Вычеркнутый ряд"),
                                           QStringLiteral("Лишний ход"), QStringLiteral("Ctrl+Q"),
                                           QStringLiteral("Экранный диктор")};
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Handbook")
                            << QStringList{QStringLiteral("A crossed-out row"),
                                           QStringLiteral("The extra move"),
                                           QStringLiteral("Ctrl+Q"),
                                           QStringLiteral("Screen reader")};
    }
    void handbookOpensOnF1() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        // Chosen before the windows are built, so that they come up in this language from the
        // start.
        qobject_cast<KvarnisApplication*>(QCoreApplication::instance())->useLanguage(language);
        KvarnisWindows w;
        showActive(w.form);
        // The handbook is made on demand: before F1 the form has no such child, and afterwards it
        // is found under the form by its object name.
        QVERIFY(w.form.findChild<HandbookWindow*>() == nullptr);
        QTest::keyClick(&w.form, Qt::Key_F1);
        auto* handbook = w.form.findChild<HandbookWindow*>(QStringLiteral("Handbook"));
        QVERIFY(handbook != nullptr);
        QTRY_VERIFY(handbook->isVisible());
        QCOMPARE(handbook->windowTitle(), title);
        const QString text = handbook->text()->toPlainText();
        for (const QString& expected : texts) {
            QVERIFY2(text.contains(expected), qPrintable(expected));
        }
        // The picture: the board's own drawing of a crossed-out row, wider than high.
        const QImage picture = handbook->text()
                                   ->document()
                                   ->resource(QTextDocument::ImageResource,
                                              QUrl(QStringLiteral("kvarnis:crossed-row")))
                                   .value<QImage>();
        // A resource that is missing from the document gives an empty variant and so a null image.
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > 2 * picture.height());
        QVERIFY(QTest::qWaitForWindowActive(handbook));
        // Escape is sent to the text itself, not to the window around it, so the key has to work
        // while the reader is in the text.
        QTest::keyClick(handbook->text(), Qt::Key_Escape);
        QTRY_VERIFY(!handbook->isVisible());
        QVERIFY(w.form.isVisible());
    }

    void ctrlQQuitsAsExitDoes() {
        KvarnisWindows w;
        showActive(w.form);
        // With no conf.dat at this point, finding it after the window has gone proves that
        // quitting wrote it.
        QVERIFY(!folder->exists(QStringLiteral("conf.dat")));
        QTest::keyClick(&w.form, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w.form.isVisible());
        // Closing kept the settings, as "Выход" does.
        QVERIFY(folder->exists(QStringLiteral("conf.dat")));
        QVERIFY(folder->exists(QStringLiteral("Font.dat")));
    }

    void escapeActsAsCancelInTheOptionsWindow() {
        KvarnisWindows w;
        w.form.show();
        w.options.openOnTab(OptionsTab::Size);
        QVERIFY(QTest::qWaitForWindowActive(&w.options));
        // Moving the slider is the whole change; no button of the window is pressed before Escape.
        widget<QSlider>(w.options, "TBAI")->setValue(0);
        QTest::keyClick(&w.options, Qt::Key_Escape);
        QTRY_VERIFY(!w.options.isVisible());
        // "Отмена" undoes nothing: the change took effect when it was made.
        QCOMPARE(w.settings.aiLevel(), 0);
        QVERIFY(w.form.isVisible());
    }

    void boardFitsTheWindow_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QList<QSize>>("windows");
        QTest::newRow("15") << 15
                            << QList<QSize>{QSize(500, 420), QSize(900, 700), QSize(1500, 1000)};
        // At 100 cells a side, one more pixel per cell takes 100 pixels more of the view, so this
        // row is there for the scrolled case.
        QTest::newRow("100") << 100 << QList<QSize>{QSize(900, 700), QSize(1500, 1000)};
    }
    void boardFitsTheWindow() {
        QFETCH(int, side);
        QFETCH(QList<QSize>, windows);
        KvarnisWindows w;
        w.session.resizeBoard(QString::number(side));
        showActive(w.form);
        BoardView* board = boardOf(w.form);
        // The cell side that the font alone gives, taken before fitting is switched on. It is the
        // lower limit in the loop and the value expected back at the end.
        const int fontSide = board->cellSide();
        QCOMPARE(board->cellRect({0, 0}).topLeft(), QPoint(0, 0));
        widget<QAction>(w.form, "actionFitBoard")->trigger();
        QVERIFY(w.settings.isOn(AppSettings::Switch::FitBoard));
        // Zero lets the first window pass the comparison with the previous size; after that the
        // windows must be listed from small to large.
        int lastSide = 0;
        for (const QSize& size : windows) {
            w.form.resize(size);
            QTRY_COMPARE(w.form.size(), size);
            // The form has its new size by now; this lets pending layout and resize events reach
            // the board before its viewport is measured.
            QApplication::processEvents();
            const QSize view = board->viewport()->size();
            const int pitch = board->cellSide() + BoardGeometry::kGridLine;
            // Cells are square, so the shorter way of the viewport decides how large they can be.
            const int shorter = std::min(view.width(), view.height());
            QVERIFY2(board->cellSide() >= fontSide, "never below the font's line");
            // Asks whether the board fits even with the font's cells. If it does not, shrinking
            // them is not allowed, and scrolling is the only way left.
            if (side * (fontSide + BoardGeometry::kGridLine) <= shorter) {
                // The whole board in view, as large as it fits, in the middle.
                QVERIFY(side * pitch <= shorter);
                // With 15 cells and 400 pixels, a pitch of 26 takes 390 and fits, while 27 would
                // take 405. So 26 is the largest, and the 10 pixels left over are shared between
                // the two margins.
                QVERIFY2(side * (pitch + 1) > shorter, "a larger cell would still fit");
                const QRect first = board->cellRect({0, 0});
                const QRect last = board->cellRect({side - 1, side - 1});
                const int left = first.left();
                // QRect::right() is the last pixel inside the rectangle, hence the 1; the grid
                // line that closes the last cell belongs to the board too and is not margin.
                const int right = view.width() - (last.right() + 1 + BoardGeometry::kGridLine);
                const int top = first.top();
                const int bottom = view.height() - (last.bottom() + 1 + BoardGeometry::kGridLine);
                // An odd number of spare pixels cannot be halved, so the margins may differ by
                // one.
                QVERIFY2(std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1,
                         qPrintable(QStringLiteral("margins %1 %2 %3 %4")
                                        .arg(left)
                                        .arg(right)
                                        .arg(top)
                                        .arg(bottom)));
                // The shorter way has less than a pixel a cell to spare.
                QVERIFY(2 * std::min(left, top) < side);
                QVERIFY(board->cellSide() >= lastSide);
                QCOMPARE(board->horizontalScrollBar()->maximum(), 0);
            } else {
                // Too many cells for the view: the font's cells, scrolled.
                QCOMPARE(board->cellSide(), fontSide);
                QVERIFY(board->horizontalScrollBar()->maximum() > 0);
            }
            lastSide = board->cellSide();
            // A click lands on the cell drawn there, and the reader's cell is there.
            const Cell target{side / 2, side / 3};
            // On a scrolled board the target can lie outside the viewport, where no click could
            // reach it. With 100 cells it is column 50, row 33.
            board->ensureCellVisible(target);
            QCOMPARE(board->cellAt(board->cellRect(target).center()), std::optional<Cell>(target));
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board);
            QVERIFY(table != nullptr);
            // Children are numbered row by row. With 15 cells the target is column 7, row 5, so
            // child 5 * 15 + 7 = 82; with column and row swapped it would be 110, which is why the
            // two differ.
            QAccessibleInterface* cell = table->child(target.row * side + target.col);
            QVERIFY(cell != nullptr);
            // Accessible rectangles are in screen coordinates, while cellRect is in those of the
            // viewport.
            QCOMPARE(cell->rect().center(),
                     board->viewport()->mapToGlobal(board->cellRect(target).center()));
        }
        // On the 15-cell board the largest window must really have enlarged the cells; otherwise
        // the checks above could pass with fitting doing nothing.
        QVERIFY(lastSide > fontSide || side == 100);
        // Off again: the classic cells from the corner.
        widget<QAction>(w.form, "actionFitBoard")->trigger();
        QCOMPARE(board->cellSide(), fontSide);
        // ensureCellVisible may have left the board scrolled, and the corner check below holds
        // only at the origin.
        board->horizontalScrollBar()->setValue(0);
        board->verticalScrollBar()->setValue(0);
        QCOMPARE(board->cellRect({0, 0}).topLeft(), QPoint(0, 0));
    }

    void themesShowCrossedRows_data() {
        QTest::addColumn<Theme>("theme");
        QTest::newRow("classic") << Theme::Classic;
        QTest::newRow("stones") << Theme::Stones;
        QTest::newRow("contrast") << Theme::Contrast;
    }
    void themesShowCrossedRows() {
        QFETCH(Theme, theme);
        const kvarnis::Board board = crossedRowBoard();
        BoardView view(board);
        QFont font = view.font();
        // A size in pixels rather than points keeps the cells independent of the screen's
        // resolution.
        font.setPixelSize(24);
        view.setBoardFont(font);
        view.setMarkColours(defaultColours());
        view.setTheme(theme);
        view.refresh();
        // The current cell (drawn as the grid marks it) out of the comparisons.
        view.setCurrentCell({5, 0});
        // The player's mark waiting for the computer's answer, the hint's
        // frame and the frame of the computer's move.
        view.setPendingCell(Cell{3, 0});
        // Cell {2, 0} is empty like {1, 0}, and {6, 2} holds the same loose mark as {0, 2}.
        // Whatever differs between the two of a pair is therefore the frame.
        view.setFramedCells(BoardView::Frames::Hint, {Cell{2, 0}});
        view.setFramedCells(BoardView::Frames::ComputerMove, {Cell{6, 2}});
        const int pitch = view.cellSide() + BoardGeometry::kGridLine;
        // Room for all seven columns and three rows, since a cell outside the view would be
        // missing from the grab.
        view.resize(7 * pitch, 3 * pitch);
        const QImage image = view.grab().toImage();
        const QImage crossed = cellImage(image, view, {3, 1});
        const QImage loose = cellImage(image, view, {0, 0});
        const QImage empty = cellImage(image, view, {1, 0});
        // Every cell of the row looks the same, and unlike a loose mark of the
        // same side and an empty cell.
        for (int col = 1; col < 6; ++col) {
            QCOMPARE(cellImage(image, view, {col, 1}), crossed);
        }
        QCOMPARE(cellImage(image, view, {6, 0}), loose);
        QVERIFY(crossed != loose);
        QVERIFY(crossed != empty);
        QVERIFY(loose != empty);
        // The computer's crossed marks differ from its loose ones too.
        QVERIFY(cellImage(image, view, {2, 2}) != cellImage(image, view, {0, 2}));
        // The waiting mark is neither an empty cell nor a played one; the
        // frames show on an empty cell and on a mark.
        const QImage pending = cellImage(image, view, {3, 0});
        QVERIFY(pending != empty);
        QVERIFY(pending != loose);
        QVERIFY(cellImage(image, view, {2, 0}) != empty);
        QVERIFY(cellImage(image, view, {6, 2}) != cellImage(image, view, {0, 2}));
        if (theme != Theme::Classic) {
            // A look of its own: not the classic letters.
            BoardView classic(board);
            // This view gets no setTheme call and so shows the default look. Font, colours,
            // current cell and size repeat those of the first view, which leaves the theme as the
            // only difference in the two cells compared. The Classic row skips this, as it would
            // be compared with itself.
            classic.setBoardFont(font);
            classic.setMarkColours(defaultColours());
            classic.refresh();
            classic.setCurrentCell({5, 0});
            classic.resize(view.size());
            const QImage letters = classic.grab().toImage();
            QVERIFY(cellImage(letters, classic, {3, 1}) != crossed);
            QVERIFY(cellImage(letters, classic, {0, 0}) != loose);
        }
    }

    void themeIsChosenAndKept() {
        {
            KvarnisWindows w;
            QCOMPARE(boardOf(w.form)->theme(), Theme::Classic);
            widget<QAction>(w.form, "actionThemeContrast")->trigger();
            QCOMPARE(boardOf(w.form)->theme(), Theme::Contrast);
            // Read while the windows are still open: the choice is written when it is made, not on
            // closing.
            QVERIFY(folder->read(QStringLiteral("extra.ini")).contains("Theme=2"));
        }
        KvarnisWindows again;
        // The second set of windows shares the folder with the first; loading the file must bring
        // both the board and the checked menu entry to the kept theme.
        again.settings.loadExtraFile();
        QCOMPARE(boardOf(again.form)->theme(), Theme::Contrast);
        QVERIFY(widget<QAction>(again.form, "actionThemeContrast")->isChecked());
        QVERIFY(!widget<QAction>(again.form, "actionThemeClassic")->isChecked());
    }

    void chartFromATableOfResults() {
        // The area covers rows 20 to 120, so the axis is row 70, with rows 20 to 69 above it and
        // 71 to 120 below.
        const QRect area(10, 20, 400, 101); // an axis at 70, 50 pixels either way
        const struct {
            const char* name;
            std::vector<MatchRows> matches;
            // Pixels of width for each match. A hundred matches share 400 pixels, 4 each; a few
            // keep slots of 20 instead of spreading over the whole width.
            int slot;
        } cases[] = {
            {"three", {rows(5, 3), rows(0, 10), rows(4, 4)}, 20},
            {"a hundred", std::vector<MatchRows>(100, rows(1, 2)), 4},
            {"nothing taken", {rows(0, 0)}, 20},
        };
        for (const auto& c : cases) {
            const std::vector<ChartBar> bars = chartBars(c.matches, area);
            QCOMPARE(bars.size(), c.matches.size());
            // Both sides share one scale, set by the largest count in the table. Starting at 1
            // keeps the division below defined when nobody took anything.
            int most = 1;
            for (const MatchRows& m : c.matches) {
                most = std::max({most, m.player.value(), m.computer.value()});
            }
            for (std::size_t i = 0; i < bars.size(); ++i) {
                // The newest at the right edge, each older one a slot further left.
                const int right = area.right() + 1 - static_cast<int>(bars.size() - 1 - i) * c.slot;
                // A failed check leaves only this lambda. In the first case the largest count is
                // 10, so 5 taken gives 5 * 50 / 10 = 25 pixels and 10 gives the full 50. The right
                // edge starts at 410, and the oldest of the three matches has its own at 410 - 2 *
                // 20 = 370.
                const auto check = [&](const QRect& bar, int taken, bool above) {
                    if (taken == 0) {
                        QVERIFY2(bar.isEmpty(), c.name);
                        return;
                    }
                    QVERIFY2(area.contains(bar), c.name);
                    QVERIFY2(bar.left() >= right - c.slot && bar.right() < right, c.name);
                    QCOMPARE(bar.height(), taken * 50 / most);
                    // A bar above ends on row 69 and a bar below starts on row 71, so the axis row
                    // itself is never covered.
                    QCOMPARE(above ? bar.bottom() : bar.top() - 1, 70 - (above ? 1 : 0));
                };
                check(bars[i].won, c.matches[i].player.value(), true);
                check(bars[i].lost, c.matches[i].computer.value(), false);
            }
        }
        QVERIFY(chartBars({}, area).empty());
    }

    void recordShowsShareMarginsAndStartsAfresh() {
        KvarnisWindows w;
        for (const auto& [player, computer] :
             {std::pair{3, 1}, std::pair{0, 2}, std::pair{9, 4}, std::pair{2, 1}}) {
            // Each match starts anew, almostFull sets its counts, and the move at {2, 2} finishes
            // it so that it enters the record.
            widget<QAction>(w.form, "N1")->trigger();
            almostFull(w.session, 3, player, computer);
            w.session.playCell({2, 2});
        }
        const QString text = w.form.recordText();
        // Three of four matches are won, which gives 75 %. The margins are +2, -2, +5 and +1: the
        // best is +5, and their sum of 6 over 4 matches gives 1,5.
        for (const char* line : {"Доля побед: 75 %", "Лучший перевес: +5", "Средний перевес: +1,5",
                                 "Матчей в графике: 4"}) {
            QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(text));
        }
        widget<QAction>(w.form, "actionStatistics")->trigger();
        auto* window = widget<RecordWindow>(w.form, "RecordWindow");
        QTRY_VERIFY(window->isVisible());
        // The matches are kept oldest first, in the order they were played.
        QVERIFY(folder->read(QStringLiteral("extra.ini")).contains("Recent=3:1 0:2 9:4 2:1"));
        QStringList questions;
        bool answer = false;
        // Stands in for the question to the player, so no dialog waits for a click. The answer is
        // captured by reference, which lets the test change it between the two clicks.
        w.form.askPlayer = [&](const QString& question) {
            questions << question;
            return answer;
        };
        widget<QPushButton>(*window, "RecordAfresh")->click();
        QCOMPARE(questions.size(), 1);
        // A refusal leaves the record as it was, with its three wins.
        QCOMPARE(w.settings.record().won.value(), 3);
        answer = true;
        widget<QPushButton>(*window, "RecordAfresh")->click();
        QCOMPARE(questions.size(), 2);
        QCOMPARE(w.settings.record().matches(), 0);
        QVERIFY(w.settings.record().recent.empty());
        // The window has stayed open since before the reset, so its label must follow the record
        // without being reopened.
        QVERIFY(widget<QLabel>(*window, "RecordNumbers")
                    ->text()
                    .contains(QStringLiteral("Выиграно матчей: 0")));
        const QByteArray kept = folder->read(QStringLiteral("extra.ini"));
        // The line break after "Recent=" is part of the check: without it, a list that still held
        // matches would pass too.
        QVERIFY2(kept.contains("Won=0") && kept.contains("Recent=\n"), kept.constData());
    }
};

// cleanup() and the handbook test cast the application to KvarnisApplication and use the result at
// once, so the main function made here has to create that class, not a plain QApplication.
KVARNIS_UI_TEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
