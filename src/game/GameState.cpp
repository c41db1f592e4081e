#include "Game.h"

#include <algorithm>

namespace kvarnis {

Game::Game(BoardSize size) : random_(std::make_unique<ClockRandom>()) {
    resize(size);
    StringGrid2.clear();
    Prov1.clear();
}

void Game::setAiLevel(int level) { aiLevel_ = static_cast<AiLevel>(std::clamp(level, 0, 2)); }

void Game::setRandom(std::unique_ptr<MoveRandom> random) { random_ = std::move(random); }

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
    bool full = true;
    const std::size_t count = size().cellCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (bizy.isMarkedAt(i)) {
            StringGrid2.setAt(i, 0);
            Prov1.setAt(i, 0);
        } else {
            full = false;
        }
    }
    if (full) {
        PanelNew = true;
    }
}

void Game::preparationPass(WeightGrid& weights) {
    const std::size_t count = size().cellCount();
    for (std::size_t i = 0; i < count; ++i) {
        const CellText kind = StringGrid1.kindAt(i);
        bizy.setAt(i, kind != CellText::Empty && kind != CellText::Other);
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
