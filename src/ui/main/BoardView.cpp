// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BoardView.h"

#include "ui/main/BoardAccessible.h"
#include "ui/main/BoardText.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

using kvarnis::Cell;
using kvarnis::CellText;

namespace {
const QColor kGridColour{0xC0, 0xC0, 0xC0}; // silver

// Turns the four marks into indexes 0 to 3 for the width, sprite and text arrays; it relies on
// their enum values following one another from LowerX. Empty and Other have no place there and
// must not be passed in.
int markIndex(CellText kind) {
    return static_cast<int>(kind) - static_cast<int>(CellText::LowerX);
}

bool isMark(CellText kind) {
    return kind != CellText::Empty && kind != CellText::Other;
}

// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(const QColor& colour) {
    // Undoes the sRGB gamma, with its straight part near black; the weights below reflect how
    // bright each primary looks. White comes to 1 and black to 0.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The darkest base on which the default green "o" still has a contrast of 4.5:1.
constexpr double kLightestDarkBase = 0.868;

const QString& markText(CellText kind) {
    static const std::array<QString, 4> texts{QStringLiteral("x"), QStringLiteral("o"),
                                              QStringLiteral("X"), QStringLiteral("O")};
    return texts[static_cast<std::size_t>(markIndex(kind))];
}
} // namespace

// `board` is kept by address, so it must outlive the view. setBoardFont does the first measuring
// and, through refresh, takes over the board's size.
BoardView::BoardView(const kvarnis::Board& board, QWidget* parent)
    : QAbstractScrollArea(parent), board_(&board), gameBoard_(board) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    // Every pixel is painted by paintEvent.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Until the window gives it the settings' colours.
    colours_ = drawnColours(defaultMarkColours(), boardPalette());
    setBoardFont(font());
    // The initialiser of a static runs once, so the factory is installed with the first view and
    // not again with later ones.
    static const bool readable = [] {
        QAccessible::installFactory(&BoardAccessible::factory);
        return true;
    }();
    (void)readable;
}

// Sends an event about the current cell, named by its child index, which is how a reader gets from
// the board to BoardAccessible::child. Nothing is sent while accessibility is inactive, for a
// current cell outside the board, or for a focus change while the board lacks the focus.
void BoardView::tellCurrentCell(QAccessible::Event what) {
    if (!QAccessible::isActive() || !geometry_.size.contains(current_)) {
        return;
    }
    if (what == QAccessible::Focus && !hasFocus()) {
        return;
    }
    QAccessibleEvent event(this, what);
    event.setChild(BoardAccessible::indexOf(*this, current_));
    QAccessible::updateAccessibility(&event);
}

void BoardView::setBoardFont(const QFont& font) {
    boardFont_ = font;
    // At least 1, since applyCellSide divides by it.
    fontSide_ = std::max(1, QFontMetrics(boardFont_).height());
    geometry_.side = 0; // the marks are measured again in the new font
    applyCellSide();
    refresh();
}

// Works out the cell side from font, theme and fit, then what hangs on it: the mark font, its
// metrics and the scroll ranges. An unchanged side ends it early, so callers that alter something
// else have to repaint themselves, and setBoardFont zeroes the side to force it through.
void BoardView::applyCellSide() {
    // High contrast is for players who see poorly: its cells, and the marks
    // in them, half as large again.
    int side = theme_ == BoardTheme::Contrast ? fontSide_ * 3 / 2 : fontSide_;
    if (fit_ && geometry_.size.cols > 0 && geometry_.size.rows > 0) {
        // This is the size with both scroll bars away: the present viewport size would make the
        // side depend on bars that the side itself brings up.
        const QSize view = maximumViewportSize();
        const int fitted =
            std::min(view.width() / geometry_.size.cols, view.height() / geometry_.size.rows) -
            BoardGeometry::kGridLine;
        // Fitting can enlarge the cells but not shrink them. A 20 by 20 board in 600 by 400 pixels
        // gets min(30, 20) less the grid line; if the font needs more, its side stands and the
        // board scrolls.
        side = std::max(side, fitted);
    }
    if (side == geometry_.side) {
        return;
    }
    geometry_.side = side;
    markFont_ = boardFont_;
    if (side != fontSide_) {
        // The letters grow with the cells they stand in.
        const qreal grown = static_cast<qreal>(side) / fontSide_;
        // With a font height of 16 and a side of 24 the font grows by 1.5, from 8 to 12 points. A
        // font set in pixels reports a negative point size, so its pixel size is scaled instead.
        if (markFont_.pointSizeF() > 0) {
            markFont_.setPointSizeF(markFont_.pointSizeF() * grown);
        } else {
            markFont_.setPixelSize(std::max(1, qRound(markFont_.pixelSize() * grown)));
        }
    }
    const QFontMetrics metrics(markFont_);
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    for (CellText kind : {CellText::LowerX, CellText::LowerO, CellText::UpperX, CellText::UpperO}) {
        markWidths_[static_cast<std::size_t>(markIndex(kind))] =
            metrics.horizontalAdvance(markText(kind));
    }
    // No screen has a scale of 0, so the next paint sees a mismatch and renders the sprites anew.
    spriteScale_ = 0;
    updateScrollBars();
    viewport()->update();
}

