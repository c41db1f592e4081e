// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace kvarnis::storage {

// The whole of a regular file of at most `limit` bytes. Throws ReadError: a
// missing file is ReadFault::Missing, a larger one ReadFault::TooLarge (found
// from its size, before anything is read).
[[nodiscard]] std::string readWholeFile(const std::filesystem::path& file, std::size_t limit);

} // namespace kvarnis::storage
