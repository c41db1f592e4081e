// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// Pieces of the messages that name files and quote what they hold.

// Bytes as a message shows them: UTF-8 text stays as it is; control
// characters and bytes that are not UTF-8 become escapes such as \x00, so
// that nothing turns into "�" or breaks the line.
[[nodiscard]] std::string shownText(std::string_view bytes);
[[nodiscard]] std::string shownPath(const std::filesystem::path& file);

// «text», cut after about `limit` bytes with "…"; escaped as shownText does.
[[nodiscard]] std::string quotedText(std::string_view text, std::size_t limit = 40);

// A system error number as the end of a Russian sentence: "нет прав на запись".
[[nodiscard]] std::string systemReason(int error, bool writing);

} // namespace kvarnis::storage
