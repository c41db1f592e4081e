// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Match.h"
#include "game/MatchState.h"
#include "storage/Record.h"
#include "storage/RefusedFile.h"
#include "storage/SettingsError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// The match the program keeps, and what the record needs to know of it.
struct KeptMatch {
    MatchState state;
    MatchId id;                 // the same from the match's start to its end
    bool countsInRecord = true; // false for a match the record leaves out
    MatchView view;             // what the window showed with the state
    // The turns that led to the state, to be taken back after a restart
    // (none in an older version's file).
    std::optional<MatchHistory> history;

    friend bool operator==(const KeptMatch&, const KeptMatch&) = default;
};

// match.dat, beside the settings files: every part of a match, so that the
// next start goes on as if the window had never closed. A text file of CR LF
// lines:
//   kvarnis-match 2
//   size C R
//   flags F F F F F F F        firststep line3a line4a line3b line4b line5a clos, 0 or 1
//   choice -  | choice F F F F  the notes of the latest move choice
//   scores COMPUTER PLAYER MATCHES   each 0 to 10^9 (larger ones are written as 10^9)
//   full F                     written as the game has it; read from the board
//   defence, then R lines of C weights ("-" for an empty text)
//   attack, the same
//   occupied, then R lines of C characters "0" or "1"
//   player N, computer N, first N, final N: each followed by N lines "C R"
//   board, then C·R lines, the cell texts column by column as a game file has them
// then the parts after the board, each optional, in this order:
//   match ID C                 the match's identity (16 hexadecimal digits) and
//                              whether it counts in the record (1) or not (0)
//   shown P B N                what the window showed: the panel (0 or 1), the
//                              progress bar (0 to 100) and N lines "C R", the
//                              cells the computer took in the latest turn
//   history T P                T turns, P of them played (the rest undone):
//     shown P B N ...          what the window showed at the history's start
//     size … board …           the state it starts from, as above
//     turn C R P B N ...       T times: the player's cell, the panel and the
//                              progress bar after the turn, and the N cells the
//                              computer took, each on a line "C R"; what the
//                              window showed before a turn is what it showed
//                              after the one before
// A file of version 1 ("kvarnis-match 1", the previous version's) is the same
// without the parts after the board; its match gets a new identity and counts
// in the record unless it has ended (it was counted then).
//
// The match has ended when every cell of the board holds a mark, whatever
// the file's "full" line says: a match is never kept as ended with a free
// cell, nor as going on with none.
[[nodiscard]] std::filesystem::path matchFilePath(const std::filesystem::path& dir);

[[nodiscard]] std::string matchText(const KeptMatch& kept);
// Throws SettingsError naming the file and the line at fault.
[[nodiscard]] KeptMatch parseMatchText(std::string_view bytes, const std::filesystem::path& file);

// A missing file is no match. Throws SettingsError naming the file (and the
// line) when the file is refused.
[[nodiscard]] std::optional<KeptMatch> readMatchFile(const std::filesystem::path& file);

// Start: the kept match, if any; a refused file is set aside first (see
// RefusedFile.h), and `refused` says so. When it could not be moved, the
// file must not be written in this run.
struct MatchFileAtStart {
    std::optional<KeptMatch> match;
    std::optional<SetAside> refused;
};
[[nodiscard]] MatchFileAtStart loadMatchFile(const std::filesystem::path& file);

// A kept match whose turns did not lead to its state came back without them:
// the file is set aside as a refused one is, so that what it held is not
// written over, and the message tells the player.
[[nodiscard]] SetAside setMatchFileAsideForItsHistory(const std::filesystem::path& file);

// Replaces the file once the new one is complete. Throws SettingsError, and
// the file stays as it was, when the text would be refused by the reader (a
// board of more than the file may hold).
void writeMatchFile(const KeptMatch& kept, const std::filesystem::path& file);
// Removes a kept match; a missing file is no error. Throws SettingsError.
void removeMatchFile(const std::filesystem::path& file);

} // namespace kvarnis::storage
