// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's candidates from a chooser set on the game (the searching
// engine), in place of the classic weighing.
#include "game/Game.h"

#include <algorithm>

namespace kvarnis {

bool Game::takeChosenCells(std::optional<Cell>& taken) {
    const Offer offer = chooser_(board_);
    std::vector<Cell> cells;
    for (const Cell cell : offer.cells) {
        if (size().contains(cell) && board_.isFree(cell)) {
            cells.push_back(cell);
        }
    }
    if (cells.empty()) {
        return false;
    }
    if (offer.taken && std::find(cells.begin(), cells.end(), *offer.taken) != cells.end()) {
        taken = offer.taken;
    }
    now_.candidates = std::make_shared<Candidates>();
    Candidates& c = *now_.candidates;
    c.size = size();
    c.seen = now_.changesDropped + now_.changes.size();
    for (const Cell cell : cells) {
        c.finalCells.push_back(static_cast<std::uint32_t>(size().index(cell)));
    }
    c.finalCount = cells.size();
    c.first = cells;
    c.final = std::move(cells);
    c.built = true;
    return true;
}

} // namespace kvarnis
