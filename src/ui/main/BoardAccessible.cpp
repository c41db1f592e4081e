// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BoardAccessible.h"

#include "ui/main/BoardText.h"
#include "ui/main/BoardView.h"

#include <QCoreApplication>
#include <QWindow>

using kvarnis::Cell;

namespace {

// Packs the row into the high 32 bits and the column into the low 32, so column 3 of row 2 becomes
// 0x0000000200000003. Both pass through an unsigned 32-bit cast first, because a negative column
// widened directly would fill the row half with ones. cellOf has to undo exactly this layout, and
// gives the column first as Cell wants it.
std::uint64_t keyOf(Cell cell) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.row)) << 32) |
           static_cast<std::uint32_t>(cell.col);
}

Cell cellOf(std::uint64_t key) {
    return {static_cast<int>(key & 0xFFFFFFFFu), static_cast<int>(key >> 32)};
}

// One cell of the board: its name is read from the board each time it is
// asked for, so it never needs telling that the cell changed.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
  public:
    // The board is held through a guarded pointer and the cell by its place, so an interface that
    // outlives the board, or a shrinking of it, answers as invalid instead of reaching for
    // something gone.
    CellAccessible(BoardView* board, Cell cell) : board_(board), cell_(cell) {}

    [[nodiscard]] bool isValid() const override {
        return board_ != nullptr && board_->boardSize().contains(cell_);
    }
    // A cell has no QObject behind it, so Qt cannot find its interface by object;
    // BoardAccessible::child registers it and keeps the id instead.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override {
        return board_ != nullptr ? board_->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return board_ != nullptr ? QAccessible::queryAccessibleInterface(board_.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* focusChild() const override { return nullptr; }

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        return cellSpokenName(board_->board(), cell_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    [[nodiscard]] QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // cellRect is in viewport coordinates and already takes scrolling into account, so the
        // viewport, not the board widget, maps it to the screen.
        const QRect square = board_->cellRect(cell_);
        return {board_->viewport()->mapToGlobal(square.topLeft()), square.size()};
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Cell; }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.focused = board_->hasFocus() && board_->currentCell() == cell_;
        state.invisible = !board_->isVisible();
        // A cell scrolled out of view is still there for a reader: it is reported as offscreen,
        // while invisible follows the board widget as a whole.
        state.offscreen = !board_->viewport()->rect().intersects(board_->cellRect(cell_));
        return state;
    }
    // The casts to a base come before the pointer turns into void*: with several bases each has
    // its own address, and Qt converts the void* straight back into the interface it asked for.
    void* interface_cast(QAccessible::InterfaceType t) override {
        switch (t) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
        }
    }

    // QAccessibleTableCellInterface
    [[nodiscard]] bool isSelected() const override { return false; }
    [[nodiscard]] QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    [[nodiscard]] QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    [[nodiscard]] int columnIndex() const override { return cell_.col; }
    [[nodiscard]] int rowIndex() const override { return cell_.row; }
    [[nodiscard]] int columnExtent() const override { return 1; }
    [[nodiscard]] int rowExtent() const override { return 1; }
    [[nodiscard]] QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: pressing a cell plays it, as Space does.
    [[nodiscard]] QStringList actionNames() const override {
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid()) {
            return;
        }
        if (name == setFocusAction()) {
            // Focus goes to the board before the cell is set, since tellCurrentCell reports a
            // focus change only while the board has the focus.
            board_->setFocus(Qt::OtherFocusReason);
            board_->setCurrentCell(cell_);
        } else if (name == pressAction()) {
            board_->activateCell(cell_);
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<BoardView> board_;
    Cell cell_;
};

} // namespace

BoardAccessible::BoardAccessible(BoardView* board) : QAccessibleWidget(board, QAccessible::Table) {}

// The cell interfaces belong to Qt's registry, not to this object, so they have to be deleted
// there by id before the ids are lost.
BoardAccessible::~BoardAccessible() {
    forgetCells(true);
}

