// SPDX-License-Identifier: GPL-3.0-or-later
// How a file is replaced: synced with its folder, with the old permissions,
// through a link, never over something that is not a regular file, and
// reported in Russian when a size limit stops it.
#include "AtomicFile.h"
#include "ChildRun.h"
#include "TempFolder.h"
#include "storage/ConfFile.h"
#include "storage/FileSizeSignal.h"
#include "storage/FontFile.h"
#include "storage/GameFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Every fsync of this test program while a test listens: what was synced, and
// whether the file being saved held its new bytes at that moment.
struct Sync {
    std::filesystem::path what;
    bool folder = false;
    bool targetWasNew = false;
};
struct SyncListener {
    std::filesystem::path target;
    std::string newBytes;
    std::vector<Sync> syncs;
};
SyncListener* listener = nullptr;
bool countingUmask = false;
int umaskCalls = 0;

} // namespace

// Stands in for the C library's fsync in this program, to see what is synced when.
extern "C" int fsync(int fd) {
    if (listener != nullptr) {
        Sync sync;
        std::error_code ec;
        sync.what = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        struct stat status {};
        sync.folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
        sync.targetWasNew = kvarnis::testing::fileBytes(listener->target) == listener->newBytes;
        listener->syncs.push_back(sync);
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

// The same for umask, to see whether a write sets it.
extern "C" mode_t umask(mode_t mask) {
    if (countingUmask) {
        ++umaskCalls;
    }
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::runInChild;
using testing::TempFolder;

struct Writer {
    const char* name;
    const char* fileName;
    std::function<void(const std::filesystem::path&)> write;
    std::string bytes; // what it writes into a new file
};

std::vector<Writer> writers() {
    Board board(BoardSize{1, 2});
    board.setText({0, 1}, "x");
    return {
        {"game file", "game.dorv", [board](const auto& file) { writeGameFile(board, file); },
         "1\r\n2\r\n\r\nx\r\n"},
        {"conf.dat", "conf.dat",
         [](const auto& file) {
             writeConfFile(SettingsList({"15", "1"}), file);
         },
         "15\r\n1\r\n"},
        {"Font.dat", "Font.dat", [](const auto& file) { writeFontFile(FontSettings{}, file); },
         "[Name]\nFont=Arial\n\n\n[Size]\nSizeFont=8\n\n\n[Color]\nOB_X=128\nOB_O=32768\nV_X=0\n"
         "V_O=0\n"},
    };
}

TEST(AtomicFile, FolderIsSyncedAfterTheRename) {
    for (const Writer& writer : writers()) {
        // A new file: its name is what a power loss would take with it.
        TempFolder dir;
        const auto file = dir / writer.fileName;
        SyncListener listening{file, writer.bytes, {}};
        listener = &listening;
        writer.write(file);
        listener = nullptr;

        ASSERT_EQ(fileBytes(file), writer.bytes) << writer.name;
        const auto folder = std::filesystem::canonical(dir.path());
        bool fileSynced = false;
        bool folderSyncedAfter = false;
        for (const Sync& sync : listening.syncs) {
            if (!sync.folder && sync.what.parent_path() == folder && !sync.targetWasNew) {
                fileSynced = true; // the new file, before it took the old one's place
            }
            if (sync.folder && sync.what == folder && sync.targetWasNew) {
                folderSyncedAfter = fileSynced;
            }
        }
        EXPECT_TRUE(fileSynced) << writer.name;
        EXPECT_TRUE(folderSyncedAfter) << writer.name << ": the new name may be lost";
    }
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces) {
    for (const Writer& writer : writers()) {
        TempFolder dir;
        const auto file = dir / writer.fileName;
        putFile(file, "old\r\n");
        ASSERT_EQ(chmod(file.c_str(), 0640), 0);
        writer.write(file);
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640U) << writer.name;

        // A new file gets the usual permissions, not those of a temporary file.
        const mode_t mask = umask(022);
        const auto fresh = dir / (std::string("new-") + writer.fileName);
        writer.write(fresh);
        umask(mask);
        ASSERT_EQ(stat(fresh.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0644U) << writer.name;
    }
}

// Where the file system has no unnamed files, the new file has a name of the
// program's own from the start; the outcome is the same.
TEST(AtomicFile, WithoutUnnamedFilesTheSameFileResults) {
    TempFolder dir;
    const auto file = dir / "match.dat";
    writeFileAtomically(file, "new\r\n", TemporaryFile::Named);
    EXPECT_EQ(fileBytes(file), "new\r\n");
    putFile(file, "old\r\n");
    ASSERT_EQ(chmod(file.c_str(), 0604), 0);
    writeFileAtomically(file, "newer\r\n", TemporaryFile::Named);
    EXPECT_EQ(fileBytes(file), "newer\r\n");
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604U);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1U) << "a temporary file was left behind";
}

// The umask belongs to the whole process: a write that set it, even for a
// moment, would give a file another thread creates meanwhile (the desktop's
// event thread, a pool) the wrong permissions. New files still get the usual
// ones, whichever kind of temporary file is used.
TEST(AtomicFile, NeverChangesTheProcessUmask) {
    for (const TemporaryFile kind : {TemporaryFile::UnnamedWherePossible, TemporaryFile::Named}) {
        for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
            TempFolder dir;
            const mode_t saved = umask(mask);
            umaskCalls = 0;
            countingUmask = true;
            writeFileAtomically(dir / "new.dat", "1\r\n", kind);
            countingUmask = false;
            umask(saved);
            EXPECT_EQ(umaskCalls, 0) << "umask " << mask;
            struct stat status {};
            ASSERT_EQ(stat((dir / "new.dat").c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0666U & ~mask) << "umask " << mask;
        }
    }
    // And through the files' own writers.
    for (const Writer& writer : writers()) {
        TempFolder dir;
        umaskCalls = 0;
        countingUmask = true;
        writer.write(dir / writer.fileName);
        countingUmask = false;
        EXPECT_EQ(umaskCalls, 0) << writer.name;
    }
}

TEST(AtomicFile, LinkIsFollowedAndStays) {
    for (const Writer& writer : writers()) {
        TempFolder dir;
        TempFolder elsewhere;
        const auto real = elsewhere / "kept.dat";
        putFile(real, "");
        const auto file = dir / writer.fileName;
        std::filesystem::create_symlink(real, file);
        writer.write(file);
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << writer.name;
        EXPECT_EQ(fileBytes(real), writer.bytes) << writer.name;
    }
}

TEST(AtomicFile, WhatIsNoRegularFileIsNeverReplaced) {
    TempFolder dir;
    const auto fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto link = dir / "conf.dat";
    std::filesystem::create_symlink(fifo, link);
    try {
        writeFileAtomically(fifo, "15\r\n");
        FAIL() << "wrote over a FIFO";
    } catch (const WriteError& error) {
        EXPECT_STREQ(error.what(), "на его месте не обычный файл");
    }
    // conf.dat as a link to a device or a FIFO: the quiet save leaves both alone.
    EXPECT_FALSE(saveConfFileQuietly(SettingsList(), link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2U) << "a temporary file was left behind";
}

// A size limit on files (ulimit -f) must show as the usual failed save, not end
// the program; the old file stays.
TEST(AtomicFile, FileSizeLimitGivesAFailedSave) {
    TempFolder dir;
    const auto file = dir / "game.dorv";
    const auto saveUnderLimit = [&file](bool ignoreSignal) {
        return [&file, ignoreSignal]() -> std::string {
            if (ignoreSignal) {
                ignoreFileSizeSignal();
            }
            putFile(file, "7\r\n");
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                writeGameFile(Board(BoardSize{30, 30}), file);
                return "saved";
            } catch (const GameFileError& error) {
                return std::string(error.what()) + "|" + fileBytes(file);
            }
        };
    };
    std::signal(SIGXFSZ, SIG_DFL);
    const auto killed = runInChild(saveUnderLimit(false));
    ASSERT_TRUE(killed.finished);
    EXPECT_EQ(killed.signal, SIGXFSZ) << "the limit did not stop the write: " << killed.said;

    const auto reported = runInChild(saveUnderLimit(true));
    ASSERT_TRUE(reported.finished);
    EXPECT_EQ(reported.signal, 0);
    const std::string tail = ": файл превысил допустимый размер.|7\r\n";
    ASSERT_GE(reported.said.size(), tail.size()) << reported.said;
    EXPECT_EQ(reported.said.substr(reported.said.size() - tail.size()), tail) << reported.said;
    EXPECT_EQ(reported.said.rfind("Не удалось сохранить игру в файл «", 0), 0U) << reported.said;
}

} // namespace
} // namespace kvarnis::storage
