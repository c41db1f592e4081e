#pragma once

#include <QColor>

// Text colours of the four marks on the board.
struct MarkColours {
    QColor normalX{0x80, 0x00, 0x00}; // "x", maroon
    QColor normalO{0x00, 0x80, 0x00}; // "o", green
    QColor crossedX{Qt::black};       // "X"
    QColor crossedO{Qt::black};       // "O"

    friend bool operator==(const MarkColours&, const MarkColours&) = default;
};
