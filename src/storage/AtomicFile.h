#pragma once

#include <filesystem>
#include <string_view>

namespace kvarnis::storage {

// Writes the bytes to a temporary file beside the target and renames it over
// the target only when complete, so that a failed write leaves the old file.
// Throws std::runtime_error on failure.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace kvarnis::storage
