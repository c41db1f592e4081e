#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kvarnis::storage {

// The whole file; nothing when it cannot be opened or a read fails (a folder,
// a broken disk).
[[nodiscard]] std::optional<std::string> readFileBytes(const std::filesystem::path& file);

} // namespace kvarnis::storage
