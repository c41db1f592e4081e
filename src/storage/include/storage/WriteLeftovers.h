// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

namespace kvarnis::storage {

// Removes what writes cut short by a kill or a power loss left in the folder:
// the program's own temporary files, and those of older versions (a settings
// file's name, or a game file's name ending in ".dorv", followed by a dot and
// six letters or digits). Only regular files directly in the folder go; a link
// is never followed. Call it at start for the program folder and for the save
// folder, once no other copy of the program can be writing there. Returns the
// files removed; what cannot be read or removed is left as it is.
std::vector<std::filesystem::path> removeWriteLeftovers(const std::filesystem::path& folder);

} // namespace kvarnis::storage
