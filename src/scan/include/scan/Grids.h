// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Cell.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvarnis {

// A number that should be in a grid or list was missing or malformed.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const std::string& text);
};

// A keep-in-range resize, as a string grid does it.
template <typename T>
void resizeKeeping(std::vector<T>& values, BoardSize from, BoardSize to, T fill) {
    std::vector<T> next(to.cellCount(), fill);
    const int keepCols = std::min(from.cols, to.cols);
    const int keepRows = std::min(from.rows, to.rows);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepCols; ++c) {
            next[to.index({c, r})] = values[from.index({c, r})];
        }
    }
    values = std::move(next);
}

// A grid of weights: a whole number of 0 or more, or the empty text. A scan
// gives a cell at most 8 amounts (two runs per direction), each at most the
// board side (1000) or 41, so 16 bits hold every weight a scan can make; a
// number that does not fit is refused rather than cut.
class WeightGrid {
  public:
    using Value = std::int16_t;
    static constexpr int kLargest = INT16_MAX;

    WeightGrid() = default;
    explicit WeightGrid(BoardSize size) { resize(size); }

    [[nodiscard]] BoardSize size() const { return size_; }
    [[nodiscard]] bool isEmpty(Cell c) const { return values_[size_.index(c)] == kEmptyText; }

    // The weight, parsed as the number it is; an empty cell does not parse.
    [[nodiscard]] int value(Cell c) const { return valueAt(size_.index(c)); }
    [[nodiscard]] int valueAt(std::size_t index) const {
        const auto v = values_[index];
        if (v == kEmptyText) {
            throw ConversionError("");
        }
        return v;
    }

    void set(Cell c, int weight) { setAt(size_.index(c), weight); }
    void setAt(std::size_t index, int weight) { values_[index] = narrow(weight); }
    void addAt(std::size_t index, int amount) { setAt(index, valueAt(index) + amount); }
    void clearCell(Cell c) { values_[size_.index(c)] = kEmptyText; }

    void fill(int weight) { std::fill(values_.begin(), values_.end(), narrow(weight)); }
    void clear() { std::fill(values_.begin(), values_.end(), kEmptyText); }

    // Raw cells, row by row; -1 is the empty text.
    [[nodiscard]] const Value* data() const { return values_.data(); }
    [[nodiscard]] Value* data() { return values_.data(); }
    [[nodiscard]] static bool isEmptyValue(Value v) { return v == kEmptyText; }
    void resize(BoardSize size) {
        resizeKeeping(values_, size_, size, kEmptyText);
        size_ = size;
    }

    friend bool operator==(const WeightGrid&, const WeightGrid&) = default;

  private:
    static Value narrow(int weight) {
        if (weight < INT16_MIN || weight > INT16_MAX) {
            throw std::out_of_range("a weight must lie within 16 bits: " + std::to_string(weight));
        }
        return static_cast<Value>(weight);
    }

    static constexpr Value kEmptyText = -1;
    BoardSize size_{};
    std::vector<Value> values_;
};

// The occupied-cell grid: "." or the empty text per cell.
class MarkGrid {
  public:
    MarkGrid() = default;
    explicit MarkGrid(BoardSize size) { resize(size); }

    [[nodiscard]] BoardSize size() const { return size_; }
    [[nodiscard]] bool isMarked(Cell c) const { return marks_[size_.index(c)] != 0; }
    [[nodiscard]] bool isMarkedAt(std::size_t index) const { return marks_[index] != 0; }
    void set(Cell c, bool marked) { marks_[size_.index(c)] = marked ? 1 : 0; }
    void setAt(std::size_t index, bool marked) { marks_[index] = marked ? 1 : 0; }
    void clear() { std::fill(marks_.begin(), marks_.end(), std::uint8_t{0}); }
    // Raw cells, row by row: 1 for ".", 0 for the empty text.
    [[nodiscard]] const std::uint8_t* data() const { return marks_.data(); }
    [[nodiscard]] std::uint8_t* data() { return marks_.data(); }
    void resize(BoardSize size) {
        resizeKeeping(marks_, size_, size, std::uint8_t{0});
        size_ = size;
    }

    friend bool operator==(const MarkGrid&, const MarkGrid&) = default;

  private:
    BoardSize size_{};
    std::vector<std::uint8_t> marks_;
};

} // namespace kvarnis
