// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileBytes.h"

#include "InputFile.h"

#include <array>

namespace kvarnis::storage {

// Reads a regular file in blocks and keeps the total within the limit even if the file grows
// meanwhile. Checking the size first also bounds the reserve, and limit - bytes.size() cannot wrap
// because no append passes the limit.
std::string readWholeFile(const std::filesystem::path& file, std::size_t limit) {
    InputFile in(file);
    if (in.size() > limit) {
        throw ReadError(ReadFault::TooLarge, 0);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(in.size()));
    std::array<char, 16384> block{};
    while (const std::size_t got = in.read(block.data(), block.size())) {
        // The file may have grown since it was opened.
        if (got > limit - bytes.size()) {
            throw ReadError(ReadFault::TooLarge, 0);
        }
        bytes.append(block.data(), got);
    }
    return bytes;
}

} // namespace kvarnis::storage
