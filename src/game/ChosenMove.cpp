// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's candidates from a chooser set on the game (the searching
// engine), in place of the classic weighing.
#include "game/Game.h"

namespace kvarnis {

bool Game::takeChosenCells() {
    std::vector<Cell> cells;
    for (const Cell cell : chooser_(board_)) {
        if (size().contains(cell) && board_.isFree(cell)) {
            cells.push_back(cell);
        }
    }
    if (cells.empty()) {
        return false;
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
