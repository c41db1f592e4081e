// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/StoredColour.h"

#include <QColor>
#include <QPalette>

#include <array>
#include <cstddef>

// The four kinds of mark the board draws in colours of their own.
enum class MarkKind : std::size_t { PlayerMark, ComputerMark, PlayerCrossed, ComputerCrossed };
inline constexpr std::size_t kMarkKinds = 4;

// The four colours as the settings and Font.dat hold them, by kind.
using StoredMarkColours = std::array<kvarnis::StoredColour, kMarkKinds>;

// Font.dat's own defaults: the colours until it is read, and where it has none.
[[nodiscard]] StoredMarkColours defaultMarkColours();

// Text colours of the four marks on the board.
struct MarkColours {
    QColor normalX;  // "x"
    QColor normalO;  // "o"
    QColor crossedX; // "X"
    QColor crossedO; // "O"

    friend bool operator==(const MarkColours&, const MarkColours&) = default;
};

// What the board draws stored colours in: a system colour as `palette` has it.
[[nodiscard]] MarkColours drawnColours(const StoredMarkColours& stored, const QPalette& palette);
