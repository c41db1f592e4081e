// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/AppDir.h"
#include "SettingsText.h"
#include "TempFolder.h"
#include "storage/ConfFile.h"
#include "storage/FontFile.h"
#include "storage/GameFile.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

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
    // The user folder is made only as a fallback, so choosing the program folder must not create
    // it as a side effect.
    EXPECT_FALSE(std::filesystem::exists(user));
    // The probe leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(program.path()));
}

TEST(AppDir, UserFolderIsCreatedWhenTheProgramFolderCannotBeWritten) {
    TempFolder home;
    // Neither "share" nor "kvarnis" exists in the fresh home, so the fallback has to create the
    // missing parent as well.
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
    // Mode 0555 leaves reading and searching but takes away writing for everybody, the owner
    // included.
    ASSERT_EQ(chmod(program.path().c_str(), 0555), 0);
    EXPECT_FALSE(isWritableFolder(program.path()));
    // The owner's write permission comes back before the folder object goes out of scope. The
    // check above is an EXPECT, so a failure there still reaches this line.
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
    // Qt keeps references to argc and argv, so both are locals declared before the application and
    // outlive it. applicationDirPath() below needs this object to exist.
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
    // This file is the witness for the second call: if the folder were removed and made anew, or
    // emptied, it would be gone.
    testing::putFile(save / "kept.dorv", "1\r\n1\r\nx\r\n");
    EXPECT_EQ(ensureSaveFolder(dir.path()), save);
    EXPECT_TRUE(std::filesystem::exists(save / "kept.dorv"));
}

TEST(AppDir, SaveFolderThatCannotBeMadeGivesTheStartMessage) {
    // ADD_FAILURE does not end the test, so the second attempt still runs when the first one
    // throws nothing.
    const auto attempt = [](const std::filesystem::path& dir) {
        try {
            (void)ensureSaveFolder(dir);
            ADD_FAILURE() << "made a save folder in " << dir;
        } catch (const SettingsError& error) {
            EXPECT_STREQ(error.what(), "Невозможно создать папку сохранения. Глюкс.");
        }
    };
    TempFolder dir;
    // Two different obstacles: here the name "save" is taken by a regular file, while in the last
    // attempt the parent folders are missing and must not be created on the way.
    testing::putFile(dir / "save", "a file where the folder should be");
    attempt(dir.path());
    attempt(dir / "missing" / "deeper");
}

// "Программа" in Windows-1251, as an archive made on Windows unpacks it here.
const std::string kCodePageName = "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0";

// Names are compared as raw bytes. A set is used because directory_iterator promises no order.
std::set<std::string> entriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().native());
    }
    return names;
}

TEST(AppDir, FolderNamedInAnotherCodePageIsTheProgramFolder) {
    TempFolder base;
    // These bytes are not valid UTF-8: 0xCF opens a two-byte sequence, but 0xF0 cannot continue
    // it. A path decoded as UTF-8 and encoded again would name a different folder.
    const auto program = base / kCodePageName;
    std::filesystem::create_directory(program);
    EXPECT_TRUE(isWritableFolder(program));
    EXPECT_EQ(chooseAppDir(program, base / "user"), program);
    EXPECT_FALSE(std::filesystem::exists(base / "user"));
}

TEST(AppDir, EveryFileWorksInAFolderNamedInAnotherCodePage) {
    TempFolder base;
    const auto dir = base / kCodePageName;
    std::filesystem::create_directory(dir);

    const auto save = ensureSaveFolder(dir);
    const SettingsList msave = composeSettings("20", WindowFrame{1, 2, 300, 400}, 2);
    writeConfFile(msave, confFilePath(dir));
    SettingsList read;
    ASSERT_TRUE(loadConfFile(confFilePath(dir), read));
    EXPECT_EQ(read, msave);
    FontSettings font;
    font.fontName = "Liberation Mono";
    writeFontFile(font, fontFilePath(dir));
    EXPECT_EQ(readFontFile(fontFilePath(dir)), font);
    Board board(BoardSize{3, 3});
    board.setText({1, 1}, "x");
    writeGameFile(board, save / "партия.dorv");
    EXPECT_EQ(readGameFile(save / "партия.dorv"), board);

    // The exact listing catches a temporary file left behind as well as a file that was written
    // somewhere else.
    EXPECT_EQ(entriesOf(dir), (std::set<std::string>{"Font.dat", "conf.dat", "save"}));
    // A mangled folder name would show up here as a second entry beside the real one.
    EXPECT_EQ(entriesOf(base.path()), std::set<std::string>{kCodePageName});

    // Messages show the name's bytes as escapes, never as replacement characters.
    try {
        (void)readGameFile(save / "нет.dorv");
        FAIL() << "read a missing file";
    } catch (const GameFileError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(isValidUtf8(message)) << message;
        // The doubled backslashes stand for literal ones, so the message spells out each of the
        // nine bytes. The valid UTF-8 name after "save/" stays readable.
        EXPECT_NE(message.find("\\xCF\\xF0\\xEE\\xE3\\xF0\\xE0\\xEC\\xEC\\xE0/save/нет.dorv"),
                  std::string::npos)
            << message;
    }
}

TEST(AppDir, ProgramInAFolderNamedInAnotherCodePageUsesThatFolder) {
    TempFolder base;
    const auto program = base / kCodePageName;
    const auto launch = base / "launch";
    std::filesystem::create_directory(program);
    std::filesystem::create_directory(launch);
    // A copy, not a symbolic link: Qt finds the folder of the real executable, so a link would
    // lead back to the build folder. copy_file also carries over the execute permission.
    std::filesystem::copy_file(KVARNIS_APPDIR_PROBE, program / "kvarnis");

    // Started from another folder, as a desktop launcher or a shell would.
    const std::string command =
        "cd '" + launch.native() + "' && '" + (program / "kvarnis").native() + "'";
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string printed;
    char block[4096];
    // A read from a pipe may return less than a full block; only zero ends the loop. The output is
    // drained before pclose waits for the child.
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, output)) > 0;) {
        printed.append(block, n);
    }
    ASSERT_EQ(pclose(output), 0);
    // The probe prints a resolved path, so the expected one is resolved too, in case the temporary
    // folder lies behind a link.
    EXPECT_EQ(printed, std::filesystem::canonical(program).native());
    EXPECT_TRUE(std::filesystem::is_empty(launch));
}

} // namespace
} // namespace kvarnis::storage
