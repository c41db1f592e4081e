// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forcing.h"

#include <algorithm>

namespace kvarnis::search {

namespace {

// A value no proof reaches: what a line cut short by the budget is worth.
constexpr int kUnproved = -1000;
constexpr int kUnbounded = 1000;

constexpr std::size_t kRowChoices = 4;   // cells completing a row, tried in turn
constexpr std::size_t kWinsTried = 8;    // the attacker's double threats
constexpr std::size_t kFoursTried = 12;  // and its plain fours
constexpr std::size_t kAnswersMost = 12; // the defender's answers of one kind, beyond which
                                         // nothing is proved
constexpr int kRowsPerCell = 4;          // a cell completes at most one row per line
// A side with more fours than this (a crowded loaded board) is left
// unproved: a search among them would spend its budget and find nothing sure.
constexpr std::size_t kCrowded = 40;
// The attacker's moves keep this far from where the model of the board is
// cut off: every line through them, and through the defender's answers, is
// then read as the whole board has it.
constexpr int kSureRoom = 13;

void appendUpTo(std::vector<int>& out, const std::vector<int>& cells, std::size_t most) {
    out.insert(out.end(), cells.begin(),
               cells.begin() + static_cast<std::ptrdiff_t>(std::min(most, cells.size())));
}

} // namespace

ForcingSearch::ForcingSearch(Position& position, const std::atomic<bool>* stop, int threats)
    : pos_(position), visits_(stop), threats_(threats) {}

Proof ForcingSearch::prove(std::uint64_t budget) {
    visits_.allow(budget);
    rootMove_ = -1;
    const int side = pos_.toMove();
    if (pos_.fives(side).empty() && pos_.fours(side).empty() && pos_.wins(side).empty()) {
        return {}; // nothing forcing to play
    }
    if (pos_.fours(side).size() + pos_.wins(side).size() > kCrowded) {
        return {};
    }
    const int rows = attack(0, kUnbounded, threats_, 0);
    if (rows <= 0 || rootMove_ < 0) {
        return {};
    }
    return {rows, rootMove_};
}

int ForcingSearch::stopValue() {
    const int side = pos_.toMove();
    const std::vector<int>& theirs = pos_.fives(1 - side);
    if (theirs.size() <= 1) {
        return 0; // none, or one that the attacker's next move blocks
    }
    if (theirs.size() > kAnswersMost) {
        return -kRowsPerCell * static_cast<int>(theirs.size());
    }
    // As many rows as their cells complete one by one: crossing one out never
    // adds to another.
    const std::vector<int> cells = theirs;
    pos_.setToMove(1 - side);
    int rows = 0;
    for (const int cell : cells) {
        rows += pos_.make(cell);
        pos_.unmake();
    }
    pos_.setToMove(side);
    return -rows;
}

int ForcingSearch::takeRows(int ply) {
    const int side = pos_.toMove();
    if (pos_.fives(side).empty() || visits_.spend()) {
        return 0;
    }
    std::vector<int>& cells = plies_.at(ply);
    cells.clear();
    appendUpTo(cells, pos_.fives(side), kRowChoices);
    int best = 0;
    for (std::size_t i = 0; i < plies_.at(ply).size(); ++i) {
        const int rows = pos_.make(plies_.at(ply)[i]);
        const int value = rows + takeRows(ply + 1);
        pos_.unmake();
        best = std::max(best, value);
    }
    return best;
}

// The attacker to move: its rows first (which of them first is searched),
// then, unless the other side has a row to complete, each four.
int ForcingSearch::attack(int alpha, int beta, int threats, int ply) {
    int best = stopValue();
    if (best >= beta || pos_.freeCells() == 0 || visits_.spend()) {
        return best;
    }
    alpha = std::max(alpha, best);
    const int side = pos_.toMove();
    const int other = 1 - side;
    std::vector<int>& moves = plies_.at(ply);
    moves.clear();
    const bool rows = !pos_.fives(side).empty();
    if (rows) {
        appendUpTo(moves, pos_.fives(side), kRowChoices);
    } else if (threats == 0) {
        return best;
    } else if (!pos_.fives(other).empty()) {
        // Their row must be blocked, and the block has to be a four itself.
        const int cell = pos_.fives(other).front();
        const Threat threat = pos_.worth(cell, side).threat;
        if (pos_.fives(other).size() > 1 || (threat != kThreatFour && threat != kThreatWin)) {
            return best;
        }
        moves.push_back(cell);
    } else {
        appendUpTo(moves, pos_.wins(side), kWinsTried);
        appendUpTo(moves, pos_.fours(side), kFoursTried);
    }
    for (std::size_t i = 0; i < plies_.at(ply).size(); ++i) {
        const int move = plies_.at(ply)[i];
        if (pos_.roomToCrop(move) < kSureRoom) {
            continue;
        }
        const int crossed = pos_.make(move);
        const int value = crossed > 0
                              ? crossed + attack(alpha - crossed, beta - crossed, threats, ply + 1)
                              : defend(alpha, beta, threats - 1, ply + 1);
        pos_.unmake();
        if (value > best) {
            best = value;
            if (ply == 0) {
                rootMove_ = move;
            }
            alpha = std::max(alpha, value);
            if (best >= beta) {
                break;
            }
        }
    }
    return best;
}

// The defender to move, facing at least one cell where the attacker completes
// a row. Every answer that can cost the attacker is tried; any other move
// lets the attacker cross out what it has, and the line ends there.
int ForcingSearch::defend(int alpha, int beta, int threats, int ply) {
    const int side = pos_.toMove();
    const int attacker = 1 - side;
    pos_.setToMove(attacker);
    int worst = takeRows(ply);
    pos_.setToMove(side);
    if (worst <= alpha || pos_.freeCells() == 0) {
        return worst;
    }
    if (visits_.spend()) {
        return kUnproved;
    }
    beta = std::min(beta, worst);
    const std::vector<int>& own = pos_.fives(side);
    const std::vector<int>& blocks = pos_.fives(attacker);
    const std::vector<int>& doubles = pos_.wins(side);
    if (own.size() > kAnswersMost || blocks.size() > kAnswersMost ||
        doubles.size() > kAnswersMost) {
        return kUnproved; // too many answers to try them all
    }
    std::vector<int>& moves = plies_.at(ply);
    moves.clear();
    moves.insert(moves.end(), own.begin(), own.end());
    moves.insert(moves.end(), blocks.begin(), blocks.end());
    moves.insert(moves.end(), doubles.begin(), doubles.end());
    for (std::size_t i = 0; i < plies_.at(ply).size(); ++i) {
        const int move = plies_.at(ply)[i];
        const int crossed = pos_.make(move);
        // A row of the defender's own keeps its turn.
        const int value = crossed > 0
                              ? defend(alpha + crossed, beta + crossed, threats, ply + 1) - crossed
                              : attack(alpha, beta, threats, ply + 1);
        pos_.unmake();
        if (visits_.stopped()) {
            return kUnproved;
        }
        if (value < worst) {
            worst = value;
            beta = std::min(beta, value);
            if (worst <= alpha) {
                break;
            }
        }
    }
    return worst;
}

} // namespace kvarnis::search