void BoardView::setTheme(BoardTheme theme) {
    if (theme_ != theme) {
        theme_ = theme;
        applyCellSide();
        viewport()->update();
    }
}

void BoardView::setFitToView(bool fit) {
    if (fit_ != fit) {
        fit_ = fit;
        applyCellSide();
        // applyCellSide stops early when the side stays the same, but the centring still changes
        // with the switch.
        updateScrollBars();
        viewport()->update();
    }
}

QPoint BoardView::boardOrigin() const {
    if (!fit_) {
        return {};
    }
    const QSize view = viewport()->size();
    return {std::max(0, (view.width() - geometry_.contentWidth()) / 2),
            std::max(0, (view.height() - geometry_.contentHeight()) / 2)};
}

QPalette BoardView::boardPalette() const {
    if (luminance(palette().color(QPalette::Base)) >= kLightestDarkBase) {
        return palette();
    }
    // A dark desktop: the board keeps the light colours the marks were made for.
    static const QPalette light = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion ? fusion->standardPalette() : QPalette(Qt::white);
    }();
    return light;
}

void BoardView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        spriteScale_ = 0;
        viewport()->update();
        // colours_ holds finished colours, so a new palette leaves them as they are until
        // setMarkColours brings others.
        emit boardPaletteChanged();
    }
}

void BoardView::setMarkColours(const MarkColours& colours) {
    colours_ = colours;
    spriteScale_ = 0;
    viewport()->update();
}

// Draws each mark once into a pixmap that paintEvent then copies, instead of laying out text for
// each cell. The pixmaps hold scale times as many pixels as their logical size, which keeps them
// sharp: 20 wide at 1.5 means 30 pixels.
void BoardView::renderMarkSprites() {
    const qreal scale = viewport()->devicePixelRatioF();
    // Room around the advance box for glyphs that overhang it.
    spriteMargin_ = lineHeight_ / 2 + 1;
    for (CellText kind : {CellText::LowerX, CellText::LowerO, CellText::UpperX, CellText::UpperO}) {
        const auto i = static_cast<std::size_t>(markIndex(kind));
        const QSize size(markWidths_[i] + 2 * spriteMargin_, lineHeight_);
        QPixmap sprite(size * scale);
        sprite.setDevicePixelRatio(scale);
        sprite.fill(Qt::transparent);
        QPainter p(&sprite);
        p.setFont(markFont_);
        p.setPen(colourOf(kind));
        p.drawText(QPoint(spriteMargin_, ascent_), markText(kind));
        markSprites_[i] = sprite;
    }
    spriteScale_ = scale;
}

// A board passed in is not copied and has to live until another is shown; null goes back to the
// game's own.
void BoardView::showBoard(const kvarnis::Board* shown) {
    board_ = shown != nullptr ? shown : &gameBoard_;
    refresh();
}

