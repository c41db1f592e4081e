// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"
#include "ui/common/MarkColours.h"
#include "ui/main/BoardGeometry.h"
#include "ui/main/BoardTheme.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The board StringGrid1. It paints only the cells in view straight from the
// engine's board, so a board of a million cells costs no more than a small one.
// It keeps a current cell and a rectangular selection the way a string grid
// does; presses and releases are passed on as signals for the window to play.
class BoardView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit BoardView(const kvarnis::Board& board, QWidget* parent = nullptr);

    void setBoardFont(const QFont& font);
    [[nodiscard]] QFont boardFont() const { return boardFont_; }
    void setMarkColours(const MarkColours& colours);
    [[nodiscard]] MarkColours markColours() const { return colours_; }

    // The board's look; the classic one unless chosen.
    void setTheme(BoardTheme theme);
    [[nodiscard]] BoardTheme theme() const { return theme_; }
    // With `fit`, the cells grow with the view (never below the font's line)
    // and the board stands in its middle; without, the classic cells of the
    // font's line from the top-left corner.
    void setFitToView(bool fit);
    [[nodiscard]] bool fitsToView() const { return fit_; }

    // Follows the engine board's size and repaints.
    void refresh();
    [[nodiscard]] const kvarnis::Board& board() const { return *board_; }
    // Draws `shown` (a replay's board, of the same size) instead of the
    // engine's, until given nullptr.
    void showBoard(const kvarnis::Board* shown);
    [[nodiscard]] kvarnis::BoardSize boardSize() const { return geometry_.size; }

    // The player's "x" drawn on a free cell while the computer thinks over
    // its answer to it; none when empty.
    void setPendingCell(std::optional<kvarnis::Cell> cell);

    // Cells the board frames: the computer's latest move, or the hint.
    enum class Frames { ComputerMove, Hint };
    void setFramedCells(Frames which, std::vector<kvarnis::Cell> cells);
    [[nodiscard]] const std::vector<kvarnis::Cell>& framedCells(Frames which) const {
        return framed_[static_cast<std::size_t>(which)];
    }

    // The colours the board is drawn in: the desktop's, unless its base
    // colour is too dark for the marks to be read on it; then a light one.
    [[nodiscard]] QPalette boardPalette() const;

    [[nodiscard]] int cellSide() const { return geometry_.side; }
    [[nodiscard]] kvarnis::Cell currentCell() const { return current_; }
    void setCurrentCell(kvarnis::Cell cell);
    // The cell made current and played, as Space plays it.
    void activateCell(kvarnis::Cell cell);
    // The selected cells, as columns left..right and rows top..bottom.
    [[nodiscard]] QRect selection() const;

    // A cell's square in viewport coordinates.
    [[nodiscard]] QRect cellRect(kvarnis::Cell cell) const;
    [[nodiscard]] std::optional<kvarnis::Cell> cellAt(QPoint viewportPos) const;
    void ensureCellVisible(kvarnis::Cell cell);
    // A cell not wholly in sight is scrolled to the middle of the view, as
    // near as the board's edges let it come.
    void centreCellIfHidden(kvarnis::Cell cell);

    // The point of the board under a viewport point, in cells: the column and
    // row and how far into them. Placing it again after the cells changed
    // their size scrolls it back under the same viewport point.
    [[nodiscard]] QPointF boardPointAt(QPoint viewportPos) const;
    void placeBoardPoint(QPointF boardPoint, QPoint viewportPos);
    // What zoom keys hold still: the middle of the current cell when that is
    // in view, else the middle of the view.
    [[nodiscard]] QPoint zoomCentre() const;

  signals:
    // Any mouse button went down over the board: the current cell after the
    // press (a plain left press on a cell makes that cell current).
    void cellPressed(kvarnis::Cell current);
    // Any mouse button came up over the board.
    void mouseReleased();
    // Space or Enter on the current cell.
    void cellActivated(kvarnis::Cell current);
    // The board's colours changed with the desktop's.
    void boardPaletteChanged();
    // Ctrl and the wheel over the board: the font larger (positive) or
    // smaller, around the viewport point under the mouse.
    void zoomRequested(int steps, QPoint at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void updateScrollBars();
    // The cells' side from the font's line and, when fitting, the view; the
    // marks' font follows it.
    void applyCellSide();
    // Where the board's top-left corner stands in an empty view: the
    // margins that centre a fitted board.
    [[nodiscard]] QPoint boardOrigin() const;
    void clampCells();
    [[nodiscard]] QPoint scrollOffset() const;
    [[nodiscard]] QColor colourOf(kvarnis::CellText kind) const;
    void renderMarkSprites();
    void paintFrames(QPainter& painter, const QRect& visibleCells, const ThemeColours& look) const;
    // Tells a screen reader that the current cell has the focus, or that
    // its name changed.
    void tellCurrentCell(QAccessible::Event what);

    const kvarnis::Board* board_;
    const kvarnis::Board& gameBoard_;
    QFont boardFont_;
    MarkColours colours_;
    BoardGeometry geometry_;
    kvarnis::Cell current_{};
    kvarnis::Cell anchor_{};
    bool selecting_ = false;
    // Advances of "x", "o", "X", "O" in the board font, and each mark drawn
    // once in its colour: a crowded view blits these instead of laying out text.
    std::array<int, 4> markWidths_{};
    std::array<QPixmap, 4> markSprites_;
    int spriteMargin_ = 0;
    qreal spriteScale_ = 0;
    int ascent_ = 0;
    int lineHeight_ = 0;
    std::array<std::vector<kvarnis::Cell>, 2> framed_;
    std::optional<kvarnis::Cell> pending_;
    BoardTheme theme_ = BoardTheme::Classic;
    bool fit_ = false;
    int fontSide_ = 1;  // the board font's line: the classic side of a cell
    QFont markFont_;    // the board font, grown with the cells when they fit the view
    int wheelRest_ = 0; // eighths of a degree short of a whole zoom step
};
