// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Cell.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <cstdint>

#include <unordered_map>

class BoardView;

// The board as a screen reader sees it: a table of the board's rows and
// columns whose cells are made only when asked for, so that a board of a
// million cells costs nothing until a reader looks at it, and then only the
// cells it looks at.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit BoardAccessible(BoardView* board);
    ~BoardAccessible() override;

    // For Qt's accessibility: the board's interface, for the board only.
    static QAccessibleInterface* factory(const QString& className, QObject* object);
    // The child index of a cell, as events name it.
    [[nodiscard]] static int indexOf(const BoardView& board, kvarnis::Cell cell);

    // QAccessibleInterface
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Table; }
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface
    [[nodiscard]] QAccessibleInterface* caption() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* summary() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* cellAt(int row, int column) const override;
    // The board's selection is only drawn; no cell is selected for a reader.
    [[nodiscard]] int selectedCellCount() const override { return 0; }
    [[nodiscard]] QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    [[nodiscard]] QString columnDescription(int column) const override;
    [[nodiscard]] QString rowDescription(int row) const override;
    [[nodiscard]] int selectedColumnCount() const override { return 0; }
    [[nodiscard]] int selectedRowCount() const override { return 0; }
    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] int rowCount() const override;
    [[nodiscard]] QList<int> selectedColumns() const override { return {}; }
    [[nodiscard]] QList<int> selectedRows() const override { return {}; }
    [[nodiscard]] bool isColumnSelected(int) const override { return false; }
    [[nodiscard]] bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // A new size: the cells that left the board are forgotten.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // How many cells a reader has asked for so far, of those on the board.
    [[nodiscard]] std::size_t madeCells() const;

  private:
    [[nodiscard]] BoardView* board() const;
    // Forgets the cells that are no longer on the board (all of them with `all`).
    void forgetCells(bool all) const;

    // The cells made so far, by column and row, and the board size they were made on.
    mutable std::unordered_map<std::uint64_t, QAccessible::Id> cells_;
    mutable kvarnis::BoardSize madeOn_;
};
