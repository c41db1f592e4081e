// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Cell.h"

#include <QRect>

#include <optional>

// Where the cells of the board lie in content pixels: square cells of one side,
// each followed by a grid line on its right and bottom.
struct BoardGeometry {
    static constexpr int kGridLine = 2;

    int side = 15;
    kvarnis::BoardSize size{};

    [[nodiscard]] int pitch() const { return side + kGridLine; }
    [[nodiscard]] int contentWidth() const { return size.cols * pitch(); }
    [[nodiscard]] int contentHeight() const { return size.rows * pitch(); }

    [[nodiscard]] QRect cellRect(kvarnis::Cell c) const {
        return {c.col * pitch(), c.row * pitch(), side, side};
    }

    // The cell whose square or following grid line holds the point; none beside the cells.
    [[nodiscard]] std::optional<kvarnis::Cell> cellAt(QPoint p) const {
        if (p.x() < 0 || p.y() < 0) {
            return std::nullopt;
        }
        const kvarnis::Cell c{p.x() / pitch(), p.y() / pitch()};
        if (!size.contains(c)) {
            return std::nullopt;
        }
        return c;
    }

    // The nearest cell, for drags that leave the board.
    [[nodiscard]] kvarnis::Cell clampedCellAt(QPoint p) const {
        const auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
        return {clamp(p.x() < 0 ? 0 : p.x() / pitch(), size.cols - 1),
                clamp(p.y() < 0 ? 0 : p.y() / pitch(), size.rows - 1)};
    }
};
