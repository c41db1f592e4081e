#include "storage/AppDir.h"
#include "TempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kvarnis::storage {
namespace {

using testing::TempFolder;

TEST(AppDir, ProgramFolderWinsWhenWritable) {
    TempFolder program;
    TempFolder home;
    const auto user = home / "share" / "kvarnis";
    EXPECT_EQ(chooseAppDir(program.path(), user), program.path());
    EXPECT_FALSE(std::filesystem::exists(user));
    // The probe leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(program.path()));
}

TEST(AppDir, UserFolderIsCreatedWhenTheProgramFolderCannotBeWritten) {
    TempFolder home;
    const auto user = home / "share" / "kvarnis";
    // A folder that is not there cannot be written, whoever we are.
    EXPECT_EQ(chooseAppDir(home / "no-such-folder", user), user);
    EXPECT_TRUE(std::filesystem::is_directory(user));
    EXPECT_EQ(chooseAppDir(home / "no-such-folder", user), user); // and again once it exists
}

TEST(AppDir, ReadOnlyFolderIsNotWritableForOthersThanRoot) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    TempFolder program;
    ASSERT_EQ(chmod(program.path().c_str(), 0555), 0);
    EXPECT_FALSE(isWritableFolder(program.path()));
    chmod(program.path().c_str(), 0755);
}

TEST(AppDir, ProcessFilesystemIsAnUnwritableFolderEvenForRoot) {
    // /proc refuses new files to everyone, root included.
    EXPECT_FALSE(isWritableFolder("/proc"));
    TempFolder home;
    EXPECT_EQ(chooseAppDir("/proc", home / "user"), home / "user");
}

TEST(AppDir, ExecutableFolderOfATestBuild) {
    int argc = 1;
    char name[] = "kvarnis_storage_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto dir = appDir();
    EXPECT_EQ(dir, std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    EXPECT_EQ(confFilePath(dir), dir / "conf.dat");
    EXPECT_EQ(fontFilePath(dir), dir / "Font.dat");
    EXPECT_EQ(saveFolderPath(dir), dir / "save");
}

TEST(AppDir, SaveFolderIsCreatedOnce) {
    TempFolder dir;
    const auto save = ensureSaveFolder(dir.path());
    EXPECT_EQ(save, dir / "save");
    EXPECT_TRUE(std::filesystem::is_directory(save));
    testing::putFile(save / "kept.dorv", "1\r\n1\r\nx\r\n");
    EXPECT_EQ(ensureSaveFolder(dir.path()), save);
    EXPECT_TRUE(std::filesystem::exists(save / "kept.dorv"));
}

TEST(AppDir, SaveFolderThatCannotBeMadeGivesTheStartMessage) {
    const auto attempt = [](const std::filesystem::path& dir) {
        try {
            (void)ensureSaveFolder(dir);
            ADD_FAILURE() << "made a save folder in " << dir;
        } catch (const SettingsError& error) {
            EXPECT_STREQ(error.what(), "Невозможно создать папку сохранения. Глюкс.");
        }
    };
    TempFolder dir;
    testing::putFile(dir / "save", "a file where the folder should be");
    attempt(dir.path());
    attempt(dir / "missing" / "deeper");
}

} // namespace
} // namespace kvarnis::storage
