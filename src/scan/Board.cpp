// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/Board.h"

#include "scan/Grids.h"

#include <algorithm>
#include <stdexcept>

namespace kvarnis {

// Stores a board as one kind per cell, with the bytes of foreign texts kept aside in a map under
// the cell's index. Texts are sorted into kinds on the way in and turned back into text on the way
// out. A cell is Other exactly when the map has its entry, so each change of a cell, the size or
// the whole board must update both stores together.
CellText classifyText(std::string_view text) {
    if (text.empty()) {
        return CellText::Empty;
    }
    if (text.size() == 1) {
        switch (text[0]) {
        case 'x':
            return CellText::LowerX;
        case 'o':
            return CellText::LowerO;
        case 'X':
            return CellText::UpperX;
        case 'O':
            return CellText::UpperO;
        default:
            break;
        }
    }
    return CellText::Other;
}

// Empty and Other both give an empty view, so a caller must handle Other before asking.
std::string_view knownText(CellText kind) {
    switch (kind) {
    case CellText::LowerX:
        return "x";
    case CellText::LowerO:
        return "o";
    case CellText::UpperX:
        return "X";
    case CellText::UpperO:
        return "O";
    case CellText::Empty:
    case CellText::Other:
        break;
    }
    return {};
}

Board::Board(BoardSize size) {
    resize(size);
}

std::string Board::text(Cell c) const {
    const auto index = size_.index(c);
    if (kinds_[index] == CellText::Other) {
        return otherTexts_.at(index);
    }
    return std::string(knownText(kinds_[index]));
}

void Board::setKind(Cell c, CellText kind) {
    if (kind == CellText::Other) {
        throw std::logic_error("Board::setKind: a foreign text needs its bytes");
    }
    const auto index = size_.index(c);
    // Dropping the old bytes here keeps the map free of entries for cells that are no longer
    // foreign.
    if (kinds_[index] == CellText::Other) {
        otherTexts_.erase(index);
    }
    kinds_[index] = kind;
}

void Board::setText(Cell c, std::string_view bytes) {
    const auto kind = classifyText(bytes);
    // Going through setKind also erases any foreign text the cell held before.
    if (kind != CellText::Other) {
        setKind(c, kind);
        return;
    }
    const auto index = size_.index(c);
    kinds_[index] = CellText::Other;
    otherTexts_[index] = std::string(bytes);
}

void Board::resize(BoardSize size) {
    if (size == size_) {
        return;
    }
    resizeKeeping(kinds_, size_, size, CellText::Empty);
    // Foreign texts are rare: carry over those still on the board.
    std::unordered_map<std::size_t, std::string> kept;
    for (auto& [index, text] : otherTexts_) {
        // Indices are decoded with the old width: at 10 columns, index 23 is column 3, row 2, and
        // becomes 27 at 12 columns. This is why size_ changes last.
        const Cell cell{static_cast<int>(index % static_cast<std::size_t>(size_.cols)),
                        static_cast<int>(index / static_cast<std::size_t>(size_.cols))};
        if (size.contains(cell)) {
            kept.emplace(size.index(cell), std::move(text));
        }
    }
    otherTexts_ = std::move(kept);
    size_ = size;
}

void Board::clear() {
    std::fill(kinds_.begin(), kinds_.end(), CellText::Empty);
    otherTexts_.clear();
}

} // namespace kvarnis