// To be called after the board has changed. Painting and hit tests go by geometry_.size, so it is
// brought up to date first, then the cell side, the remembered cells and the scroll ranges that
// depend on it.
void BoardView::refresh() {
    const bool resized = geometry_.size != board_->size();
    geometry_.size = board_->size();
    if (resized) {
        applyCellSide();
    }
    clampCells();
    updateScrollBars();
    viewport()->update();
    if (resized && QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
    // The cell under the cursor may have just been played.
    tellCurrentCell(QAccessible::NameChanged);
}

void BoardView::clampCells() {
    const auto clamp = [this](Cell c) {
        // The inner max keeps the upper bound from falling to -1 on an empty board, where
        // std::clamp would be undefined; the cell becomes {0, 0}.
        return Cell{std::clamp(c.col, 0, std::max(0, geometry_.size.cols - 1)),
                    std::clamp(c.row, 0, std::max(0, geometry_.size.rows - 1))};
    };
    current_ = clamp(current_);
    anchor_ = clamp(anchor_);
}

void BoardView::setCurrentCell(Cell cell) {
    if (!geometry_.size.contains(cell)) {
        return;
    }
    const bool moved = current_ != cell;
    current_ = cell;
    // Bringing the anchor along shrinks the selection to this one cell.
    anchor_ = cell;
    ensureCellVisible(cell);
    viewport()->update();
    if (moved) {
        tellCurrentCell(QAccessible::Focus);
    }
}

void BoardView::activateCell(Cell cell) {
    if (geometry_.size.contains(cell)) {
        setCurrentCell(cell);
        emit cellActivated(current_);
    }
}

QRect BoardView::selection() const {
    // The rectangle is in cells, not pixels, and includes both corners, as QRect does with two
    // points: between columns 5 and 3 it has left 3, right 5 and width 3.
    return QRect(QPoint(std::min(current_.col, anchor_.col), std::min(current_.row, anchor_.row)),
                 QPoint(std::max(current_.col, anchor_.col), std::max(current_.row, anchor_.row)));
}

QPoint BoardView::scrollOffset() const {
    // Adding this to a viewport point gives content pixels. Centring and scrolling share the one
    // number: a board that starts 100 pixels in from the left has an offset of -100 there.
    // boardOrigin is above 0 just where the board is smaller than the view, and there the bar
    // stays at 0.
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) - boardOrigin();
}

QRect BoardView::cellRect(Cell cell) const {
    return geometry_.cellRect(cell).translated(-scrollOffset());
}

std::optional<Cell> BoardView::cellAt(QPoint viewportPos) const {
    return geometry_.cellAt(viewportPos + scrollOffset());
}

void BoardView::ensureCellVisible(Cell cell) {
    // The grid line after the cell is brought into view with it. Each axis moves by the least that
    // helps: with 100 pixels shown from 0, a cell whose line ends at 116 scrolls to 16.
    const QRect r =
        geometry_.cellRect(cell).adjusted(0, 0, BoardGeometry::kGridLine, BoardGeometry::kGridLine);
    const QSize view = viewport()->size();
    const auto follow = [](QScrollBar* bar, int lo, int hi, int extent) {
        if (lo < bar->value()) {
            bar->setValue(lo);
        } else if (hi > bar->value() + extent) {
            bar->setValue(hi - extent);
        }
    };
    follow(horizontalScrollBar(), r.left(), r.left() + r.width(), view.width());
    follow(verticalScrollBar(), r.top(), r.top() + r.height(), view.height());
}

