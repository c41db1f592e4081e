// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/SettingsError.h"
#include "storage/StoredColour.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// Font.dat: the board font and the four mark colours, an INI file read and
// written key by key:
//   [Name] Font      board font name         CBFONT
//   [Size] SizeFont  font size in points     CBFONTS
//   [Color] OB_X, OB_O, V_X, V_O             CB_OB_X, CB_OB_O, CB_V_X, CB_V_O
//
// LoadConfig (first showing of the main window): readFontFile(fontFilePath(dir)),
// put the texts into the font boxes and the colours into the pickers without
// running their change handlers, then apply the font once, its size from
// fontSizePoints(settings, file). When readFontFile refuses the file, its
// message goes to the error box and the defaults, FontSettings{}, apply.
// SaveConfig (from SaveForm): writeFontFile(settings, fontFilePath(dir)); throws
// SettingsError naming the file, which on closing keeps the window open unless
// the user chooses to close without saving the font settings.

// Everything Font.dat holds, with the defaults of a missing file or key.
struct FontSettings {
    std::string fontName = "Arial";   // UTF-8; an empty name is kept as read
    std::string fontSize = "8";       // the size box text, converted only when applied
    StoredColour playerMark{128};     // OB_X, maroon
    StoredColour computerMark{32768}; // OB_O, green
    StoredColour playerCrossed{0};    // V_X, black
    StoredColour computerCrossed{0};  // V_O, black

    // The line of Font.dat, from 1, that gave fontSize; 0 when it is the default.
    std::size_t fontSizeLine = 0;

    // The same values, wherever they came from.
    friend bool operator==(const FontSettings& a, const FontSettings& b) {
        return a.fontName == b.fontName && a.fontSize == b.fontSize &&
               a.playerMark == b.playerMark && a.computerMark == b.computerMark &&
               a.playerCrossed == b.playerCrossed && a.computerCrossed == b.computerCrossed;
    }
};

// The font sizes the window can show, in points.
inline constexpr int kSmallestFontSize = 1;
inline constexpr int kLargestFontSize = 500;

// The size box text as the whole number of points the window applies. Throws
// SettingsError naming the file and the line of the size when it is no whole
// number or outside kSmallestFontSize..kLargestFontSize.
[[nodiscard]] int fontSizePoints(const FontSettings& settings, const std::filesystem::path& file);

// A colour text: decimal, or hexadecimal after "0x", "0X" or "$"; nothing when
// it is not a 32-bit number.
[[nodiscard]] std::optional<StoredColour> parseColour(std::string_view text);
// Signed decimal, as the file stores it.
[[nodiscard]] std::string colourText(StoredColour colour);

// The settings in the INI text; absent keys and unreadable colours give defaults.
[[nodiscard]] FontSettings parseFontText(std::string_view bytes);
// LoadConfig: a missing file reads as empty. A file that is not a regular
// file, is larger than 1 MiB, has a line longer than 64 KiB or cannot be read
// is refused with SettingsError naming it (and the line).
[[nodiscard]] FontSettings readFontFile(const std::filesystem::path& file);

// The INI text with the values of the six keys set and every other byte kept:
// a missing key goes at the end of its section, a missing section at the end
// of the text. A new text is the sections "Name", "Size", "Color" in this order.
[[nodiscard]] std::string updatedFontText(std::string_view existing, const FontSettings& settings);
// SaveConfig: replaces the file once the new one is complete; throws
// SettingsError. A file that cannot be read is not written over.
void writeFontFile(const FontSettings& settings, const std::filesystem::path& file);

} // namespace kvarnis::storage
