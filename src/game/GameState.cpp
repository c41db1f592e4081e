#include "game/Game.h"

#include <algorithm>

namespace kvarnis {

Game::Game(BoardSize size) : random_(std::make_unique<ClockRandom>()) {
    resize(size);
    StringGrid2.clear();
    Prov1.clear();
}

void Game::setAiLevel(int level) {
    aiLevel_ = static_cast<AiLevel>(std::clamp(level, 0, 2));
}

void Game::setRandom(std::unique_ptr<MoveRandom> random) {
    random_ = std::move(random);
}

void Game::resize(BoardSize size) {
    StringGrid1.resize(size);
    StringGrid2.resize(size);
    Prov1.resize(size);
    bizy.resize(size);
}

void Game::loadBoard(Board board) {
    StringGrid2.resize(board.size());
    Prov1.resize(board.size());
    bizy.resize(board.size());
    StringGrid1 = std::move(board);
}

void Game::clearCrossedOut() {
    Memo1x.clear();
    Memo2x.clear();
    Memo1y.clear();
    Memo2y.clear();
}

void Game::NewGame() {
    firststep = true;
    LabCom = 0;
    labPl = 0;
    clearCrossedOut();
    StringGrid1.clear();
    Prov1.clear();
    bizy.clear();
    StringGrid2.clear();
    ++LabMat;
}

namespace {
void writeCapitals(Board& board, const std::vector<int>& cols, const std::vector<int>& rows,
                   CellText capital) {
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const Cell cell{cols[i], rows.at(i)};
        if (board.size().contains(cell)) {
            board.setKind(cell, capital);
        }
    }
}

void markListed(MarkGrid& marks, const std::vector<int>& cols, const std::vector<int>& rows) {
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const Cell cell{cols[i], rows.at(i)};
        if (marks.size().contains(cell)) {
            marks.set(cell, true);
        }
    }
}
} // namespace

void Game::Zamena() {
    writeCapitals(StringGrid1, Memo1x, Memo2x, CellText::UpperX);
    writeCapitals(StringGrid1, Memo1y, Memo2y, CellText::UpperO);
}

void Game::ClearBizy() {
    markListed(bizy, Memo1x, Memo2x);
    markListed(bizy, Memo1y, Memo2y);
    const std::size_t count = size().cellCount();
    const std::uint8_t* marks = bizy.data();
    std::int32_t* defence = StringGrid2.data();
    std::int32_t* attack = Prov1.data();
    std::uint8_t all = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t marked = marks[i];
        all &= marked;
        if (marked != 0) {
            defence[i] = 0;
            attack[i] = 0;
        }
    }
    const bool full = all != 0;
    if (full) {
        PanelNew = true;
    }
}

void Game::preparationPass(WeightGrid& weights) {
    // "x", "o", "X" and "O" are the kinds 1 to 4.
    static_assert(static_cast<int>(CellText::LowerX) == 1 &&
                  static_cast<int>(CellText::UpperO) == 4);
    const std::size_t count = size().cellCount();
    const auto* kinds = reinterpret_cast<const std::uint8_t*>(StringGrid1.data());
    std::uint8_t* marks = bizy.data();
    for (std::size_t i = 0; i < count; ++i) {
        marks[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(kinds[i] - 1) < 4);
    }
    weights.fill(0);
}

void Game::applyReport(const scan::ScanReport& report, bool player) {
    if (player) {
        line3a = line3a || report.line3a;
        line4a = line4a || report.line4a;
    } else {
        line4b = line4b || report.line4b;
    }
    for (const auto& row : report.completedRows) {
        auto& cols = player ? Memo1x : Memo1y;
        auto& rows = player ? Memo2x : Memo2y;
        if (player) {
            line5a = true;
            ++labPl;
        } else {
            clos = true;
            ++LabCom;
        }
        SetSound(player ? 1.0 : 2.0);
        for (const Cell cell : row) {
            cols.push_back(cell.col);
            rows.push_back(cell.row);
        }
    }
}

void Game::ProverX() {
    clos = false;
    preparationPass(StringGrid2);
    scan::ScanReport report;
    scan::scanLines(StringGrid1, scan::kPlayerScan, StringGrid2, report);
    applyReport(report, true);
}

void Game::ProverY() {
    preparationPass(Prov1);
    scan::ScanReport report;
    scan::scanLines(StringGrid1, scan::kComputerScan, Prov1, report);
    applyReport(report, false);
}

void Game::SetSound(double kind) {
    if (onSound) {
        onSound(kind);
    }
}

} // namespace kvarnis
