// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Player.h"

#include "BestCells.h"
#include "Mix.h"
#include "scan/LineScan.h"

namespace kvarnis {

std::vector<Cell> classicCells(const Board& board, Side side, AiLevel level) {
    // Fresh scans of the board as it stands, into grids of their own.
    const BoardSize grid = board.size();
    WeightGrid player(grid); // from the player's runs
    WeightGrid computer(grid);
    player.fill(0);
    computer.fill(0);
    scan::ScanReport playerReport;
    scan::ScanReport computerReport;
    scan::scanLines(board, scan::kPlayerScan, player, playerReport);
    scan::scanLines(board, scan::kComputerScan, computer, computerReport);
    const std::size_t count = grid.cellCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (holdsMark(board.kindAt(i))) {
            player.setAt(i, 0);
            computer.setAt(i, 0);
        }
    }
    // The level's table from the side's point of view: its own four against
    // the other side's four (the three, which nothing raises here, stays off).
    const bool forPlayer = side == Side::Player;
    const WeightGrid& own = forPlayer ? player : computer;
    const WeightGrid& other = forPlayer ? computer : player;
    const bool ownFour = forPlayer ? playerReport.playerFour : computerReport.computerFour;
    const bool otherFour = forPlayer ? computerReport.computerFour : playerReport.playerFour;
    const ChoiceMode mode = modeFor(level, ownFour, otherFour, false);
    const WeightGrid& primary = mode == ChoiceMode::Defence ? other : own;

    std::vector<Cell> first;
    std::vector<Cell> cells;
    walkBestCells(primary, own, board, first, cells);
    return cells;
}

std::vector<Cell> Player::offer(const Board& board, Side side,
                                const std::atomic<bool>* stop) const {
    if (level_.searches()) {
        return choose(board, side, level_.limits(), stop).best;
    }
    return classicCells(board, side, level_.weighing());
}

std::optional<Cell> Player::take(const Board& board, Side side, std::uint64_t seed,
                                 const std::atomic<bool>* stop) const {
    const std::vector<Cell> cells = offer(board, side, stop);
    if (cells.empty()) {
        return std::nullopt;
    }
    return cells[mix(seed) % cells.size()];
}

} // namespace kvarnis
