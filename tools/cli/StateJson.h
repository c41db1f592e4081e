// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace kvarnis::cli {

using Json = nlohmann::ordered_json;

// Each byte becomes the character of the same number, so any byte survives.
[[nodiscard]] std::string bytesAsLatin1(std::string_view bytes);

// A list of cells as the two number lists of the output: columns, then rows.
[[nodiscard]] std::vector<int> columnsOf(const std::vector<Cell>& cells);
[[nodiscard]] std::vector<int> rowsOf(const std::vector<Cell>& cells);

// One object of the tool, as one line: the fields that every object carries,
// then the fields of `extra` (an object) in their order. The grids are written
// straight into the text, since a large board has millions of cells.
[[nodiscard]] std::string stateLine(const Game& game, const std::vector<int>& sounds,
                                    const Json& extra = Json::object());

} // namespace kvarnis::cli
