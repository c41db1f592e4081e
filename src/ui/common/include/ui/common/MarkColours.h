// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <array>
#include <cstddef>

// The four kinds of mark the board draws in colours of their own.
enum class MarkKind : std::size_t { PlayerMark, ComputerMark, PlayerCrossed, ComputerCrossed };
inline constexpr std::size_t kMarkKinds = 4;

// Text colours of the four marks on the board.
struct MarkColours {
    QColor normalX{0x80, 0x00, 0x00}; // "x", maroon
    QColor normalO{0x00, 0x80, 0x00}; // "o", green
    QColor crossedX{Qt::black};       // "X"
    QColor crossedO{Qt::black};       // "O"

    friend bool operator==(const MarkColours&, const MarkColours&) = default;
};
