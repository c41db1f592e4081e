// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"

#include <QString>

#include <string_view>

// A cell's text as the board shows it. Texts other than the marks come from
// hand-edited game files written in the Windows Cyrillic code page.
[[nodiscard]] QString cellDisplayText(const kvarnis::Board& board, kvarnis::Cell cell);
// The same for drawing a text centred in a cell that shows at most `shown`
// characters of it: a longer text gives its middle `shown` characters only,
// which is all the centred drawing would show of it.
[[nodiscard]] QString cellDisplayText(const kvarnis::Board& board, kvarnis::Cell cell, int shown);
[[nodiscard]] QString decodeCp1251(std::string_view bytes);

// Where a cell stands, as a person counts: "столбец 8, строка 3" for the
// cell (7, 2).
[[nodiscard]] QString cellPlace(kvarnis::Cell cell);
// What a screen reader says of a cell: its mark as the board shows it, or a
// word for an empty cell or a foreign text, then its place:
// "x, столбец 8, строка 3", "O зачёркнуто, столбец 1, строка 1".
[[nodiscard]] QString cellSpokenName(const kvarnis::Board& board, kvarnis::Cell cell);
