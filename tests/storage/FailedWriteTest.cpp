// SPDX-License-Identifier: GPL-3.0-or-later
// A write that fails part-way must leave the old file as it was.
#include "TempFolder.h"
#include "storage/ConfFile.h"
#include "storage/FontFile.h"
#include "storage/GameFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace kvarnis::storage {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::TempFolder;

// Lets this process write no file beyond the given size, as a full disk would
// stop it part-way; root cannot write past it either.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. With the signal ignored, the write beyond the limit
        // fails with an error that the code under test can report, so this has to come before the
        // limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard one stays as saved, so the destructor can raise
        // the soft limit again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back first, while the signal is still ignored, and only then the earlier
        // handler.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // The limit belongs to the whole process, and a copy's destructor would lift it while the
    // original still counts on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

struct Writer {
    const char* name;
    const char* fileName;
    std::function<void(const std::filesystem::path&)> write; // throws on failure
};

// Each writer produces more than the 8 bytes allowed below, so the limit cuts it short. The
// lambdas capture the board and the font by value because both locals are gone when the writers
// run.
std::vector<Writer> writers() {
    Board big(BoardSize{300, 300});
    big.setText({299, 299}, "x");
    FontSettings font;
    font.fontName = std::string(200, 'F');
    return {
        {"game file", "game.dorv", [big](const auto& file) { writeGameFile(big, file); }},
        {"conf.dat", "conf.dat",
         [](const auto& file) {
             writeConfFile(composeSettings("999", WindowFrame{1111, 2222, 3333, 4444}, 2), file);
         }},
        {"Font.dat", "Font.dat", [font](const auto& file) { writeFontFile(font, file); }},
    };
}

constexpr const char* kOldBytes = "7\r\n";

TEST(FailedWrite, CutShortLeavesTheOldFileAndNoLeftovers) {
    for (const Writer& writer : writers()) {
        TempFolder dir;
        const auto file = dir / writer.fileName;
        putFile(file, kOldBytes);
        {
            // The inner braces end the limit before the checks, which also lets the later write
            // through.
            const FileSizeLimit limit(8);
            EXPECT_ANY_THROW(writer.write(file)) << writer.name;
        }
        EXPECT_EQ(fileBytes(file), kOldBytes) << writer.name;
        // Only the target may remain in the folder, so a count above 1 means that the failed write
        // left its temporary file.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            ++entries;
        }
        EXPECT_EQ(entries, 1U) << writer.name << ": a temporary file was left behind";

        writer.write(file); // and without the limit it works
        EXPECT_NE(fileBytes(file), kOldBytes) << writer.name;
    }
}

TEST(FailedWrite, TargetThatIsAFolderOrInAMissingFolderThrows) {
    for (const Writer& writer : writers()) {
        TempFolder dir;
        const auto folder = dir / writer.fileName;
        std::filesystem::create_directory(folder);
        // A file inside shows whether the failed write removed or emptied the folder that stands
        // in its way.
        putFile(folder / "inside", kOldBytes);
        EXPECT_ANY_THROW(writer.write(folder)) << writer.name;
        EXPECT_EQ(fileBytes(folder / "inside"), kOldBytes) << writer.name;

        EXPECT_ANY_THROW(writer.write(dir / "missing" / writer.fileName)) << writer.name;
        EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << writer.name;
    }
}

TEST(FailedWrite, SaveOfConfDatIsSilent) {
    TempFolder dir;
    const auto file = dir / "missing" / "conf.dat";
    // A write into a missing folder throws in the test above; here the failure comes back as
    // false.
    EXPECT_FALSE(saveConfFileQuietly(SettingsList(), file));
    EXPECT_TRUE(saveConfFileQuietly(SettingsList(), dir / "conf.dat"));
    EXPECT_EQ(fileBytes(dir / "conf.dat"), "15\r\n100\r\n100\r\n");
}

} // namespace
} // namespace kvarnis::storage
