// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's two sounds as WAV files: a rising chime when the player
// crosses a row out, a falling one when the computer does.
//   make_sounds OUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Tone {
    double hertz;
    double seconds;
};

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Each tone a sine with a soft start and a fading end, so that nothing clicks.
std::vector<std::int16_t> synthesise(const std::vector<Tone>& tones) {
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        const int count = static_cast<int>(tone.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double attack = std::min(1.0, i / (0.005 * kRate));
            const double decay = std::exp(-4.0 * i / count);
            const double wave = std::sin(2 * std::numbers::pi * tone.hertz * t) +
                                0.3 * std::sin(4 * std::numbers::pi * tone.hertz * t);
            samples.push_back(static_cast<std::int16_t>(9000 * attack * decay * wave));
        }
    }
    return samples;
}

bool writeWav(const std::string& file, const std::vector<std::int16_t>& samples) {
    std::string out = "RIFF";
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    put32(out, 36 + data);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, data);
    for (const std::int16_t s : samples) {
        put16(out, static_cast<std::uint16_t>(s));
    }
    std::ofstream f(file, std::ios::binary);
    f << out;
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = writeWav(dir + "/player-row.wav", synthesise({{659.3, 0.09}, {880.0, 0.16}})) &&
                    writeWav(dir + "/computer-row.wav", synthesise({{523.3, 0.09}, {392.0, 0.18}}));
    return ok ? 0 : 1;
}
