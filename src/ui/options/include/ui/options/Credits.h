// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <span>

namespace kvarnis::ui {

// One line of the credits scroller: drawn at (x, scroll offset + dy).
struct CreditsLine {
    int x = 0;
    int dy = 0;
    const char* text = ""; // UTF-8
};

// The eighteen lines, top to bottom.
std::span<const CreditsLine> creditsLines();
// A line's text as the program shows it, in the language it speaks.
QString creditsText(std::size_t line);

// The scroll offset wraps when it falls below this.
inline constexpr int kCreditsLastOffset = -276;

} // namespace kvarnis::ui
