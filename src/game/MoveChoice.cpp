#include "game/Game.h"

namespace kvarnis {

double Game::chooseMode() const {
    switch (aiLevel_) {
    case AiLevel::Defensive:
        return line4b ? kAttackMode : kDefenceMode;
    case AiLevel::Competent:
        if (line4b) {
            return kAttackMode;
        }
        return (line4a || line3a) ? kDefenceMode : kAttackMode;
    case AiLevel::Aggressive:
        return (!line4b && line4a && line3a) ? kDefenceMode : kAttackMode;
    }
    return kDefenceMode;
}

void Game::lowerFlags() {
    firststep = false;
    line4a = false;
    line3a = false;
    line4b = false;
    line3b = false;
    line5a = false;
}

void Game::GetStep() {
    if (!line5a) {
        random_->reseed();
        double mode = kDefenceMode;
        if (firststep) {
            lowerFlags();
        } else {
            mode = chooseMode();
        }
        MaxMin(mode);
        std::optional<Cell> taken;
        if (!MMAXY1.empty()) {
            const auto i = drawIndex(*random_, static_cast<std::uint32_t>(MMAXY1.size()));
            taken = Cell{MMAXY1[i], MMAXY2.at(i)};
            StringGrid1.setKind(*taken, CellText::LowerO);
        }
        if (onMove) {
            onMove(mode, taken);
        }
        ClearBizy();
    }
    Label5 = line3a ? "line3a +" : "line3a -";
    Label6 = line4a ? "line4a +" : "line4a -";
    Label7 = line3b ? "line3b +" : "line3b -";
    Label8 = line4b ? "line4b +" : "line4b -";
    lowerFlags();
}

void Game::MaxMin(double mode) {
    MMAX1.clear();
    MMAX2.clear();
    MMAXY1.clear();
    MMAXY2.clear();
    const WeightGrid& primary = mode == kDefenceMode ? StringGrid2 : Prov1;
    const BoardSize grid = primary.size();
    const std::int32_t* weights = primary.data();
    const std::size_t count = grid.cellCount();

    // Row by row from row 0; an empty cell does not parse.
    std::int32_t best = 0;
    for (std::size_t i = 0; i < count; ++i) {
        best = std::max(best, primary.valueAt(i));
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (weights[i] >= best) {
            MMAX1.push_back(static_cast<int>(i % static_cast<std::size_t>(grid.cols)));
            MMAX2.push_back(static_cast<int>(i / static_cast<std::size_t>(grid.cols)));
        }
    }

    int best2 = 0;
    for (std::size_t i = 0; i < MMAX1.size(); ++i) {
        best2 = std::max(best2, Prov1.value({MMAX1[i], MMAX2[i]}));
    }
    // Only a free cell can take the computer's mark: the rest are left out here.
    for (std::size_t i = 0; i < MMAX1.size(); ++i) {
        const Cell cell{MMAX1[i], MMAX2[i]};
        if (Prov1.value(cell) == best2 && StringGrid1.isFree(cell)) {
            MMAXY1.push_back(cell.col);
            MMAXY2.push_back(cell.row);
        }
    }
}

} // namespace kvarnis
