// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"
#include "scan/Grids.h"

#include <vector>

namespace kvarnis {

// The walk of the move choice, row by row: the highest primary weight, the
// cells that reach it (`first`), the highest secondary weight among those,
// and the free cells among them that have it (`final`). Appends to both.
void walkBestCells(const WeightGrid& primary, const WeightGrid& secondary, const Board& board,
                   std::vector<Cell>& first, std::vector<Cell>& final);

} // namespace kvarnis
