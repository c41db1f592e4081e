// SPDX-License-Identifier: GPL-3.0-or-later
// A write killed at any moment leaves the old file or the whole new one and
// nothing else that the next start does not clear away.
#include "AtomicFile.h"
#include "ChildRun.h"
#include "TempFolder.h"
#include "storage/WriteLeftovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::killedAfter;
using testing::putFile;
using testing::TempFolder;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The file in one read: these are megabytes, and a byte at a time is slow
// in a sanitized build.
std::string wholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The child writes two large contents in turn, for ever; it is killed at
// moments spread over several writes.
TEST(KilledWrite, LeavesTheOldOrTheNewFileAndNothingElse) {
    const std::string first(8 * 1024 * 1024, 'a');
    const std::string second(6 * 1024 * 1024, 'b');
    for (const TemporaryFile kind : {TemporaryFile::UnnamedWherePossible, TemporaryFile::Named}) {
        const bool unnamed = kind == TemporaryFile::UnnamedWherePossible;
        int killedMidway = 0;
        for (int moment = 0; moment < 16; ++moment) {
            SCOPED_TRACE((unnamed ? "unnamed, kill " : "named, kill ") + std::to_string(moment));
            TempFolder dir;
            const auto file = dir / "game.dorv";
            putFile(file, "old");
            const bool killed = killedAfter(
                [&] {
                    for (;;) {
                        writeFileAtomically(file, first, kind);
                        writeFileAtomically(file, second, kind);
                    }
                },
                std::chrono::microseconds(2000 + 7000 * moment));
            ASSERT_TRUE(killed) << "the writes ended by themselves";

            const std::string bytes = wholeFile(file);
            EXPECT_TRUE(bytes == "old" || bytes == first || bytes == second)
                << "a torn file of " << bytes.size() << " bytes";
            std::vector<std::string> names = namesIn(dir.path());
            if (names.size() > 1) {
                ++killedMidway;
            }
            // The only thing that may stay is a file of the program's own
            // naming: for the moment of a rename, or on a file system without
            // unnamed files. The next start removes it.
            for (const std::string& name : names) {
                if (name != "game.dorv") {
                    EXPECT_TRUE(name.starts_with(kTemporaryFilePrefix)) << name;
                }
            }
            removeWriteLeftovers(dir.path());
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"game.dorv"});
        }
        if (unnamed) {
            // A kill during a write leaves no name at all; only one exactly
            // between the link and the rename could, and that moment is tiny.
            EXPECT_LE(killedMidway, 1);
        } else {
            EXPECT_GT(killedMidway, 0) << "no kill came during a write";
        }
    }
}

struct LeftoverCase {
    const char* name;
    bool removed;
};

// What the program's writes, now and in older versions, leave, and what
// merely looks like it.
constexpr LeftoverCase kLeftovers[] = {
    {".kvarnis-write.Ab3dE9", true},
    {"conf.dat.aB1cD2", true},
    {"Font.dat.XXXXXX", true},
    {"extra.ini.000000", true},
    {"match.dat.zzzzzz", true},
    {"game.dorv.Qw3rTy", true},
    {"Партия 1.DORV.Qw3rTy", true},
    {"conf.dat", false},
    {"game.dorv", false},
    {"notes.backup", false},
    {"photo.jpg.abcdef", false},
    {"conf.dat.aB1cD", false},
    {"conf.dat.aB1cD23", false},
    {"conf.dat.aB-cD2", false},
    {"conf.dat~.aB1cD2", false},
    {".kvarnis-write.Ab3dE", false},
    {".kvarnis-write.Ab3dE9x", false},
    {".dorv.abcdef", false},
};

TEST(WriteLeftovers, OnlyTheProgramsOwnTemporaryFilesGo) {
    TempFolder dir;
    TempFolder elsewhere;
    for (const LeftoverCase& c : kLeftovers) {
        putFile(dir / c.name, "bytes");
    }
    // What is no regular file stays, whatever its name: a folder, a link and
    // what it points to.
    std::filesystem::create_directory(dir / "match.dat.Folder");
    putFile(elsewhere / "kept.dat", "kept");
    std::filesystem::create_symlink(elsewhere / "kept.dat", dir / "extra.ini.Linked");

    const auto removed = removeWriteLeftovers(dir.path());
    std::set<std::string> removedNames;
    for (const auto& path : removed) {
        EXPECT_EQ(path.parent_path(), dir.path());
        removedNames.insert(path.filename().string());
    }
    for (const LeftoverCase& c : kLeftovers) {
        EXPECT_EQ(removedNames.count(c.name), c.removed ? 1U : 0U) << c.name;
        EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "match.dat.Folder"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "extra.ini.Linked"));
    EXPECT_EQ(fileBytes(elsewhere / "kept.dat"), "kept");
    EXPECT_TRUE(removeWriteLeftovers(dir / "missing").empty());
}

} // namespace
} // namespace kvarnis::storage
