// SPDX-License-Identifier: GPL-3.0-or-later
// Pins the computer's play: the digest of everything `kvarnis-cli play` prints
// for a fixed list of moves, per board and AI level, and of each line it
// prints (in signatures/, one short digest per line), so that a change names
// the first line it changed. A digest changes only with a commit that says
// why the play changed; KVARNIS_WRITE_SIGNATURES=1 writes the line files anew.
#include "CliRun.h"
#include "TempFolder.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kvarnis::testing {
namespace {

// The moves: a plain linear congruential walk over the board, so that the
// list is the same on every standard library (and easy to repeat elsewhere).
std::string movesFor(int cols, int rows, int count) {
    std::uint32_t x = 20260501u;
    std::string input;
    for (int i = 0; i < count; ++i) {
        x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
        const auto col = (x >> 8) % static_cast<std::uint32_t>(cols);
        const auto row = (x >> 4) % static_cast<std::uint32_t>(rows);
        input += std::to_string(col) + " " + std::to_string(row) + "\n";
    }
    return input;
}

// A 20 by 20 game: every other row starts with four "o" (a chain of extra
// moves), a column of seven "x" and a row of six, capitals and foreign texts.
std::string loadedGame() {
    constexpr int kSide = 20;
    std::vector<std::string> cells(kSide * kSide);
    const auto at = [&](int col, int row) -> std::string& {
        return cells[static_cast<std::size_t>(col * kSide + row)];
    };
    for (int row = 0; row < kSide; row += 2) {
        for (int col = 0; col < 4; ++col) {
            at(col, row) = "o";
        }
    }
    for (int row = 5; row < 12; ++row) {
        at(10, row) = "x";
    }
    for (int col = 12; col < 18; ++col) {
        at(col, 15) = "x";
    }
    at(15, 3) = "X";
    at(16, 4) = "O";
    at(7, 7) = "zz";
    at(8, 13) = "\xc0";
    std::string bytes = std::to_string(kSide) + "\r\n" + std::to_string(kSide) + "\r\n";
    for (const auto& cell : cells) {
        bytes += cell + "\r\n";
    }
    return bytes;
}

struct SignatureCase {
    const char* name;
    int side;  // 0: the loaded game
    int level; // 0 to 2
    int moves;
    const char* digest; // SHA-256 of the output, in hex
};

std::string sha256(const std::string& text) {
    return QCryptographicHash::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// What the case prints, and the moves it was given.
struct Played {
    CliRun run;
    std::vector<std::string> moves;
};

Played play(const SignatureCase& c, const std::string& gameFile) {
    std::vector<std::string> args{"play", "--level", std::to_string(c.level), "--seed", "20260501"};
    int cols = c.side;
    int rows = c.side;
    if (c.side == 0) {
        args.insert(args.end(), {"--load", gameFile});
        cols = rows = 20;
    } else {
        args.insert(args.end(), {"--size", std::to_string(c.side)});
    }
    const std::string input = movesFor(cols, rows, c.moves);
    Played played{runCli(args, input), {}};
    played.moves = CliRun{0, input, {}}.lines();
    return played;
}

std::string lineFile(const SignatureCase& c) {
    return std::string(KVARNIS_SIGNATURES_DIR) + "/" + c.name + ".txt";
}

// Each line's digest, shortened: enough to find the first line that differs.
std::vector<std::string> lineDigests(const std::vector<std::string>& lines) {
    std::vector<std::string> digests;
    for (const std::string& line : lines) {
        digests.push_back(sha256(line).substr(0, 16));
    }
    return digests;
}

class PlaySignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(PlaySignature, MatchesThePinnedDigest) {
    const SignatureCase& c = GetParam();
    const TempFolder folder;
    const auto file = folder.write("chain.dorv", loadedGame());
    const Played played = play(c, file.string());
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    const std::vector<std::string> lines = played.run.lines();
    const std::vector<std::string> digests = lineDigests(lines);
    if (std::getenv("KVARNIS_WRITE_SIGNATURES") != nullptr) {
        std::ofstream out(lineFile(c), std::ios::binary | std::ios::trunc);
        for (const std::string& digest : digests) {
            out << digest << '\n';
        }
    }
    std::vector<std::string> pinned;
    std::ifstream in(lineFile(c));
    for (std::string digest; std::getline(in, digest);) {
        pinned.push_back(digest);
    }
    for (std::size_t i = 0; i < std::max(digests.size(), pinned.size()); ++i) {
        if (i >= digests.size() || i >= pinned.size() || digests[i] != pinned[i]) {
            const std::string shown = i < lines.size() ? lines[i].substr(0, 300) : "(no line)";
            ADD_FAILURE() << "the first line that differs is line " << i + 1 << " of "
                          << lines.size() << " (pinned: " << pinned.size() << "), after the move "
                          << (i < played.moves.size() ? played.moves[i] : "(none)")
                          << "; it now reads: " << shown;
            break;
        }
    }
    EXPECT_EQ(sha256(played.run.out), c.digest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Play, PlaySignature, ::testing::Values(
    SignatureCase{
        "Side1Level0", 1, 0, 3, "59324aa318d20f7356e9d1326e0e7dbde608454208f876c744af2b1e0cdcba04"},
    SignatureCase{
        "Side1Level1", 1, 1, 3, "59324aa318d20f7356e9d1326e0e7dbde608454208f876c744af2b1e0cdcba04"},
    SignatureCase{
        "Side1Level2", 1, 2, 3, "59324aa318d20f7356e9d1326e0e7dbde608454208f876c744af2b1e0cdcba04"},
    SignatureCase{
        "Side5Level0", 5, 0, 40, "acddb1cd9347006a4828da92f403d88cf2998a1676c09ba0548754cac482b753"},
    SignatureCase{
        "Side5Level1", 5, 1, 40, "e9359e97880706f1fcdc9ccf4a3078a8c2dae7cc67dec15784c4c1d3c49fbf05"},
    SignatureCase{
        "Side5Level2", 5, 2, 40, "2cf86d859ae030f65794d5bbc80cabd00cbfaf1d29850f18e9d052853d3ddf86"},
    SignatureCase{
        "Side15Level0", 15, 0, 300, "0d24363e8d23d7f83e0cbcb3132a438a6c68a869af2bcd9b08683ceccdca4333"},
    SignatureCase{
        "Side15Level1", 15, 1, 300, "616be8b3cfb2c6b13278c90c2ab645e126e04c48aaf822330a8c519269646ac5"},
    SignatureCase{
        "Side15Level2", 15, 2, 300, "b6e0850ecac3436d8b66414a1b23a02c53057293dcf62044c8ca39b306a8c28c"},
    SignatureCase{
        "Side40Level0", 40, 0, 150, "58175c96c807fb290096541d0f1d9736bd7ca948f0be503b0cb8511a3e0d68f2"},
    SignatureCase{
        "Side40Level1", 40, 1, 150, "3b7d3cb45c76d4a3a164036a83294baf3af0c5cd672133316071b6818e384fcc"},
    SignatureCase{
        "Side40Level2", 40, 2, 150, "1aa74ed1f28665e435a4b3afcfe7b5bb91f8d30e4c783d28f642ffc66cec6baa"},
    SignatureCase{
        "LoadedChainLevel0", 0, 0, 200, "14d2d8aaaa0bcb356002dc3a1ff3fafc26b94a40617b3d4688ae45b9f9d67b52"},
    SignatureCase{
        "LoadedChainLevel1", 0, 1, 200, "9a2e7253d9874d602a2922a037e4c7f558fa53d4a8503e23edea2cf4be96e649"},
    SignatureCase{
        "LoadedChainLevel2", 0, 2, 200, "29ec70650242e411530e9408643b536648c77d0966294efbe758a11cfa21ec28"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace kvarnis::testing
