// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace kvarnis {

// The generator the computer draws its cell with.
class MoveRandom {
  public:
    virtual ~MoveRandom() = default;
    // Called before every move of the computer.
    virtual void reseed() = 0;
    virtual std::uint32_t next32() = 0;
};

// The game's own: reseeded from the high-resolution clock before every move.
class ClockRandom final : public MoveRandom {
  public:
    void reseed() override;
    std::uint32_t next32() override { return engine_(); }

  private:
    std::mt19937 engine_;
};

// Seeded once and never reseeded, so that a run can be repeated.
class SeededRandom final : public MoveRandom {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    void reseed() override {}
    std::uint32_t next32() override { return engine_(); }

  private:
    std::mt19937 engine_;
};

// A uniform index below k (k > 0) by rejection, the same on every standard library.
[[nodiscard]] std::uint32_t drawIndex(MoveRandom& random, std::uint32_t k);

} // namespace kvarnis
