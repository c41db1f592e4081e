// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's levels, weakest to strongest: the classic three, which weigh
// the cells by line scans, then the searching ones. A level is a place in one
// table; everything that differs between levels is read from it.
#pragma once

#include "game/MatchState.h"
#include "game/Search.h"

#include <optional>
#include <string_view>

namespace kvarnis {

enum class LevelKind : std::uint8_t { Classic, Search };

class Level {
  public:
    // The number of levels, and a level by its number (0 the weakest).
    [[nodiscard]] static int count();
    [[nodiscard]] static std::optional<Level> at(int number);
    // By the key the settings files keep ("defence", "master", ...).
    [[nodiscard]] static std::optional<Level> withKey(std::string_view key);
    [[nodiscard]] static Level classic(AiLevel weighing);
    // The level a stored number asks for; one that names none is brought into
    // the classic range, as the classic game brings it.
    [[nodiscard]] static Level nearest(int number);
    [[nodiscard]] static Level master();

    [[nodiscard]] int number() const { return number_; }
    [[nodiscard]] LevelKind kind() const;
    [[nodiscard]] bool searches() const { return kind() == LevelKind::Search; }
    // The classic table the game's choice of mode follows at this level
    // (for a searching level, the one its reports name).
    [[nodiscard]] AiLevel weighing() const;
    // The bounds of a searching level's search.
    [[nodiscard]] SearchLimits limits() const;
    [[nodiscard]] std::string_view key() const;
    // In Russian, as the window shows them; the window translates them in
    // the context "Level".
    [[nodiscard]] const char* name() const;
    [[nodiscard]] const char* caption() const;

    friend bool operator==(Level, Level) = default;

  private:
    explicit Level(int number) : number_(number) {}
    int number_;
};

} // namespace kvarnis
