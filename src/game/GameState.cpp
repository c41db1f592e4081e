#include "game/Game.h"
#include "scan/LineScan.h"
#include "scan/ScanRules.h"

#include <algorithm>

namespace kvarnis {

std::array<std::string, 4> threatNoteTexts(const std::optional<ThreatNotes>& notes) {
    if (!notes) {
        return {"_", "_", "_", "_"};
    }
    const auto note = [](const char* name, bool raised) {
        return std::string(name) + (raised ? " +" : " -");
    };
    return {note("line3a", notes->playerThree), note("line4a", notes->playerFour),
            note("line3b", notes->computerThree), note("line4b", notes->computerFour)};
}

Game::Game(BoardSize size) : random_(std::make_unique<ClockRandom>()) {
    resize(size);
    state_.defenceWeights.clear();
    state_.attackWeights.clear();
}

void Game::restore(MatchState state) {
    state_ = std::move(state);
}

void Game::setAiLevel(int level) {
    aiLevel_ = static_cast<AiLevel>(std::clamp(level, 0, 2));
}

void Game::setRandom(std::unique_ptr<MoveRandom> random) {
    random_ = std::move(random);
}

void Game::resize(BoardSize size) {
    state_.board.resize(size);
    state_.defenceWeights.resize(size);
    state_.attackWeights.resize(size);
    state_.occupied.resize(size);
    state_.boardFull = false;
}

void Game::loadBoard(Board board) {
    state_.defenceWeights.resize(board.size());
    state_.attackWeights.resize(board.size());
    state_.occupied.resize(board.size());
    state_.board = std::move(board);
    state_.boardFull = false;
}

void Game::clearCrossedOut() {
    state_.playerCrossedOut.clear();
    state_.computerCrossedOut.clear();
}

void Game::newMatch() {
    state_.flags.firstMove = true;
    state_.scores.computer = 0;
    state_.scores.player = 0;
    clearCrossedOut();
    state_.board.clear();
    state_.attackWeights.clear();
    state_.occupied.clear();
    state_.defenceWeights.clear();
    state_.boardFull = false;
    ++state_.scores.matches;
}

void Game::crossOutRows() {
    const auto write = [this](const std::vector<Cell>& cells, CellText capital) {
        for (const Cell cell : cells) {
            if (size().contains(cell)) {
                state_.board.setKind(cell, capital);
            }
        }
    };
    write(state_.playerCrossedOut, CellText::UpperX);
    write(state_.computerCrossedOut, CellText::UpperO);
}

void Game::clearOccupiedWeights() {
    for (const auto* cells : {&state_.playerCrossedOut, &state_.computerCrossedOut}) {
        for (const Cell cell : *cells) {
            if (state_.occupied.size().contains(cell)) {
                state_.occupied.set(cell, true);
            }
        }
    }
    const std::size_t count = size().cellCount();
    const std::uint8_t* marks = state_.occupied.data();
    std::int32_t* defence = state_.defenceWeights.data();
    std::int32_t* attack = state_.attackWeights.data();
    std::uint8_t all = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t marked = marks[i];
        all &= marked;
        if (marked != 0) {
            defence[i] = 0;
            attack[i] = 0;
        }
    }
    state_.boardFull = all != 0;
}

void Game::prepareScan(WeightGrid& weights) {
    // "x", "o", "X" and "O" are the kinds 1 to 4.
    static_assert(static_cast<int>(CellText::LowerX) == 1 &&
                  static_cast<int>(CellText::UpperO) == 4);
    const std::size_t count = size().cellCount();
    const auto* kinds = reinterpret_cast<const std::uint8_t*>(state_.board.data());
    std::uint8_t* marks = state_.occupied.data();
    for (std::size_t i = 0; i < count; ++i) {
        marks[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(kinds[i] - 1) < 4);
    }
    weights.fill(0);
}

void Game::applyReport(const scan::ScanReport& report, bool player) {
    MatchFlags& flags = state_.flags;
    if (player) {
        flags.playerThree = flags.playerThree || report.playerThree;
        flags.playerFour = flags.playerFour || report.playerFour;
    } else {
        flags.computerFour = flags.computerFour || report.computerFour;
    }
    auto& crossedOut = player ? state_.playerCrossedOut : state_.computerCrossedOut;
    for (const auto& row : report.completedRows) {
        if (player) {
            flags.playerCompletedRow = true;
            ++state_.scores.player;
        } else {
            flags.computerMovesAgain = true;
            ++state_.scores.computer;
        }
        playSound(player ? SoundKind::PlayerRow : SoundKind::ComputerRow);
        crossedOut.insert(crossedOut.end(), row.begin(), row.end());
    }
}

void Game::scanPlayer() {
    state_.flags.computerMovesAgain = false;
    prepareScan(state_.defenceWeights);
    scan::ScanReport report;
    scan::scanLines(state_.board, scan::kPlayerScan, state_.defenceWeights, report);
    applyReport(report, true);
}

void Game::scanComputer() {
    prepareScan(state_.attackWeights);
    scan::ScanReport report;
    scan::scanLines(state_.board, scan::kComputerScan, state_.attackWeights, report);
    applyReport(report, false);
}

void Game::playSound(SoundKind kind) {
    if (onSound) {
        onSound(kind);
    }
}

} // namespace kvarnis
