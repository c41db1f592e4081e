// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFolder.h"
#include "kvarnis/InstallLayout.h"
#include "storage/AppDir.h"

#include <gtest/gtest.h>

namespace kvarnis::storage {
namespace {

using testing::TempFolder;

// A prefix with the game's folder and, when asked, its installed metainfo
// where the install layout puts it.
class InstalledLayout : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(games()); }

    [[nodiscard]] std::filesystem::path games() const { return prefix_ / "games"; }
    [[nodiscard]] std::filesystem::path user() const { return home_ / "share" / "kvarnis"; }
    [[nodiscard]] std::filesystem::path metainfo() const {
        return (games() / install::kMetainfoFromGame).lexically_normal();
    }
    void installMetainfo() const {
        std::filesystem::create_directories(metainfo().parent_path());
        testing::putFile(metainfo(), "<component/>\n");
    }

    TempFolder prefix_;
    TempFolder home_;
};

TEST_F(InstalledLayout, InstalledGameKeepsItsFilesInTheUserFolderEvenWhenItsOwnIsWritable) {
    installMetainfo();
    ASSERT_TRUE(isWritableFolder(games()));
    EXPECT_TRUE(isInstalledProgramFolder(games()));
    EXPECT_EQ(chooseAppDir(games(), user()), user());
    EXPECT_TRUE(std::filesystem::is_directory(user()));
    EXPECT_TRUE(std::filesystem::is_empty(games())); // not even the write probe
}

TEST_F(InstalledLayout, InstalledGameWithoutAUserFolderTakesTheCurrentFolder) {
    installMetainfo();
    EXPECT_EQ(chooseAppDir(games(), {}), std::filesystem::path());
}

TEST_F(InstalledLayout, FolderWithoutTheInstalledMetainfoIsPortable) {
    // The metainfo's folder alone, or a folder where the file should be, is
    // no install: a copy unpacked beside other programs stays portable.
    std::filesystem::create_directories(metainfo().parent_path());
    EXPECT_FALSE(isInstalledProgramFolder(games()));
    EXPECT_EQ(chooseAppDir(games(), user()), games());

    std::filesystem::create_directories(metainfo());
    EXPECT_FALSE(isInstalledProgramFolder(games()));
    EXPECT_EQ(chooseAppDir(games(), user()), games());
    EXPECT_FALSE(std::filesystem::exists(user()));
}

TEST_F(InstalledLayout, TheMetainfoMarksTheGamesFolderNotThePrefix) {
    installMetainfo();
    EXPECT_TRUE(isInstalledProgramFolder(games()));
    EXPECT_FALSE(isInstalledProgramFolder(prefix_.path()));
    EXPECT_FALSE(isInstalledProgramFolder({}));
}

} // namespace
} // namespace kvarnis::storage
