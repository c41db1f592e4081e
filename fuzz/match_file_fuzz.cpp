// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"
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

bool hasFreeCell(const Board& board) {
    return firstFreeCell(board).has_value();
}

// The text the program writes for the match is read again as that match.
void keptAgain(const KeptMatch& kept) {
    const std::string text = matchText(kept);
    KeptMatch read = parseMatchText(text, "match.dat"); // a refusal ends the run
    if (read.state.boardFull != !hasFreeCell(read.state.board)) {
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
    if (kept.state.boardFull == hasFreeCell(kept.state.board)) {
        __builtin_trap();
    }
    keptAgain(kept);

    Game game(kept.state.board.size());
    game.setRandom(std::make_unique<SeededRandom>(1));
    game.restore(kept.state);
    if (const auto cell = firstFreeCell(game.board())) {
        game.playerMove(*cell);
    }
    keptAgain({game.state(), kept.id, kept.countsInRecord});
    game.newMatch();
    keptAgain({game.state(), MatchId::fresh(), true});
    return 0;
}