void BoardView::centreCellIfHidden(Cell cell) {
    if (!geometry_.size.contains(cell) || viewport()->rect().contains(cellRect(cell))) {
        return;
    }
    const QPoint middle = geometry_.cellRect(cell).center();
    horizontalScrollBar()->setValue(middle.x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(middle.y() - viewport()->height() / 2);
}

// The unit is cells, so the point survives a change of cell size. Viewport x 40 scrolled by 10 at
// a pitch of 20 is 50 / 20 = 2.5, halfway through column 2.
QPointF BoardView::boardPointAt(QPoint viewportPos) const {
    return QPointF(viewportPos + scrollOffset()) / geometry_.pitch();
}

// The counterpart of boardPointAt: called once the new side is set, it scrolls the kept point back
// to the same viewport position. At a pitch of 30 the 2.5 becomes 75, and for x 40 the bar goes to
// 35.
void BoardView::placeBoardPoint(QPointF boardPoint, QPoint viewportPos) {
    const QPoint content = (boardPoint * geometry_.pitch()).toPoint();
    horizontalScrollBar()->setValue(content.x() - viewportPos.x());
    verticalScrollBar()->setValue(content.y() - viewportPos.y());
}

QPoint BoardView::zoomCentre() const {
    const QPoint cell = cellRect(current_).center();
    return viewport()->rect().contains(cell) ? cell : viewport()->rect().center();
}

void BoardView::updateScrollBars() {
    const QSize view = viewport()->size();
    const auto setUp = [this](QScrollBar* bar, int content, int extent) {
        bar->setRange(0, std::max(0, content - extent));
        bar->setPageStep(std::max(1, extent));
        bar->setSingleStep(geometry_.pitch());
    };
    setUp(horizontalScrollBar(), geometry_.contentWidth(), view.width());
    setUp(verticalScrollBar(), geometry_.contentHeight(), view.height());
}

void BoardView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (fit_) {
        applyCellSide();
    }
    updateScrollBars();
}

void BoardView::scrollContentsBy(int dx, int dy) {
    // Shifts the pixels already painted, so that paintEvent has just the uncovered strip to fill.
    viewport()->scroll(dx, dy);
}

