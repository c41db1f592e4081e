// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongLines.h"
#include "SettingsFile.h"
#include "storage/FontFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any Font.dat with no line above the limit reads; writing the settings read
// back gives a text that reads the same, that a second write leaves as it is,
// and that starts with a byte-order mark only when the file did.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvarnis::storage;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto overlong = firstOverlongLine(text);
    if (overlong.has_value() != hasOverlongLine(text)) {
        __builtin_trap();
    }
    if (overlong) {
        return 0; // refused before it is parsed
    }
    const FontSettings read = parseFontText(text);
    const std::string written = updatedFontText(text, read);
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (written.starts_with(kMark) && !text.starts_with(kMark)) {
        __builtin_trap();
    }
    if (!(parseFontText(written) == read)) {
        __builtin_trap();
    }
    if (updatedFontText(written, read) != written) {
        __builtin_trap();
    }
    return 0;
}
