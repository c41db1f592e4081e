// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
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

// The name a new file has beside its target while it is being written (where
// the file system has no unnamed files) or for the moment between taking a
// name and taking the target's: the prefix and that many letters or digits.
inline constexpr std::string_view kTemporaryFilePrefix = ".kvarnis-write.";
inline constexpr std::size_t kTemporaryFileLetters = 6;

enum class TemporaryFile {
    UnnamedWherePossible, // the program's way
    Named,                // the way of file systems without unnamed files
};

// Writes the bytes to a new file beside the target, syncs it, renames it over
// the target and syncs the folder, so that the target is either the old file
// or the whole new one, after a power loss too; a kill at any moment leaves no
// other file, but for the moment of the rename. A link is followed; a target
// that is not a regular file is left alone. A new file gets the permissions
// the system gives new files, a replaced one keeps its own. Throws WriteError.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         TemporaryFile kind = TemporaryFile::UnnamedWherePossible);

// A new or renamed directory entry reaches the disk only with its folder. A
// folder that cannot be synced is no failure: the entry is in place already.
void syncFolder(const std::filesystem::path& folder);

} // namespace kvarnis::storage
