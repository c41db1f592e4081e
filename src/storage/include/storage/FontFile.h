#pragma once

#include "storage/SettingsError.h"
#include "storage/StoredColour.h"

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
// running their change handlers, then apply the font once.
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

    friend bool operator==(const FontSettings&, const FontSettings&) = default;
};

// A colour text: decimal, or hexadecimal after "0x", "0X" or "$"; nothing when
// it is not a 32-bit number.
[[nodiscard]] std::optional<StoredColour> parseColour(std::string_view text);
// Signed decimal, as the file stores it.
[[nodiscard]] std::string colourText(StoredColour colour);

// The settings in the INI text; absent keys and unreadable colours give defaults.
[[nodiscard]] FontSettings parseFontText(std::string_view bytes);
// LoadConfig: a missing or unreadable file reads as empty.
[[nodiscard]] FontSettings readFontFile(const std::filesystem::path& file);

// The INI text with the six keys set and everything else kept in its order; a
// new text gets the sections "Name", "Size", "Color". No byte-order mark.
[[nodiscard]] std::string updatedFontText(std::string_view existing, const FontSettings& settings);
// SaveConfig: replaces the file once the new one is complete; throws SettingsError.
void writeFontFile(const FontSettings& settings, const std::filesystem::path& file);

} // namespace kvarnis::storage
