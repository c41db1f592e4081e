// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BoardTheme.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

using kvarnis::CellText;

// The values are filled by position: background, grid, frame of the computer's move, frame of the
// hint, cursor. Anything but Contrast gets the wooden set, so for Classic BoardView::paintEvent
// builds the colours itself and does not call this.
ThemeColours drawnThemeColours(BoardTheme theme) {
    if (theme == BoardTheme::Contrast) {
        return {Qt::black, QColor(0x70, 0x70, 0x70), QColor(0xFF, 0x40, 0xFF), Qt::white,
                Qt::white};
    }
    // Stones: a wooden board with dark lines.
    return {QColor(0xDE, 0xB8, 0x70), QColor(0xA8, 0x80, 0x48), QColor(0xD0, 0x10, 0x10),
            QColor(0x10, 0x30, 0xC0), QColor(0x30, 0x20, 0x10)};
}

// The width grows with the cell, by whole division with a floor: at side 36 Stones gives 36 / 12 =
// 3 and Contrast 36 / 8 = 4; at side 12 they give 1 and 2.
int framePenWidth(BoardTheme theme, int side) {
    switch (theme) {
    case BoardTheme::Classic:
        return 1;
    case BoardTheme::Stones:
        return std::max(1, side / 12);
    case BoardTheme::Contrast:
        return std::max(2, side / 8);
    }
    return 1;
}

namespace {

bool isPlayers(CellText kind) {
    return kind == CellText::LowerX || kind == CellText::UpperX;
}

bool isCrossed(CellText kind) {
    return kind == CellText::UpperX || kind == CellText::UpperO;
}

// The stroke that crosses a mark out: corner to corner, over the figure.
void strike(QPainter& painter, const QRectF& box, const QColor& colour, qreal width) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(box.bottomLeft(), box.topRight());
}

void drawStone(QPainter& painter, const QRectF& cell, CellText kind) {
    const qreal side = std::min(cell.width(), cell.height());
    // The stone takes 86% of the shorter side, centred: in a cell of 50 it is 43 wide with 3.5
    // free on each side.
    const QRectF stone(cell.center() - QPointF(side * 0.43, side * 0.43),
                       QSizeF(side * 0.86, side * 0.86));
    const bool black = isPlayers(kind);
    QRadialGradient shine(stone.center() - QPointF(side * 0.15, side * 0.15), side * 0.6);
    shine.setColorAt(0, black ? QColor(0x70, 0x70, 0x70) : Qt::white);
    shine.setColorAt(1, black ? QColor(0x08, 0x08, 0x08) : QColor(0xC8, 0xC8, 0xC0));
    painter.setPen(QPen(black ? QColor(0x00, 0x00, 0x00) : QColor(0x60, 0x60, 0x60),
                        std::max<qreal>(1, side / 20)));
    painter.setBrush(shine);
    if (isCrossed(kind)) {
        // A crossed-out stone lies sunk and faded, struck through in red.
        painter.setOpacity(painter.opacity() * 0.45);
        painter.drawEllipse(stone);
        // Multiplying and dividing keeps the caller's opacity: a pending mark at 0.5 goes to 0.225
        // for the stone and back to 0.5 for the stroke, where fixed values would lose it.
        painter.setOpacity(painter.opacity() / 0.45);
        strike(painter, stone.adjusted(side * 0.05, side * 0.05, -side * 0.05, -side * 0.05),
               QColor(0xD0, 0x10, 0x10), std::max<qreal>(1.5, side / 7));
        return;
    }
    painter.drawEllipse(stone);
}

void drawContrastMark(QPainter& painter, const QRectF& cell, CellText kind) {
    const qreal side = std::min(cell.width(), cell.height());
    const qreal width = std::max<qreal>(2, side / 6);
    const QRectF box(cell.center() - QPointF(side * 0.36, side * 0.36),
                     QSizeF(side * 0.72, side * 0.72));
    const bool crossed = isCrossed(kind);
    // Yellow crosses and cyan rings on black; crossed out, they turn grey
    // under a white stroke.
    const QColor colour = crossed           ? QColor(0x90, 0x90, 0x90)
                          : isPlayers(kind) ? QColor(0xFF, 0xFF, 0x00)
                                            : QColor(0x00, 0xFF, 0xFF);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    if (isPlayers(kind)) {
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
    } else {
        // Half the pen lies outside the outline it follows, so the ring is pulled in by a quarter
        // of the width to reach less far beyond the box.
        painter.drawEllipse(box.adjusted(width / 4, width / 4, -width / 4, -width / 4));
    }
    if (crossed) {
        // Flat caps end the stroke at the cell's edges; round ones would run on into the
        // neighbours. The stroke is level, as a diagonal would lie along an arm of the cross.
        painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::FlatCap));
        const qreal y = cell.center().y();
        painter.drawLine(QPointF(cell.left(), y), QPointF(cell.right(), y));
    }
}

} // namespace

// The helpers leave pen, brush and opacity changed; save and restore keep that from the caller's
// later drawing. The pending opacity has to be set before they run, as drawStone scales the one it
// finds.
void drawThemedMark(QPainter& painter, const QRectF& cell, CellText kind, BoardTheme theme,
                    bool pending) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (pending) {
        painter.setOpacity(0.5);
    }
    if (theme == BoardTheme::Contrast) {
        drawContrastMark(painter, cell, kind);
    } else {
        drawStone(painter, cell, kind);
    }
    painter.restore();
}
