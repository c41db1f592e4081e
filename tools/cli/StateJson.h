#pragma once

#include "game/Game.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace kvarnis::cli {

using Json = nlohmann::ordered_json;

// Each byte becomes the character of the same number, so any byte survives.
[[nodiscard]] std::string bytesAsLatin1(std::string_view bytes);

// The fields that every object of the tool carries.
[[nodiscard]] Json stateJson(const Game& game, const std::vector<int>& sounds);

} // namespace kvarnis::cli
