// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvarnis::storage {

// A file the program keeps beyond the classic ones (extra.ini, match.dat) that
// its reader refuses is never written over nor removed: it is moved aside,
// beside itself, and the defaults apply.
[[nodiscard]] std::filesystem::path refusedFilePath(const std::filesystem::path& file);

// What became of a refused file, for the error box: the refusal and where the
// file went, or why it could not be moved. A file still in its place must not
// be written in this run (extra.ini's writer refuses by itself).
struct SetAside {
    std::string message;
    std::optional<std::filesystem::path> movedTo; // empty: the file is where it was
};

// Moves the file (a link as a link) to refusedFilePath(file), replacing an
// older one there, and syncs the folder. `refusal` is the reader's message.
SetAside setRefusedFileAside(const std::filesystem::path& file, std::string_view refusal);

} // namespace kvarnis::storage
