// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kvarnis {

// A colour as Font.dat and the colour pickers hold it: a plain colour is 0x00BBGGRR (red in the low
// byte), a desktop system colour is 0x80000000 plus the system colour's index.
// The file keeps it as a signed 32-bit decimal, so system colours are negative.
class StoredColour {
  public:
    static constexpr std::uint32_t kSystemFlag = 0x80000000u;

    constexpr StoredColour() = default;
    constexpr explicit StoredColour(std::int32_t value) : value_(value) {}

    static constexpr StoredColour rgb(int red, int green, int blue) {
        return StoredColour(
            static_cast<std::int32_t>((static_cast<std::uint32_t>(blue & 0xFF) << 16) |
                                      (static_cast<std::uint32_t>(green & 0xFF) << 8) |
                                      static_cast<std::uint32_t>(red & 0xFF)));
    }
    static constexpr StoredColour system(int index) {
        return StoredColour(static_cast<std::int32_t>(
            kSystemFlag | (static_cast<std::uint32_t>(index) & 0x7FFFFFFFu)));
    }

    [[nodiscard]] constexpr std::int32_t value() const { return value_; }
    [[nodiscard]] constexpr bool isSystem() const { return (bits() & kSystemFlag) != 0; }
    // Meaningful only for a system colour.
    [[nodiscard]] constexpr int systemIndex() const {
        return static_cast<int>(bits() & 0x7FFFFFFFu);
    }
    // The plain colour's channels; the high byte of a plain value plays no part.
    [[nodiscard]] constexpr int red() const { return static_cast<int>(bits() & 0xFF); }
    [[nodiscard]] constexpr int green() const { return static_cast<int>((bits() >> 8) & 0xFF); }
    [[nodiscard]] constexpr int blue() const { return static_cast<int>((bits() >> 16) & 0xFF); }

    friend constexpr bool operator==(StoredColour, StoredColour) = default;

  private:
    [[nodiscard]] constexpr std::uint32_t bits() const {
        return static_cast<std::uint32_t>(value_);
    }

    std::int32_t value_ = 0;
};

} // namespace kvarnis
