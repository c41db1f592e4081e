// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Board.h"
#include "scan/Grids.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kvarnis {

// How the computer weighs its choice.
enum class AiLevel : int { Defensive = 0, Competent = 1, Aggressive = 2 };

// Which weights lead the move choice; the numbers are the ones the choice has
// always been known by (1 defence, 2 attack).
enum class ChoiceMode : int { Defence = 1, Attack = 2 };

// Defence or attack by the AI level and the threats, seen from the side that
// moves: its own four, and the other side's four and three.
[[nodiscard]] ChoiceMode modeFor(AiLevel level, bool ownFour, bool otherFour, bool otherThree);

// What a completed row sounds like; the numbers are the sound call's argument.
enum class SoundKind : int { PlayerRow = 1, ComputerRow = 2 };

// The flags of a match. The scans raise the threats; the move choice reads
// and lowers them.
struct MatchFlags {
    bool firstMove = true;           // the computer has not moved yet in this match
    bool playerThree = false;        // a three of the player with a free end
    bool playerFour = false;         // a four of the player with a free end, or a strong three
    bool computerThree = false;      // kept for the notes; nothing raises it
    bool computerFour = false;       // a four of the computer with a free end
    bool playerCompletedRow = false; // the player's move completed a row: no answer
    bool computerMovesAgain = false; // the computer completed a row: it moves again

    friend bool operator==(const MatchFlags&, const MatchFlags&) = default;
};

// The threats as the latest move choice saw them, before it lowered them.
struct ThreatNotes {
    bool playerThree = false;
    bool playerFour = false;
    bool computerThree = false;
    bool computerFour = false;

    friend bool operator==(const ThreatNotes&, const ThreatNotes&) = default;
};

// The four notes as text ("line3a +" ...), "_" before the first move choice.
[[nodiscard]] std::array<std::string, 4> threatNoteTexts(const std::optional<ThreatNotes>& notes);

struct Scores {
    int computer = 0; // rows the computer crossed out in this match
    int player = 0;   // rows the player crossed out in this match
    int matches = 0;  // matches begun since the program started

    friend bool operator==(const Scores&, const Scores&) = default;
};

// Everything a match holds, as one value: what a saved position, a test
// fixture or an undo step restores.
struct MatchState {
    Board board;
    WeightGrid defenceWeights; // from the player's runs
    WeightGrid attackWeights;  // from the computer's runs
    MarkGrid occupied;         // as the latest scan saw the board
    std::vector<Cell> playerCrossedOut;
    std::vector<Cell> computerCrossedOut;
    std::vector<Cell> firstPassCandidates;
    std::vector<Cell> finalCandidates;
    MatchFlags flags;
    std::optional<ThreatNotes> lastChoice;
    Scores scores;
    bool boardFull = false; // what the latest occupied-cell pass found

    friend bool operator==(const MatchState&, const MatchState&) = default;
};

} // namespace kvarnis
