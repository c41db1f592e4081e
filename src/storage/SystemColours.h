#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>
#include <span>

namespace kvarnis {

// A colour as Font.dat stores it: a plain colour is 0x00BBGGRR (red in the low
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

// One system colour the colour pickers offer: its index in the stored value,
// its Russian name, and where Qt keeps it (a palette role) or, where Qt has no
// such colour, the classic desktop's fixed value.
struct SystemColour {
    int index = 0;
    const char* name = ""; // UTF-8
    bool fromPalette = true;
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Window;
    QRgb fixed = 0;
};

// Every system colour the pickers offer, in index order.
std::span<const SystemColour> systemColours();

// The table entry for an index, or nullptr when the table has none.
const SystemColour* findSystemColour(int index);

// The colour to draw with. A system index outside the table draws black.
QColor toQColor(StoredColour colour, const QPalette& palette);

// The plain stored value of a colour (alpha dropped).
StoredColour fromQColor(const QColor& colour);

} // namespace kvarnis