// Qt calls a factory with the class names up the object's inheritance chain, so the name test is
// what makes the cast valid. Null leaves the object to other factories.
QAccessibleInterface* BoardAccessible::factory(const QString& className, QObject* object) {
    if (className == QLatin1String("BoardView") && object != nullptr && object->isWidgetType()) {
        return new BoardAccessible(static_cast<BoardView*>(object));
    }
    return nullptr;
}

// Row by row from the top left: with 10 columns, column 3 of row 2 is 23. child splits the number
// with the same column count, 23 % 10 and 23 / 10.
int BoardAccessible::indexOf(const BoardView& board, Cell cell) {
    return cell.row * board.boardSize().cols + cell.col;
}

BoardView* BoardAccessible::board() const {
    return static_cast<BoardView*>(widget());
}

QString BoardAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return QCoreApplication::translate("BoardView", "Игровое поле");
    }
    return QAccessibleWidget::text(t);
}

int BoardAccessible::childCount() const {
    return static_cast<int>(board()->boardSize().cellCount());
}

// Makes cell interfaces on demand, so a large board costs nothing for cells that nobody asks
// about. An index outside the board gives null; a cell already made is returned again, so that a
// place keeps one identity for a reader.
QAccessibleInterface* BoardAccessible::child(int index) const {
    const kvarnis::BoardSize size = board()->boardSize();
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // The board may have changed size since the last call without modelChange having run, so cells
    // now outside it are dropped before the lookup.
    if (size != madeOn_) {
        forgetCells(false);
        madeOn_ = size;
    }
    const Cell at{index % size.cols, index / size.cols};
    if (const auto found = cells_.find(keyOf(at)); found != cells_.end()) {
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second)) {
            return cell;
        }
    }
    auto* cell = new CellAccessible(board(), at);
    cells_[keyOf(at)] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || child->role() != QAccessible::Cell) {
        return -1;
    }
    // The const_cast is there because tableCellInterface() is not a const method. The table test
    // then turns away cells of another board.
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (cell == nullptr || cell->table() != this) {
        return -1;
    }
    return indexOf(*board(), {cell->columnIndex(), cell->rowIndex()});
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const QPoint at = board()->viewport()->mapFromGlobal(QPoint(x, y));
    // Tested before cellAt, which adds the scroll offset: a point beside the viewport, over a
    // scroll bar for instance, could otherwise hit a cell that is scrolled out of sight.
    if (!board()->viewport()->rect().contains(at)) {
        return nullptr;
    }
    const std::optional<Cell> cell = board()->cellAt(at);
    return cell ? child(indexOf(*board(), *cell)) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    if (!board()->hasFocus() || board()->boardSize().cellCount() == 0) {
        return nullptr;
    }
    return child(indexOf(*board(), board()->currentCell()));
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

// The table interface gives the row first, while Cell takes the column first.
QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    if (!board()->boardSize().contains({column, row})) {
        return nullptr;
    }
    return child(indexOf(*board(), {column, row}));
}

QString BoardAccessible::columnDescription(int column) const {
    return QCoreApplication::translate("BoardView", "столбец %1").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    return QCoreApplication::translate("BoardView", "строка %1").arg(row + 1);
}

int BoardAccessible::columnCount() const {
    return board()->boardSize().cols;
}

int BoardAccessible::rowCount() const {
    return board()->boardSize().rows;
}

void BoardAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    forgetCells(false);
    madeOn_ = board()->boardSize();
}

std::size_t BoardAccessible::madeCells() const {
    if (board()->boardSize() != madeOn_) {
        forgetCells(false);
        madeOn_ = board()->boardSize();
    }
    return cells_.size();
}

// Deletes the interfaces of cells outside the board, or of all cells. The map is keyed by place,
// so those that stay need no renumbering: going from 10 to 15 columns moves column 3 of row 2 from
// index 23 to 33, yet its key is the same.
void BoardAccessible::forgetCells(bool all) const {
    // With `all` the board is not asked: it may be on its way out.
    const kvarnis::BoardSize size = all ? kvarnis::BoardSize{} : board()->boardSize();
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (all || !size.contains(cellOf(it->first))) {
            if (QAccessible::accessibleInterface(it->second) != nullptr) {
                QAccessible::deleteAccessibleInterface(it->second);
            }
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
}
