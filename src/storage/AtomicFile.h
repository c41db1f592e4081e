// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace kvarnis::storage {

// A file could not be written; the message is the reason, as the end of a
// Russian sentence ("на диске нет места").
class WriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a new file beside the target, syncs it, renames it over
// the target and syncs the folder, so that the target is either the old file
// or the whole new one, after a power loss too. A link is followed; a target
// that is not a regular file is left alone. Throws WriteError.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace kvarnis::storage
