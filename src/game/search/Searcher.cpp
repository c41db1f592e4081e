// SPDX-License-Identifier: GPL-3.0-or-later
#include "Searcher.h"

#include <algorithm>

namespace kvarnis::search {

namespace {

constexpr int kInfinity = 1'000'000'000;
constexpr int kRow = 5000; // one crossed-out row
constexpr int kMaxDepth = 40;
constexpr std::size_t kRootWidth = 20;
constexpr std::size_t kWidth = 10;
constexpr int kThreatPlies = 6;        // own unstoppable threats tried past the depth
constexpr std::size_t kFullScan = 400; // candidates scanned whole at every position
constexpr std::size_t kFocus = 64;
constexpr std::size_t kRootFives = 16; // rows to complete, tried at the root
constexpr std::size_t kFives = 3;      // and inside the tree
constexpr std::size_t kBlocks = 4;     // the other side's rows to block
// The proofs of forcing lines: at the root for both sides, and, when the
// search is given a budget for them, past the depth for the side to move.
constexpr std::uint64_t kRootProofNodes = 4000;
constexpr std::uint64_t kLeafProofNodes = 60;

enum Bound : std::uint8_t { kExact, kLower, kUpper };

// How urgent a cell is, for the side to move and for the other side.
constexpr std::array<int, 6> kOwnUrgency{0, 3, 4, 6, 8, 10};
constexpr std::array<int, 6> kOtherUrgency{0, 2, 1, 5, 7, 9};

// Appends the list's first `most` cells in ascending order: a crowded loaded
// board can hold thousands of threats, and any few of them will do.
void appendSome(std::vector<int>& out, const std::vector<int>& cells, std::size_t most) {
    const std::size_t from = out.size();
    out.insert(out.end(), cells.begin(),
               cells.begin() + static_cast<std::ptrdiff_t>(std::min(most, cells.size())));
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
}

} // namespace

Searcher::Searcher(Position& position, std::uint64_t budget, const std::atomic<bool>* stop,
                   std::uint64_t leafProofs)
    : pos_(position), visits_(stop, budget), wide_(position.candidates().size() > kFullScan),
      forcing_(position, stop), leafProofs_(leafProofs) {
    std::size_t size = 1 << 12;
    while (size < budget * 2 && size < (std::size_t{1} << 20)) {
        size <<= 1;
    }
    table_.assign(size, Entry{});
    tableMask_ = size - 1;
}

int Searcher::finalScore() const {
    const int side = pos_.toMove();
    return (pos_.rows(side) - pos_.rows(1 - side)) * kRow;
}

int Searcher::evaluate() const {
    const int side = pos_.toMove();
    const std::int64_t shape = pos_.shapeSum(side) * 5 / 4 - pos_.shapeSum(1 - side);
    return finalScore() +
           static_cast<int>(std::clamp<std::int64_t>(shape, -kInfinity / 4, kInfinity / 4));
}

void Searcher::scoreCell(int cell, int ttMove) {
    const int side = pos_.toMove();
    const CellWorth& own = pos_.worth(cell, side);
    const CellWorth& theirs = pos_.worth(cell, 1 - side);
    const int urgency = std::max(kOwnUrgency[own.threat], kOtherUrgency[theirs.threat]);
    std::int64_t score = (static_cast<std::int64_t>(urgency) << 32) + own.value + theirs.value;
    if (cell == ttMove) {
        score = INT64_MAX;
    }
    scored_.push_back({score, cell});
}

// The root's best cells, the cells along the lines near each move on the way
// here and the unstoppable threats (a few, on a board crowded with them),
// each once.
void Searcher::scoreNearPath(int ttMove) {
    if (seen_.empty()) {
        seen_.assign(pos_.cellCount(), 0);
    }
    ++generation_;
    const auto take = [&](int cell) {
        auto& seen = seen_[static_cast<std::size_t>(cell)];
        if (seen != generation_ && pos_.at(cell) == kEmpty) {
            seen = generation_;
            scoreCell(cell, ttMove);
        }
    };
    for (const int cell : focus_) {
        take(cell);
    }
    for (const int side : {0, 1}) {
        const std::vector<int>& wins = pos_.wins(side);
        for (std::size_t i = 0; i < wins.size() && i < kFocus / 4; ++i) {
            take(wins[i]);
        }
    }
    for (const int move : path_) {
        for (int d = 0; d < 4; ++d) {
            const int step = pos_.step(d);
            for (int k = 1; k <= 4; ++k) {
                for (const int cell : {move - k * step, move + k * step}) {
                    if (pos_.at(cell) == kEmpty &&
                        (pos_.isCandidate(cell) || pos_.worth(cell, 0).value != 0 ||
                         pos_.worth(cell, 1).value != 0)) {
                        take(cell);
                    }
                }
            }
        }
    }
}

void Searcher::generate(std::vector<int>& out, int ttMove, std::size_t width, bool root) {
    out.clear();
    const int side = pos_.toMove();
    const int other = 1 - side;
    if (!pos_.fives(side).empty()) {
        appendSome(out, pos_.fives(side), root ? kRootFives : kFives);
        return;
    }
    if (!pos_.fives(other).empty()) {
        // Each cell that stops a row, or a threat of one's own that one
        // answer cannot meet. Against a single row, a four with one cell to
        // complete it is no answer, even with an open three beside it: the
        // other side crosses out, moves again and blocks it.
        appendSome(out, pos_.fives(other), kBlocks);
        const bool single = pos_.fives(other).size() == 1;
        std::size_t taken = 0;
        for (const int cell : pos_.wins(side)) {
            if (taken == kBlocks) {
                break;
            }
            if (!single || pos_.makesTwoRowCells(cell, side)) {
                out.push_back(cell);
                ++taken;
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return;
    }
    scored_.clear();
    scored_.reserve(pos_.candidates().size());
    if (wide_ && !root) {
        scoreNearPath(ttMove);
    } else {
        for (const int cell : pos_.candidates()) {
            scoreCell(cell, ttMove);
        }
    }
    const std::size_t n = std::min(width, scored_.size());
    const auto better = [](const Scored& a, const Scored& b) {
        return a.score != b.score ? a.score > b.score : a.move < b.move;
    };
    std::partial_sort(scored_.begin(), scored_.begin() + static_cast<std::ptrdiff_t>(n),
                      scored_.end(), better);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(scored_[i].move);
    }
    if (root && wide_) {
        const std::size_t m = std::min(kFocus, scored_.size());
        std::partial_sort(scored_.begin(), scored_.begin() + static_cast<std::ptrdiff_t>(m),
                          scored_.end(), better);
        focus_.clear();
        for (std::size_t i = 0; i < m; ++i) {
            focus_.push_back(scored_[i].move);
        }
    }
}

template <typename Next> int Searcher::withMove(int move, Next next) {
    const int side = pos_.toMove();
    pos_.make(move);
    path_.push_back(move);
    const int value = visits_.spend() ? 0 : next(pos_.toMove() == side);
    path_.pop_back();
    pos_.unmake();
    return value;
}

// A move that crosses a row out keeps the turn with its side: the position
// after it is valued for the same side, at the same depth; otherwise it is
// the other side's, one ply deeper.
int Searcher::afterMove(int move, int depth, int alpha, int beta, int ply) {
    return withMove(move, [&](bool keepsTurn) {
        return keepsTurn ? search(depth, alpha, beta, ply + 1)
                         : -search(depth - 1, -beta, -alpha, ply + 1);
    });
}

int Searcher::afterQuietMove(int move, int alpha, int beta, int ply, int threats) {
    return withMove(move, [&](bool keepsTurn) {
        return keepsTurn ? quiesce(alpha, beta, ply + 1, threats)
                         : -quiesce(-beta, -alpha, ply + 1, threats);
    });
}

int Searcher::search(int depth, int alpha, int beta, int ply) {
    if (pos_.freeCells() == 0) {
        return finalScore();
    }
    if (depth <= 0) {
        return quiesce(alpha, beta, ply, 0);
    }
    const std::uint64_t key = pos_.key();
    Entry& entry = table_[key & tableMask_];
    int ttMove = -1;
    if (entry.key == key) {
        ttMove = entry.move;
        if (entry.depth >= depth) {
            if (entry.bound == kExact || (entry.bound == kLower && entry.value >= beta) ||
                (entry.bound == kUpper && entry.value <= alpha)) {
                return entry.value;
            }
        }
    }
    const int alphaIn = alpha;
    int best = -kInfinity;
    int bestMove = -1;
    // One move, searched with a null window once a first move has set alpha.
    const auto tryMove = [&](int move) {
        int value = 0;
        if (bestMove < 0) {
            value = afterMove(move, depth, alpha, beta, ply);
        } else {
            value = afterMove(move, depth, alpha, alpha + 1, ply);
            if (!visits_.stopped() && value > alpha && value < beta) {
                value = afterMove(move, depth, alpha, beta, ply);
            }
        }
        if (value > best) {
            best = value;
            bestMove = move;
            alpha = std::max(alpha, value);
        }
        return visits_.stopped() || value >= beta;
    };
    // The move the table remembers first: it often ends the search here
    // before the others are even listed.
    const bool ttFirst = ttMove >= 0 && static_cast<std::size_t>(ttMove) < pos_.cellCount() &&
                         pos_.at(ttMove) == kEmpty;
    if (!ttFirst || !tryMove(ttMove)) {
        std::vector<int>& moves = plies_.at(ply);
        generate(moves, ttMove, kWidth, false);
        if (moves.empty() && bestMove < 0) {
            return evaluate();
        }
        for (std::size_t i = 0; i < plies_.at(ply).size(); ++i) {
            const int move = plies_.at(ply)[i];
            if (move != ttMove && tryMove(move)) {
                break;
            }
        }
    }
    if (visits_.stopped()) {
        return 0;
    }
    Entry& slot = table_[key & tableMask_];
    slot.key = key;
    slot.value = best;
    slot.move = bestMove;
    slot.depth = static_cast<std::int16_t>(depth);
    slot.bound = best >= beta ? kLower : (best > alphaIn ? kExact : kUpper);
    return best;
}

// Past the depth: rows the side to move can complete are taken, a row the
// other side can complete is blocked, and the side's own unstoppable threats
// are tried; otherwise the position is judged as it stands.
int Searcher::quiesce(int alpha, int beta, int ply, int threats) {
    if (pos_.freeCells() == 0) {
        return finalScore();
    }
    const int side = pos_.toMove();
    const int other = 1 - side;
    std::vector<int>& moves = plies_.at(ply);
    moves.clear();
    bool standing = false;
    int best = -kInfinity;
    if (!pos_.fives(side).empty()) {
        // Which row first matters: crossing one out can break another.
        appendSome(moves, pos_.fives(side), kFives);
    } else if (!pos_.fives(other).empty()) {
        appendSome(moves, pos_.fives(other), kBlocks);
    } else {
        best = evaluate() + provenRows(kLeafProofNodes) * kRow;
        if (best >= beta || threats >= kThreatPlies) {
            return best;
        }
        alpha = std::max(alpha, best);
        appendSome(moves, pos_.wins(side), kBlocks);
        standing = true;
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int move = plies_.at(ply)[i];
        const int value = afterQuietMove(move, alpha, beta, ply, threats + (standing ? 1 : 0));
        if (visits_.stopped()) {
            return 0;
        }
        if (value > best) {
            best = value;
            if (value > alpha) {
                alpha = value;
                if (value >= beta) {
                    break;
                }
            }
        }
    }
    return best;
}

int Searcher::provenRows(std::uint64_t nodes) {
    const int side = pos_.toMove();
    if ((pos_.fours(side).empty() && pos_.wins(side).empty()) || leafSpent_ >= leafProofs_) {
        return 0;
    }
    const std::uint64_t before = forcing_.nodes();
    const int rows = forcing_.prove(std::min(nodes, leafProofs_ - leafSpent_)).rows;
    leafSpent_ += forcing_.nodes() - before;
    return rows;
}

// The first moves of both sides' proofs join the root's moves: one's own to
// play, the other side's to stop.
void Searcher::addProofMoves(std::vector<int>& moves) {
    const int side = pos_.toMove();
    const Proof own = forcing_.prove(kRootProofNodes);
    pos_.setToMove(1 - side);
    const Proof theirs = forcing_.prove(kRootProofNodes);
    pos_.setToMove(side);
    for (const int move : {own.move, theirs.move}) {
        if (move >= 0 && std::find(moves.begin(), moves.end(), move) == moves.end()) {
            moves.push_back(move);
        }
    }
}

std::vector<int> Searcher::bestMoves(int margin) {
    std::vector<int> moves;
    generate(moves, -1, kRootWidth, true);
    if (pos_.fives(pos_.toMove()).empty() && pos_.fives(1 - pos_.toMove()).empty()) {
        addProofMoves(moves);
    }
    if (moves.size() <= 1) {
        return moves;
    }
    std::vector<int> best{moves.front()};
    std::vector<std::pair<int, int>> order; // (value, move) of the latest finished depth
    for (const int move : moves) {
        order.emplace_back(0, move);
    }
    const int freeCells = pos_.freeCells();
    for (int depth = 1; depth <= kMaxDepth && depth <= freeCells; ++depth) {
        int top = -kInfinity;
        std::vector<std::pair<int, int>> values;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int move = order[i].second;
            int value = 0;
            if (i == 0) {
                value = afterMove(move, depth, -kInfinity, kInfinity, 1);
            } else {
                // Exact whenever the move is within the margin of the best so
                // far, so that every such move is found; a worse one keeps
                // its bound, below what could count.
                const int floor = top - margin;
                value = afterMove(move, depth, floor - 1, floor, 1);
                if (!visits_.stopped() && value >= floor) {
                    value = afterMove(move, depth, floor - 1, kInfinity, 1);
                }
            }
            if (visits_.stopped()) {
                break;
            }
            values.emplace_back(value, move);
            top = std::max(top, value);
        }
        if (visits_.stopped()) {
            break;
        }
        best.clear();
        for (const auto& [value, move] : values) {
            if (value >= top - margin) {
                best.push_back(move);
            }
        }
        depthReached_ = depth;
        // The next depth tries the best first; a move found worse keeps its
        // bound as its value, which orders well enough.
        std::stable_sort(values.begin(), values.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        order = values;
    }
    std::sort(best.begin(), best.end());
    return best;
}

} // namespace kvarnis::search
