// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Cell.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvarnis {

// What a board cell holds. Anything but the five known texts is Other, and the
// board keeps its bytes aside.
enum class CellText : std::uint8_t { Empty, LowerX, LowerO, UpperX, UpperO, Other };

// Whether a cell of the kind holds a mark, "x", "o", "X" or "O": the kinds 1
// to 4, tested with one comparison so that whole-board passes vectorise.
[[nodiscard]] constexpr bool holdsMark(CellText kind) {
    static_assert(static_cast<int>(CellText::LowerX) == 1 &&
                  static_cast<int>(CellText::UpperO) == 4);
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind) - 1) < 4;
}

[[nodiscard]] CellText classifyText(std::string_view text);
[[nodiscard]] std::string_view knownText(CellText kind);

// The visible board: one byte per cell, plus the rare texts a loaded file put there.
class Board {
  public:
    Board() = default;
    explicit Board(BoardSize size);

    [[nodiscard]] BoardSize size() const { return size_; }
    [[nodiscard]] int cols() const { return size_.cols; }
    [[nodiscard]] int rows() const { return size_.rows; }

    [[nodiscard]] CellText kind(Cell c) const { return kinds_[size_.index(c)]; }
    [[nodiscard]] CellText kindAt(std::size_t index) const { return kinds_[index]; }
    [[nodiscard]] const CellText* data() const { return kinds_.data(); }
    [[nodiscard]] bool isFree(Cell c) const { return kind(c) == CellText::Empty; }

    // Calls visit(cell) for every cell of the kind, row by row; the rest of a
    // row is skipped at once, since most cells hold no mark of a given side.
    template <class Visit> void forEachOf(CellText kind, Visit&& visit) const {
        const auto* cells = reinterpret_cast<const unsigned char*>(kinds_.data());
        const auto wanted = static_cast<unsigned char>(kind);
        for (int r = 0; r < size_.rows; ++r) {
            const unsigned char* row = cells + size_.index({0, r});
            const unsigned char* end = row + size_.cols;
            for (const unsigned char* p = row;; ++p) {
                p = static_cast<const unsigned char*>(
                    std::memchr(p, wanted, static_cast<std::size_t>(end - p)));
                if (p == nullptr) {
                    break;
                }
                visit(Cell{static_cast<int>(p - row), r});
            }
        }
    }

    // The cell's text as bytes.
    [[nodiscard]] std::string text(Cell c) const;

    void setKind(Cell c, CellText kind);
    void setText(Cell c, std::string_view bytes);

    // Changes the counts as a string grid does: cells inside both sizes keep
    // their text, new cells are empty.
    void resize(BoardSize size);
    void clear();

    friend bool operator==(const Board&, const Board&) = default;

  private:
    BoardSize size_{};
    std::vector<CellText> kinds_;
    std::unordered_map<std::size_t, std::string> otherTexts_;
};

} // namespace kvarnis
