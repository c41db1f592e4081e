// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/MarkColours.h"

#include "storage/FontFile.h"
#include "ui/common/SystemColours.h"

// Supplies the four mark colours, as stored by default and as drawn with a palette. The order of
// both lists must agree with the values of MarkKind, which serve as indexes into the stored ones.
StoredMarkColours defaultMarkColours() {
    const kvarnis::storage::FontSettings defaults;
    return {defaults.playerMark, defaults.computerMark, defaults.playerCrossed,
            defaults.computerCrossed};
}

MarkColours drawnColours(const StoredMarkColours& stored, const QPalette& palette) {
    const auto drawn = [&](MarkKind kind) {
        return kvarnis::toQColor(stored[static_cast<std::size_t>(kind)], palette);
    };
    return {drawn(MarkKind::PlayerMark), drawn(MarkKind::ComputerMark),
            drawn(MarkKind::PlayerCrossed), drawn(MarkKind::ComputerCrossed)};
}
