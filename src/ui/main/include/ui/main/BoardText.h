#pragma once

#include "scan/Board.h"

#include <QString>

#include <string_view>

// A cell's text as the board shows it. Texts other than the marks come from
// hand-edited game files written in the Windows Cyrillic code page.
[[nodiscard]] QString cellDisplayText(const kvarnis::Board& board, kvarnis::Cell cell);
[[nodiscard]] QString decodeCp1251(std::string_view bytes);
