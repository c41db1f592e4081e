// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"
#include "game/Match.h"
#include "storage/Limits.h"
#include "storage/MatchFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace kvarnis;
using namespace kvarnis::storage;

std::optional<Cell> firstFreeCell(const Board& board) {
    for (int c = 0; c < board.cols(); ++c) {
        for (int r = 0; r < board.rows(); ++r) {
            if (board.isFree({c, r})) {
                return Cell{c, r};
            }
        }
    }
    return std::nullopt;
}

// The match has ended when every cell holds a mark.
bool ended(const Board& board) {
    for (std::size_t i = 0; i < board.size().cellCount(); ++i) {
        if (!holdsMark(board.kindAt(i))) {
            return false;
        }
    }
    return true;
}

// The text the program writes for the match is read again as that match.
void keptAgain(const KeptMatch& kept) {
    const std::string text = matchText(kept);
    KeptMatch read = parseMatchText(text, "match.dat"); // a refusal ends the run
    if (read.state.boardFull != ended(read.state.board)) {
        __builtin_trap();
    }
    // What the file cannot hold: a finished mark the board contradicts, scores
    // past the reader's limit.
    KeptMatch expected = kept;
    expected.state.boardFull = read.state.boardFull;
    for (int* score : {&expected.state.scores.computer, &expected.state.scores.player,
                       &expected.state.scores.matches}) {
        *score = std::clamp(*score, 0, 1'000'000'000);
    }
    if (expected.history) {
        expected.history->start.boardFull = read.history->start.boardFull;
    }
    if (!(read == expected)) {
        __builtin_trap();
    }
}

} // namespace

// Any match.dat the reader takes is a match whose finished mark agrees with
// its board, that the game resumes, and that is kept again as it was: as read,
// and after the program's changes (the player's move on the first free cell
// and the computer's answer, then a new match).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeptMatch kept{MatchState{}, MatchId::fresh()};
    try {
        kept = parseMatchText(text, "match.dat");
    } catch (const SettingsError&) {
        return 0;
    }
    if (kept.state.boardFull != ended(kept.state.board)) {
        __builtin_trap();
    }
    keptAgain(kept);

    // Resumed as the program resumes it, a turn played, and kept again with
    // its history; then a new match.
    Match match(kept.state.board.size());
    match.setRandom(std::make_unique<SeededRandom>(1));
    if (kept.history) {
        (void)match.resume(*kept.history, kept.state, kept.view);
    } else {
        match.restore(kept.state, kept.view);
    }
    if (const auto cell = firstFreeCell(match.game().board())) {
        match.play(*cell);
    }
    keptAgain({match.game().state(), kept.id, kept.countsInRecord, match.view(),
               match.historyToKeep(kMaxKeptTurns)});
    match.newMatch();
    keptAgain({match.game().state(), MatchId::fresh(), true, match.view(),
               match.historyToKeep(kMaxKeptTurns)});
    return 0;
}
