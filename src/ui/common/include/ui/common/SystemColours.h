// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/StoredColour.h"

#include <QColor>
#include <QPalette>

#include <span>

namespace kvarnis {

// One system colour the colour pickers offer: its index in the stored value,
// its Russian name, and where Qt keeps it (a palette role) or, where Qt has no
// such colour, the classic desktop's fixed value.
struct SystemColour {
    int index = 0;
    const char* name = ""; // UTF-8
    bool fromPalette = true;
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Window;
    QRgb fixed = 0;
};

// Every system colour the pickers offer, in index order.
std::span<const SystemColour> systemColours();

// The table entry for an index, or nullptr when the table has none.
const SystemColour* findSystemColour(int index);

// The colour to draw with. A system index outside the table draws black.
QColor toQColor(StoredColour colour, const QPalette& palette);

// The plain stored value of a colour (alpha dropped).
StoredColour fromQColor(const QColor& colour);

} // namespace kvarnis