QColor BoardView::colourOf(CellText kind) const {
    switch (kind) {
    case CellText::LowerX:
        return colours_.normalX;
    case CellText::LowerO:
        return colours_.normalO;
    case CellText::UpperX:
        return colours_.crossedX;
    case CellText::UpperO:
        return colours_.crossedO;
    default:
        return Qt::black;
    }
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const QPalette pal = boardPalette();
    const bool classic = theme_ == BoardTheme::Classic;
    const ThemeColours look =
        classic ? ThemeColours{pal.color(QPalette::Base), kGridColour, colours_.normalO,
                               colours_.normalX, pal.color(QPalette::WindowText)}
                : drawnThemeColours(theme_);
    const QPoint offset = scrollOffset();
    if (classic) {
        painter.fillRect(dirty, look.background);
    } else {
        // A drawn board stands out from the margins around it.
        painter.fillRect(dirty, palette().color(QPalette::Window));
        painter.fillRect(QRect(-offset, QSize(geometry_.contentWidth(), geometry_.contentHeight())),
                         look.background);
    }

    const kvarnis::BoardSize size = geometry_.size;
    // The board may have changed size with refresh() still to come; indexing its data by the old
    // column count would read wrong cells or run past the end.
    if (size.cols <= 0 || size.rows <= 0 || board_->size() != size) {
        return;
    }
    const int pitch = geometry_.pitch();
    const int side = geometry_.side;
    const QRect area = dirty.translated(offset); // in content pixels
    // Just the cells under the dirty rectangle are visited. With an offset of 50, a pitch of 20
    // and dirty x from 0 to 99, the area is 50 to 149 and the columns are 2 to 7.
    const int c0 = std::max(0, area.left() / pitch);
    const int r0 = std::max(0, area.top() / pitch);
    const int c1 = std::min(size.cols - 1, area.right() / pitch);
    const int r1 = std::min(size.rows - 1, area.bottom() / pitch);
    if (c0 > c1 || r0 > r1) {
        return;
    }

    // Selected cells in the highlight colour; the current cell keeps the
    // background while the board has the focus, as a string grid draws it.
    const QRect sel = selection().intersected(QRect(QPoint(c0, r0), QPoint(c1, r1)));
    if (!sel.isEmpty()) {
        const QRect pixels(geometry_.cellRect({sel.left(), sel.top()}).topLeft() - offset,
                           geometry_.cellRect({sel.right(), sel.bottom()}).bottomRight() - offset);
        // The highlight also covers the grid lines between the selected cells, so the grid has to
        // be drawn after it.
        painter.fillRect(pixels, pal.color(QPalette::Highlight));
        if (hasFocus()) {
            painter.fillRect(cellRect(current_), pal.color(QPalette::Base));
        }
    }

    // Grid lines after every cell, as long runs rather than per cell.
    const int top = r0 * pitch - offset.y();
    const int bottom = (r1 + 1) * pitch - offset.y();
    const int left = c0 * pitch - offset.x();
    const int right = (c1 + 1) * pitch - offset.x();
    for (int c = c0; c <= c1; ++c) {
        painter.fillRect(c * pitch + side - offset.x(), top, BoardGeometry::kGridLine, bottom - top,
                         look.grid);
    }
    for (int r = r0; r <= r1; ++r) {
        painter.fillRect(left, r * pitch + side - offset.y(), right - left,
                         BoardGeometry::kGridLine, look.grid);
    }

    // Each text in its colour, centred with truncating division.
    if (spriteScale_ != viewport()->devicePixelRatioF()) {
        renderMarkSprites();
    }
    painter.setFont(markFont_);
    const CellText* kinds = board_->data();
    const QFontMetrics metrics(markFont_);
    for (int r = r0; r <= r1; ++r) {
        const CellText* row =
            kinds + static_cast<std::size_t>(r) * static_cast<std::size_t>(size.cols);
        for (int c = c0; c <= c1; ++c) {
            const CellText kind = row[c];
            if (kind == CellText::Empty) {
                continue;
            }
            const QRect cell = cellRect({c, r});
            const int y = cell.top() + (cell.height() - lineHeight_) / 2;
            if (isMark(kind) && !classic) {
                drawThemedMark(painter, cell, kind, theme_);
                continue;
            }
            if (isMark(kind)) {
                const auto i = static_cast<std::size_t>(markIndex(kind));
                const int x = cell.left() + (cell.width() - markWidths_[i]) / 2;
                // The sprite begins spriteMargin_ before the mark's advance box, so it is shifted
                // back by as much. In a cell of 20 a mark 9 wide starts at (20 - 9) / 2 = 5.
                painter.drawPixmap(x - spriteMargin_, y, markSprites_[i]);
                continue;
            }
            // No glyph is narrower than a pixel: a cell never shows more
            // characters than it is wide, however long the text.
            const QString text = cellDisplayText(*board_, {c, r}, cell.width() + 2);
            const int x = cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2;
            // A long foreign text stays inside its own cell.
            painter.save();
            painter.setClipRect(cell);
            painter.setPen(classic ? colourOf(kind) : look.cursor);
            painter.drawText(QPoint(x, y + ascent_), text);
            painter.restore();
        }
    }

    // Once the cell is taken its played mark has been drawn by the loop above, and the free test
    // keeps the faint one from lying over it.
    if (pending_ && QRect(QPoint(c0, r0), QPoint(c1, r1)).contains(pending_->col, pending_->row) &&
        board_->isFree(*pending_)) {
        const QRect cell = cellRect(*pending_);
        if (classic) {
            // Faint until the computer has answered it: not yet a played mark.
            const auto i = static_cast<std::size_t>(markIndex(CellText::LowerX));
            painter.setOpacity(0.5);
            painter.drawPixmap(cell.left() + (cell.width() - markWidths_[i]) / 2 - spriteMargin_,
                               cell.top() + (cell.height() - lineHeight_) / 2, markSprites_[i]);
            painter.setOpacity(1);
        } else {
            drawThemedMark(painter, cell, CellText::LowerX, theme_, true);
        }
    }

    paintFrames(painter, QRect(QPoint(c0, r0), QPoint(c1, r1)), look);

    if (hasFocus() && QRect(QPoint(c0, r0), QPoint(c1, r1)).contains(current_.col, current_.row)) {
        QPen pen(look.cursor, framePenWidth(theme_, side), Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(current_).adjusted(0, 0, -1, -1));
    }
}

void BoardView::setPendingCell(std::optional<Cell> cell) {
    if (pending_ != cell) {
        pending_ = cell;
        viewport()->update();
    }
}

void BoardView::setFramedCells(Frames which, std::vector<Cell> cells) {
    auto& framed = framed_[static_cast<std::size_t>(which)];
    if (framed != cells) {
        framed = std::move(cells);
        viewport()->update();
    }
}

