#include "game/Game.h"

#include <algorithm>

namespace kvarnis {

ChoiceMode Game::chooseMode() const {
    const MatchFlags& f = state_.flags;
    switch (aiLevel_) {
    case AiLevel::Defensive:
        return f.computerFour ? ChoiceMode::Attack : ChoiceMode::Defence;
    case AiLevel::Competent:
        if (f.computerFour) {
            return ChoiceMode::Attack;
        }
        return (f.playerFour || f.playerThree) ? ChoiceMode::Defence : ChoiceMode::Attack;
    case AiLevel::Aggressive:
        return (!f.computerFour && f.playerFour && f.playerThree) ? ChoiceMode::Defence
                                                                  : ChoiceMode::Attack;
    }
    return ChoiceMode::Defence;
}

void Game::lowerFlags() {
    MatchFlags& f = state_.flags;
    f.firstMove = false;
    f.playerFour = false;
    f.playerThree = false;
    f.computerFour = false;
    f.computerThree = false;
    f.playerCompletedRow = false;
}

void Game::computerMove() {
    if (!state_.flags.playerCompletedRow) {
        random_->reseed();
        ChoiceMode mode = ChoiceMode::Defence;
        if (state_.flags.firstMove) {
            lowerFlags();
        } else {
            mode = chooseMode();
        }
        findBestCells(mode);
        std::optional<Cell> taken;
        const auto& candidates = state_.finalCandidates;
        if (!candidates.empty()) {
            const auto i = drawIndex(*random_, static_cast<std::uint32_t>(candidates.size()));
            taken = candidates[i];
            state_.board.setKind(*taken, CellText::LowerO);
        }
        if (onMove) {
            onMove(mode, taken);
        }
        clearOccupiedWeights();
    }
    const MatchFlags& f = state_.flags;
    state_.lastChoice = ThreatNotes{f.playerThree, f.playerFour, f.computerThree, f.computerFour};
    lowerFlags();
}

void Game::findBestCells(ChoiceMode mode) {
    auto& first = state_.firstPassCandidates;
    auto& final = state_.finalCandidates;
    first.clear();
    final.clear();
    const WeightGrid& primary =
        mode == ChoiceMode::Defence ? state_.defenceWeights : state_.attackWeights;
    const WeightGrid& attack = state_.attackWeights;
    const BoardSize grid = primary.size();
    const std::int32_t* weights = primary.data();
    const std::size_t count = grid.cellCount();

    // Row by row from row 0; an empty cell does not parse.
    std::int32_t best = 0;
    for (std::size_t i = 0; i < count; ++i) {
        best = std::max(best, primary.valueAt(i));
    }
    const auto cols = static_cast<std::size_t>(grid.cols);
    for (std::size_t i = 0; i < count; ++i) {
        if (weights[i] >= best) {
            first.push_back({static_cast<int>(i % cols), static_cast<int>(i / cols)});
        }
    }

    int best2 = 0;
    for (const Cell cell : first) {
        best2 = std::max(best2, attack.value(cell));
    }
    // Only a free cell can take the computer's mark: the rest are left out here.
    for (const Cell cell : first) {
        if (attack.value(cell) == best2 && state_.board.isFree(cell)) {
            final.push_back(cell);
        }
    }
}

} // namespace kvarnis
