#include "Board.h"

#include <algorithm>
#include <stdexcept>

namespace kvarnis {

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
    if (kinds_[index] == CellText::Other) {
        otherTexts_.erase(index);
    }
    kinds_[index] = kind;
}

void Board::setText(Cell c, std::string_view bytes) {
    const auto kind = classifyText(bytes);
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
    Board next;
    next.size_ = size;
    next.kinds_.assign(size.cellCount(), CellText::Empty);
    const int keepCols = std::min(size.cols, size_.cols);
    const int keepRows = std::min(size.rows, size_.rows);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepCols; ++c) {
            const Cell cell{c, r};
            const auto from = size_.index(cell);
            const auto to = size.index(cell);
            next.kinds_[to] = kinds_[from];
            if (kinds_[from] == CellText::Other) {
                next.otherTexts_[to] = otherTexts_.at(from);
            }
        }
    }
    *this = std::move(next);
}

void Board::clear() {
    std::fill(kinds_.begin(), kinds_.end(), CellText::Empty);
    otherTexts_.clear();
}

} // namespace kvarnis