void BoardView::paintFrames(QPainter& painter, const QRect& visibleCells,
                            const ThemeColours& look) const {
    // The computer's move in its own colour, the hint in the player's, dashed.
    const struct {
        Frames which;
        QColor colour;
        Qt::PenStyle style;
    } kinds[] = {{Frames::ComputerMove, look.computerFrame, Qt::SolidLine},
                 {Frames::Hint, look.hintFrame, Qt::DashLine}};
    const int width = framePenWidth(theme_, geometry_.side);
    // A wide pen stays inside its cell: the frame's outer edge on the cell's.
    const int inset = width / 2;
    painter.setBrush(Qt::NoBrush);
    for (const auto& kind : kinds) {
        painter.setPen(QPen(kind.colour, width, kind.style, Qt::SquareCap, Qt::MiterJoin));
        for (const Cell cell : framed_[static_cast<std::size_t>(kind.which)]) {
            if (geometry_.size.contains(cell) && visibleCells.contains(cell.col, cell.row)) {
                // Qt centres the pen on the rectangle. For a width of 3 the inset is 1 and the far
                // sides move in by 2, so the stroke covers the outermost 3 pixels of the cell.
                painter.drawRect(
                    cellRect(cell).adjusted(inset, inset, inset - width, inset - width));
            }
        }
    }
}

void BoardView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // A notch of the wheel is 120 eighths of a degree; finer wheels add up.
        wheelRest_ += event->angleDelta().y();
        // Three turns of 50 add up to 50, 100, 150: the third sends one zoom step and leaves 30.
        // Division and remainder both round toward zero, so turning the other way works alike with
        // negative numbers.
        const int steps = wheelRest_ / 120;
        wheelRest_ %= 120;
        if (steps != 0) {
            emit zoomRequested(steps, event->position().toPoint());
        }
        event->accept();
        return;
    }
    const QPoint delta = event->angleDelta();
    // Movement that is already mostly sideways is left as it is.
    if ((event->modifiers() & Qt::ShiftModifier) && std::abs(delta.y()) > std::abs(delta.x())) {
        // Shift turns the wheel sideways, a line at a time as without it (the
        // scroll bar would take Shift for a page at a time).
        QWheelEvent sideways(event->position(), event->globalPosition(),
                             event->pixelDelta().transposed(), delta.transposed(), event->buttons(),
                             event->modifiers() & ~Qt::ShiftModifier, event->phase(),
                             event->inverted(), event->source());
        QAbstractScrollArea::wheelEvent(&sideways);
        // The base class judged a copy, so its verdict is passed on to the real event.
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const std::optional<Cell> cell = cellAt(event->position().toPoint());
    // Only a plain left press on a cell moves the current cell; Shift extends
    // the selection from it instead.
    if (event->button() == Qt::LeftButton && cell) {
        if (event->modifiers() & Qt::ShiftModifier) {
            // current_ stays and the opposite corner moves, so the selection runs between the two.
            anchor_ = *cell;
        } else if (current_ != *cell) {
            current_ = *cell;
            anchor_ = *cell;
            tellCurrentCell(QAccessible::Focus);
        } else {
            anchor_ = *cell;
        }
        selecting_ = true;
        viewport()->update();
    }
    // Sent for any button and also for a press beside the board, with the current cell and not
    // necessarily the one under the pointer.
    emit cellPressed(current_);
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    // Dragging moves the anchor and leaves current_ in place. The button is tested as well, since
    // a release that never reached this widget would leave selecting_ set.
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const Cell cell = geometry_.clampedCellAt(event->position().toPoint() + scrollOffset());
    if (cell != anchor_) {
        anchor_ = cell;
        viewport()->update();
    }
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
    }
    emit mouseReleased();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    Cell next = current_;
    switch (event->key()) {
    case Qt::Key_Left:
        --next.col;
        break;
    case Qt::Key_Right:
        ++next.col;
        break;
    case Qt::Key_Up:
        --next.row;
        break;
    case Qt::Key_Down:
        ++next.row;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit cellActivated(current_);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A step off the edge is dropped; it does not wrap to the next row.
    if (geometry_.size.contains(next)) {
        setCurrentCell(next);
    }
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The dotted cursor and the fill of the current cell depend on the focus, so both gaining and
    // losing it need a repaint.
    viewport()->update();
    // The board itself got the focus; a reader follows it to the cell.
    tellCurrentCell(QAccessible::Focus);
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
