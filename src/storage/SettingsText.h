// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// Texts from the settings files as UTF-8: bytes that are valid UTF-8 stay as
// they are, anything else is taken as Windows-1251, the 8-bit code page of
// Russian desktops, so that font names in older files survive.
[[nodiscard]] std::string decodeSettingsText(std::string_view bytes);

[[nodiscard]] bool isValidUtf8(std::string_view bytes);

// Where the line that starts at `from` ends: at the first CR or LF, or at the
// end of the bytes. (find_first_of looks each byte up in the set, a call per
// byte.)
[[nodiscard]] std::size_t lineEnd(std::string_view bytes, std::size_t from);

// The length of the UTF-8 sequence that starts at `at`, 0 when none does.
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at);

} // namespace kvarnis::storage
