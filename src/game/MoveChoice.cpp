// SPDX-License-Identifier: GPL-3.0-or-later
#include "BestCells.h"
#include "TurnJournal.h"
#include "game/Game.h"

#include <algorithm>

namespace kvarnis {

ChoiceMode modeFor(AiLevel level, bool ownFour, bool otherFour, bool otherThree) {
    switch (level) {
    case AiLevel::Defensive:
        return ownFour ? ChoiceMode::Attack : ChoiceMode::Defence;
    case AiLevel::Competent:
        if (ownFour) {
            return ChoiceMode::Attack;
        }
        return (otherFour || otherThree) ? ChoiceMode::Defence : ChoiceMode::Attack;
    case AiLevel::Aggressive:
        return (!ownFour && otherFour && otherThree) ? ChoiceMode::Defence : ChoiceMode::Attack;
    }
    return ChoiceMode::Defence;
}

ChoiceMode Game::chooseMode() const {
    return modeFor(aiLevel_, now_.flags.computerFour, now_.flags.playerFour,
                   now_.flags.playerThree);
}

void Game::lowerFlags() {
    MatchFlags& f = now_.flags;
    f.firstMove = false;
    f.playerFour = false;
    f.playerThree = false;
    f.computerFour = false;
    f.computerThree = false;
    f.playerCompletedRow = false;
}

void Game::computerMove() {
    if (!now_.flags.playerCompletedRow) {
        random_->reseed();
        ChoiceMode mode = ChoiceMode::Defence;
        if (now_.flags.firstMove) {
            lowerFlags();
        } else {
            mode = chooseMode();
        }
        std::optional<Cell> taken;
        if (!chooser_ || !takeChosenCells(taken)) {
            findBestCells(mode);
        }
        const std::size_t k = now_.candidates->finalCount;
        if (taken) {
            setCell(*taken, CellText::LowerO);
        } else if (k != 0) {
            const auto i = drawIndex(*random_, static_cast<std::uint32_t>(k));
            if (now_.candidates->finalEveryFree) {
                taken = freeCellAt(i);
            } else {
                // The i-th in row order, without sorting all of them.
                auto& cells = now_.candidates->finalCells;
                std::nth_element(cells.begin(), cells.begin() + i, cells.end());
                const auto cols = static_cast<std::uint32_t>(size().cols);
                const std::uint32_t index = cells[i];
                taken = Cell{static_cast<int>(index % cols), static_cast<int>(index / cols)};
            }
            setCell(*taken, CellText::LowerO);
        }
        if (onMove) {
            onMove(mode, taken);
        }
        clearOccupiedWeights();
    }
    const MatchFlags& f = now_.flags;
    now_.lastChoice = ThreatNotes{f.playerThree, f.playerFour, f.computerThree, f.computerFour};
    lowerFlags();
}

// The i-th free cell in row order, found through the free cells per row.
Cell Game::freeCellAt(std::size_t i) const {
    int row = 0;
    while (static_cast<std::size_t>(freeByRow_[static_cast<std::size_t>(row)]) <= i) {
        i -= static_cast<std::size_t>(freeByRow_[static_cast<std::size_t>(row)]);
        ++row;
    }
    for (int col = 0;; ++col) {
        if (board_.isFree({col, row}) && i-- == 0) {
            return {col, row};
        }
    }
}

void Game::findBestCells(ChoiceMode mode) {
    now_.candidates = std::make_shared<Candidates>();
    now_.candidates->size = size();
    now_.candidates->seen = now_.changesDropped + now_.changes.size();
    // The index refuses before it has written anything into the candidates.
    if (!chooseFromIndex(mode)) {
        chooseByWalk(mode);
    }
}

void walkBestCells(const WeightGrid& primary, const WeightGrid& secondary, const Board& board,
                   std::vector<Cell>& first, std::vector<Cell>& final) {
    const BoardSize grid = primary.size();
    const WeightGrid::Value* weights = primary.data();
    const std::size_t count = grid.cellCount();

    // Row by row from row 0; an empty cell does not parse.
    int best = 0;
    for (std::size_t i = 0; i < count; ++i) {
        best = std::max(best, primary.valueAt(i));
    }
    const auto cols = static_cast<std::size_t>(grid.cols);
    const std::size_t firstBegin = first.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (weights[i] >= best) {
            first.push_back({static_cast<int>(i % cols), static_cast<int>(i / cols)});
        }
    }

    int best2 = 0;
    for (std::size_t k = firstBegin; k < first.size(); ++k) {
        best2 = std::max(best2, secondary.value(first[k]));
    }
    // Only a free cell can take a mark: the rest are left out here.
    for (std::size_t k = firstBegin; k < first.size(); ++k) {
        if (secondary.value(first[k]) == best2 && board.isFree(first[k])) {
            final.push_back(first[k]);
        }
    }
}

