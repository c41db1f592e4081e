// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows as a screen reader's interfaces show them, in-process through
// QAccessible: the board as a table of named cells made on demand, the turn
// told through the status label, and a name for every control.
#include "../UiTestSupport.h"
#include "game/MoveRandom.h"
#include "ui/app/KvarnisWindows.h"
#include "ui/main/BoardAccessible.h"
#include "ui/main/BoardView.h"
#include "ui/main/TurnReport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include <memory>

using kvarnis::Cell;

namespace {

// Stops the program when there is no interface, so callers can chain on the result without a null
// check. QAccessible keeps ownership of the interface, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    }
    return iface;
}

QString nameOf(QAccessibleInterface* iface) {
    return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The names of the labels that label an object.
QStringList labelsOf(QObject* object) {
    QStringList names;
    // Asking with the Label flag gives pairs of an interface and its relation. The interface in
    // each pair is that of the labelling widget, so its name is the caption.
    for (const auto& [label, relation] : accessible(object)->relations(QAccessible::Label)) {
        names << label->text(QAccessible::Name);
    }
    return names;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<KvarnisWindows> windows;

    // Looked up afresh at each call, because init and cellsAndTurnInEnglish replace the windows
    // and a kept pointer would dangle.
    BoardView* board() { return widget<BoardView>(windows->form, "StringGrid1"); }
    QAccessibleTableInterface* table() {
        // A null table interface ends the program here, so the tests can call through table()
        // directly.
        QAccessibleTableInterface* t = accessible(board())->tableInterface();
        if (t == nullptr) {
            qFatal("the board is no table");
        }
        return t;
    }
    // A Cell is written column first, while cellAt takes the row first: {7, 2} becomes cellAt(2,
    // 7). The swap is made here so that the tests can keep to Cell.
    QString cellName(Cell cell) { return nameOf(table()->cellAt(cell.row, cell.col)); }
    QString status() {
        return accessible(widget<QLabel>(windows->form, "TurnStatus"))->text(QAccessible::Name);
    }

  private slots:
    // New windows for each test, so no match or setting held in them carries over. The fixed seed
    // makes the computer's random choices the same in each run.
    void init() {
        windows = std::make_unique<KvarnisWindows>();
        windows->session.setRandom(std::make_unique<kvarnis::SeededRandom>(7));
    }
    void cleanup() { windows.reset(); }

    void boardIsATableOfNamedCells() {
        QAccessibleInterface* iface = accessible(board());
        QCOMPARE(iface->role(), QAccessible::Table);
        QCOMPARE(nameOf(iface), QStringLiteral("Игровое поле"));
        QCOMPARE(table()->rowCount(), 15);
        QCOMPARE(table()->columnCount(), 15);
        QCOMPARE(iface->childCount(), 225);
        // Row 2 and column 7, both counted from 0, are spoken as column 8 and row 3, counted from
        // 1 and with the column first.
        QAccessibleInterface* cell = table()->cellAt(2, 7);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(nameOf(cell), QStringLiteral("пусто, столбец 8, строка 3"));
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 7);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(cell->parent(), iface);
        // Children are numbered row by row: 2 * 15 + 7 = 37. The last of the 225 is therefore
        // child 224, and 225 is already outside, as is row 15.
        QCOMPARE(iface->indexOfChild(cell), 2 * 15 + 7);
        QCOMPARE(iface->child(2 * 15 + 7), cell); // the same cell when asked again
        QVERIFY(table()->cellAt(15, 0) == nullptr);
        QVERIFY(iface->child(225) == nullptr);
    }

    // Each kind of cell text, as the reader says it.
    void cellsSayTheirMarkAndPlace() {
        // The first four cases stand in the corners, so both ends of both coordinates are spoken.
        // Lower case is a plain mark and upper case a crossed-out one; other text is quoted, and
        // no text is read as empty.
        const struct {
            Cell cell;
            const char* text;
            const char* spoken;
        } cases[] = {
            {{0, 0}, "x", "x, столбец 1, строка 1"},
            {{14, 0}, "o", "o, столбец 15, строка 1"},
            {{0, 14}, "X", "X зачёркнуто, столбец 1, строка 15"},
            {{14, 14}, "O", "O зачёркнуто, столбец 15, строка 15"},
            {{3, 9}, "ab", "текст «ab», столбец 4, строка 10"},
            {{9, 3}, "", "пусто, столбец 10, строка 4"},
        };
        // All the texts go in with one change of the state, before any name is read, so the cases
        // stand on the board together.
        editMatch(windows->session, [&](kvarnis::MatchState& s) {
            for (const auto& c : cases) {
                s.board.setText(c.cell, c.text);
            }
        });
        for (const auto& c : cases) {
            QCOMPARE(cellName(c.cell), QString::fromUtf8(c.spoken));
        }
    }

    // The cell's position on the screen is where the board draws it, and the
    // reader finds the cell there.
    void cellStandsWhereItIsDrawn() {
        // The expected rectangle is in screen coordinates, so the window has to be on the screen
        // before it is worked out.
        windows->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form));
        QAccessibleInterface* cell = table()->cellAt(1, 2);
        // The same cell as cellAt(1, 2) above: column 2, row 1. Its rectangle is relative to the
        // viewport, not to the board widget with its frame, hence the viewport's mapToGlobal
        // below.
        const QRect drawn = board()->cellRect({2, 1});
        QCOMPARE(cell->rect(),
                 QRect(board()->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
        // The way back: childAt takes a screen position, and the middle of the cell keeps clear of
        // borders shared with neighbours.
        QCOMPARE(accessible(board())->childAt(cell->rect().center().x(), cell->rect().center().y()),
                 cell);
    }

    // The cursor is the accessible focus.
    void currentCellHasTheFocus() {
        windows->form.show();
        // Keyboard focus belongs to the active window, so being exposed, which is enough for the
        // drawing test, is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&windows->form));
        board()->setFocus();
        // Focus may arrive through the event loop, so this waits for it instead of checking once.
        // The keys below would otherwise have no effect on the cursor.
        QTRY_VERIFY(board()->hasFocus());
        QTest::keyClick(board(), Qt::Key_Right);
        QTest::keyClick(board(), Qt::Key_Down);
        // From the first cell, one step right and one down lead to {1, 1}, spoken as column 2, row
        // 2.
        QAccessibleInterface* focused = accessible(board())->focusChild();
        QCOMPARE(nameOf(focused), QStringLiteral("пусто, столбец 2, строка 2"));
        QVERIFY(focused->state().focused);
        QVERIFY(!table()->cellAt(0, 0)->state().focused);
        // Pressing the cell plays it, as Space does.
        focused->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The interface fetched before the press is asked again: its name follows the board and is
        // not fixed when the interface is made.
        QCOMPARE(nameOf(focused), QStringLiteral("x, столбец 2, строка 2"));
    }

    // After a click the cell reads "x", the computer's answer "o", and the
    // status says both and the score.
    void turnIsTold() {
        QCOMPARE(status(), QStringLiteral("Ваш ход."));
        windows->session.playCell({7, 2});
        QCOMPARE(cellName({7, 2}), QStringLiteral("x, столбец 8, строка 3"));
        // The answer is already there when playCell returns, so no waiting is needed. Exactly one
        // cell is expected, since no row was completed; front() relies on that.
        QCOMPARE(windows->session.computerCells().size(), std::size_t{1});
        const Cell answer = windows->session.computerCells().front();
        // Built from the answer itself, with 1 added to both numbers as the spoken form does, so
        // the test does not depend on which cell the seed leads to.
        const QString place =
            QStringLiteral("столбец %1, строка %2").arg(answer.col + 1).arg(answer.row + 1);
        QCOMPARE(cellName(answer), QStringLiteral("o, ") + place);
        QCOMPARE(status(), QStringLiteral("Вы: столбец 8, строка 3. Компьютер: %1. "
                                          "Счёт: вы 0, компьютер 0.")
                               .arg(place));
    }

    // A row the player completes is told with its ends, and so is the result
    // of a finished match.
    void crossedRowsAndResultAreTold() {
        windows->session.resizeBoard(6);
        // Four marks in columns 0 to 3 of the top row; the click on {4, 0} makes the fifth and
        // completes the row, told from column 1 to column 5.
        editMatch(windows->session, [](kvarnis::MatchState& s) {
            for (int c = 0; c < 4; ++c) {
                s.board.setText({c, 0}, "x");
            }
        });
        windows->session.playCell({4, 0});
        // The row gives the player another move: the computer does not answer.
        QCOMPARE(status(), QStringLiteral("Вы: столбец 5, строка 1. Вычеркнут ваш ряд: "
                                          "столбец 1, строка 1 — столбец 5, строка 1. "
                                          "Счёт: вы 1, компьютер 0."));
        // Goes through all 36 cells in reading order to fill the board. Some are already taken, by
        // the row above or by the computer's answers, so what playCell returns is not checked.
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                windows->session.playCell({c, r});
            }
        }
        // Guards the dereference below: a failed QVERIFY leaves the test function at once.
        QVERIFY(windows->session.result());
        // The moves and scores of the last turn depend on the game played, so the check covers
        // just the ending, built with the same resultText that the result itself gives.
        QVERIFY2(status().endsWith(QStringLiteral(" Игра закончилась: ") +
                                   resultText(*windows->session.result()) + QLatin1Char('.')),
                 qPrintable(status()));
    }

    // The cells come as one flat list with no marks between rows, so crossedRows has to find where
    // one row ends and the next begins. A row is expected as its first and last cell.
    void rowsOfCrossedCells_data() {
        QTest::addColumn<std::vector<Cell>>("cells");
        QTest::addColumn<std::vector<CrossedRow>>("rows");
        QTest::newRow("one row") << std::vector<Cell>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}
                                 << std::vector<CrossedRow>{{{1, 0}, {5, 0}}};
        // The ends keep the order of the list: the row begins at {5, 1} and ends at {1, 5}, not
        // sorted by column.
        QTest::newRow("backwards diagonal")
            << std::vector<Cell>{{5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}}
            << std::vector<CrossedRow>{{{5, 1}, {1, 5}}};
        // Two rows through one cell: it is listed with each.
        QTest::newRow("crossing rows")
            << std::vector<Cell>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
                                 {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}
            << std::vector<CrossedRow>{{{0, 2}, {4, 2}}, {{2, 0}, {2, 4}}};
        // A row that turns a corner at its end is two rows.
        QTest::newRow("rows meeting")
            << std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                 {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}
            << std::vector<CrossedRow>{{{0, 0}, {4, 0}}, {{4, 1}, {4, 5}}};
        // No crossed cells is the ordinary turn, and it must give no rows rather than an empty
        // one.
        QTest::newRow("none") << std::vector<Cell>{} << std::vector<CrossedRow>{};
    }
    void rowsOfCrossedCells() {
        QFETCH(std::vector<Cell>, cells);
        QFETCH(std::vector<CrossedRow>, rows);
        QVERIFY(crossedRows(cells) == rows);
    }

    // A board of a million cells is a table of a million cells, and makes
    // only those a reader asks for.
    void largeBoardMakesOnlyTheCellsAskedFor() {
        windows->session.resizeBoard(1000);
        QAccessibleInterface* iface = accessible(board());
        // The cast is needed for madeCells, which the general accessibility interface does not
        // have. The local name hides the table() method for the rest of this test.
        auto* table = static_cast<BoardAccessible*>(iface);
        QCOMPARE(iface->childCount(), 1000000);
        QCOMPARE(table->rowCount(), 1000);
        // Asking for the counts above must not have made any cell.
        QCOMPARE(table->madeCells(), std::size_t{0});
        QCOMPARE(nameOf(table->cellAt(999, 999)),
                 QStringLiteral("пусто, столбец 1000, строка 1000"));
        // Row 999 and column 999 give index 999 * 1000 + 999 = 999999, so this is the cell just
        // asked for by row and column, reached by its number.
        QCOMPARE(nameOf(iface->child(999999)), QStringLiteral("пусто, столбец 1000, строка 1000"));
        QCOMPARE(nameOf(table->cellAt(0, 500)), QStringLiteral("пусто, столбец 501, строка 1"));
        // Three requests but two cells: {999, 999} was asked for twice and made once, and {500, 0}
        // is the other.
        QCOMPARE(table->madeCells(), std::size_t{2});
        // A smaller board forgets the cells it no longer has.
        windows->session.resizeBoard(15);
        // Both cells made so far lie outside 15 by 15, so none is left. The request after this
        // shows that the table still makes new ones.
        QCOMPARE(iface->childCount(), 225);
        QCOMPARE(table->madeCells(), std::size_t{0});
        QCOMPARE(nameOf(table->cellAt(14, 14)), QStringLiteral("пусто, столбец 15, строка 15"));
    }

    // Every control a reader can reach says what it is.
    void everyControlIsNamed() {
        QWidget& form = windows->form;
        QWidget& options = windows->options;
        // The window is part of each case because widget() searches below one root and stops the
        // program when the name is not found there exactly once.
        const struct {
            QWidget* root;
            const char* object;
            const char* name;
        } names[] = {
            {&form, "SBNY", "Новая игра"},
            {&form, "SBNN", "Выход"},
            {&form, "PBT1", "Индикатор раздумий компьютера"},
            {&options, "ESize", "Количество клеток по вертикали и горизонтали"},
            {&options, "SBPR", "Принять размер"},
            {&options, "TBAI", "Интеллект"},
            {&options, "Image1", "Два компьютера за игрой в крестики-нолики"},
            {&options, "PSB", "Благодарности"},
        };
        for (const auto& row : names) {
            QCOMPARE(nameOf(accessible(widget<QWidget>(*row.root, row.object))),
                     QString::fromUtf8(row.name));
        }
        // The hints stay as the descriptions.
        QCOMPARE(accessible(widget<QToolButton>(form, "SBNY"))->text(QAccessible::Description),
                 QStringLiteral("Начать новую игру"));
        // Boxes are labelled by the captions beside them.
        const struct {
            const char* object;
            const char* label;
        } labelled[] = {
            {"CB_OB_X", "Обычный крестик"},
            {"CB_OB_O", "Обычный нолик"},
            {"CB_V_X", "Вычеркнутый крестик"},
            {"CB_V_O", "Вычеркнутый нолик"},
            {"ENAME", "Имя последнего файла с которым работали:"},
        };
        for (const auto& row : labelled) {
            const QStringList labels = labelsOf(widget<QWidget>(options, row.object));
            QVERIFY2(labels.contains(QString::fromUtf8(row.label)),
                     qPrintable(labels.join(QLatin1Char('|'))));
        }
        // The two font boxes are told apart by their descriptions, so that is the text checked
        // here.
        for (const auto& [object, description] :
             {std::pair{"CBFONTS", "Размер шрифта поля"}, std::pair{"CBFONT", "Шрифт поля"}}) {
            QCOMPARE(accessible(widget<QComboBox>(options, object))->text(QAccessible::Description),
                     QString::fromUtf8(description));
        }
        // The description is long, so its beginning stands for the whole.
        QVERIFY(accessible(widget<QWidget>(options, "PSB"))
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Кварнис. ver 1.5\nРаспространенная среди")));
    }

    // A reader hears the game's language.
    void cellsAndTurnInEnglish() {
        // The language belongs to the application, which all tests of this program share. The cast
        // holds because KVARNIS_UI_TEST_MAIN makes a KvarnisApplication.
        auto* app = static_cast<KvarnisApplication*>(QCoreApplication::instance());
        app->useLanguage(QStringLiteral("en"));
        // The windows from init were made in Russian, so they are made again under the new
        // language. The new session needs its seed set again as well.
        windows = std::make_unique<KvarnisWindows>();
        windows->session.setRandom(std::make_unique<kvarnis::SeededRandom>(7));
        editMatch(windows->session, [](kvarnis::MatchState& s) { s.board.setText({0, 0}, "O"); });
        // Texts are gathered first and compared after the language is back to Russian. A failed
        // comparison leaves the function at once, and would otherwise leave English on for the
        // tests that follow.
        const QString before = status();
        windows->session.playCell({7, 2});
        const QString crossed = cellName({0, 0});
        const QString played = cellName({7, 2});
        const QString empty = cellName({14, 14});
        const QString board = nameOf(accessible(this->board()));
        const QString told = status();
        app->useLanguage(QStringLiteral("ru"));
        QCOMPARE(before, QStringLiteral("Your move."));
        QCOMPARE(crossed, QStringLiteral("O crossed out, column 1, row 1"));
        QCOMPARE(played, QStringLiteral("x, column 8, row 3"));
        QCOMPARE(empty, QStringLiteral("empty, column 15, row 15"));
        QCOMPARE(board, QStringLiteral("Board"));
        // The computer's cell is left open, so the text is checked on both sides of it.
        QVERIFY2(told.startsWith(QStringLiteral("You: column 8, row 3. Computer: column ")) &&
                     told.endsWith(QStringLiteral(". Score: you 0, computer 0.")),
                 qPrintable(told));
    }

    // The level reads as its description, and follows the track bar.
    void levelReadsAsItsDescription() {
        auto* slider = widget<QSlider>(windows->options, "TBAI");
        QAccessibleInterface* iface = accessible(slider);
        QCOMPARE(iface->role(), QAccessible::Slider);
        // The order ends at level 1, so that setting 0 through the interface further down is a
        // real change.
        const struct {
            int level;
            const char* description;
        } levels[] = {{0, "Защита. Не знает как нападать."},
                      {2, "Нападение. С повышеным самомнением."},
                      {1, "Компетентный. Знает все приемы."}};
        for (const auto& row : levels) {
            slider->setValue(row.level);
            QCOMPARE(iface->text(QAccessible::Value), QString::fromUtf8(row.description));
            QCOMPARE(iface->text(QAccessible::Description), QString::fromUtf8(row.description));
            QCOMPARE(iface->valueInterface()->currentValue().toInt(), row.level);
        }
        // The other direction: a value set by the reader must move the track bar and reach the
        // settings.
        iface->valueInterface()->setCurrentValue(0);
        QCOMPARE(windows->settings.aiLevel(), 0);
    }
};

// All the tests share the one program folder that this main makes; the windows are new for each
// test, but the folder is not.
KVARNIS_UI_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