// The choice as the plain walk makes it: row by row over the weights as shown.
void Game::chooseByWalk(ChoiceMode mode) {
    auto& final = now_.candidates->final;
    const WeightGrid& primary = mode == ChoiceMode::Defence ? defenceWeights() : attackWeights();
    walkBestCells(primary, attackWeights(), board_, now_.candidates->first, final);
    for (const Cell cell : final) {
        now_.candidates->finalCells.push_back(static_cast<std::uint32_t>(size().index(cell)));
    }
    now_.candidates->finalCount = final.size();
    now_.candidates->built = true;
}

// The same choice from the index, while it can stand for the walk: both
// grids zeroed on the same occupied cells, no free cell among them, and
// every weight a number of 0 or more. Occupied cells then weigh 0 in both.
bool Game::chooseFromIndex(ChoiceMode mode) {
    if (!now_.sides[kDefence].zeroed || !now_.sides[kAttack].zeroed || snapshotFree_ != 0 ||
        size().cellCount() == 0) {
        return false;
    }
    ensureIndex();
    if (index_.unweighable() != 0) {
        return false;
    }
    Candidates& c = *now_.candidates;
    const auto takeFree = [&](const std::vector<std::uint32_t>& cells) {
        for (const std::uint32_t index : cells) {
            if (board_.kindAt(index) == CellText::Empty) {
                c.finalCells.push_back(index);
            }
        }
        c.finalCount = c.finalCells.size();
    };
    const auto everyCell = [&] {
        c.firstEveryCell = true;
        c.finalEveryFree = true;
        c.finalCount = freeCells_;
    };
    if (mode == ChoiceMode::Defence) {
        const int best = index_.empty() ? 0 : index_.maxDefence();
        if (best > 0) {
            index_.appendWithDefence(best, c.firstCells);
            takeFree(index_.bucket(best, index_.maxAttackAt(best))->cells);
        } else {
            // Every defence weight is 0: every cell is a first-pass candidate.
            c.firstEveryCell = true;
            const int best2 = index_.empty() ? 0 : index_.maxAttack();
            if (best2 > 0) {
                takeFree(index_.bucket(0, best2)->cells);
            } else {
                c.finalEveryFree = true;
                c.finalCount = freeCells_;
            }
        }
    } else {
        const int best = index_.empty() ? 0 : index_.maxAttack();
        if (best > 0) {
            index_.appendWithAttack(best, c.firstCells);
            takeFree(c.firstCells);
        } else {
            everyCell();
        }
    }
    c.built = false;
    c.fromIndex = true;
    return true;
}

void Game::buildCandidates() const {
    if (now_.candidates->built) {
        return;
    }
    // The index lists are in no particular order; sorted here, once.
    Candidates& c = *now_.candidates;
    const auto cols = static_cast<std::uint32_t>(c.size.cols);
    const auto toCell = [cols](std::uint32_t index) {
        return Cell{static_cast<int>(index % cols), static_cast<int>(index / cols)};
    };
    c.first.clear();
    if (c.firstEveryCell) {
        c.first.reserve(c.size.cellCount());
        for (int r = 0; r < c.size.rows; ++r) {
            for (int col = 0; col < c.size.cols; ++col) {
                c.first.push_back({col, r});
            }
        }
    } else {
        std::sort(c.firstCells.begin(), c.firstCells.end());
        for (const std::uint32_t index : c.firstCells) {
            c.first.push_back(toCell(index));
        }
    }
    c.final.clear();
    if (c.finalEveryFree) {
        // The cells free at the choice: as they are now, or as they were
        // before the changes logged since.
        const auto former = formerKinds(c.seen - now_.changesDropped);
        auto next = former.begin();
        for (std::uint32_t i = 0; i < c.size.cellCount(); ++i) {
            CellText kind = board_.kindAt(i);
            if (next != former.end() && next->first == i) {
                kind = next->second;
                ++next;
            }
            if (kind == CellText::Empty) {
                c.final.push_back(toCell(i));
            }
        }
    } else {
        std::sort(c.finalCells.begin(), c.finalCells.end());
        for (const std::uint32_t index : c.finalCells) {
            c.final.push_back(toCell(index));
        }
    }
    c.built = true;
}

// Builds the lists now, before the board they depend on is replaced.
void Game::settleCandidates() {
    buildCandidates();
    now_.candidates->firstCells.clear();
    now_.candidates->finalCells.clear();
    now_.candidates->firstEveryCell = now_.candidates->finalEveryFree = false;
}

const std::vector<Cell>& Game::firstPassCandidates() const {
    buildCandidates();
    return now_.candidates->first;
}

const std::vector<Cell>& Game::finalCandidates() const {
    buildCandidates();
    return now_.candidates->final;
}

} // namespace kvarnis
