// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are no files, or far too large: every reader ends within seconds
// with its message, changes nothing and keeps its memory small.
#include "ChildRun.h"
#include "TempFolder.h"
#include "storage/ConfFile.h"
#include "storage/ExtraFile.h"
#include "storage/FontFile.h"
#include "storage/GameFile.h"
#include "storage/MatchFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace kvarnis::storage {
namespace {

using testing::putFile;
using testing::runInChild;
using testing::TempFolder;

// Each reader as the windows and the tool use it: "ok", or the message it gave.
struct Reader {
    const char* name;
    // Returns text instead of throwing, so that the result can be handed from the child process to
    // the test.
    std::function<std::string(const std::filesystem::path&)> read;
};

// The return type has to be written out. Both returns are const char*, and a deduced pointer from
// what() would outlive the exception it belongs to; std::string copies the message while the
// exception still exists.
const Reader kGameFile{"game file", [](const std::filesystem::path& file) -> std::string {
                           try {
                               (void)readGameFile(file);
                               return "ok";
                           } catch (const GameFileError& error) {
                               return error.what();
                           }
                       }};

const Reader kConfFile{"conf.dat", [](const std::filesystem::path& file) -> std::string {
                           // Starts with the built-in lines, which the handler compares against to
                           // show that a failed load left no half-read list behind.
                           SettingsList msave;
                           try {
                               (void)loadConfFile(file, msave);
                               return "ok";
                           } catch (const SettingsError& error) {
                               // The built-in lines stay for the rest of the start.
                               return msave == SettingsList() ? error.what() : "the list changed";
                           }
                       }};

// This reader also says "ok" for a missing file, so a case whose file was not made would show up
// as a missing message, not as a crash.
const Reader kFontFile{"Font.dat", [](const std::filesystem::path& file) -> std::string {
                           try {
                               (void)readFontFile(file);
                               return "ok";
                           } catch (const SettingsError& error) {
                               return error.what();
                           }
                       }};

const Reader kMatchFile{"match.dat", [](const std::filesystem::path& file) -> std::string {
                            try {
                                (void)readMatchFile(file);
                                return "ok";
                            } catch (const SettingsError& error) {
                                return error.what();
                            }
                        }};

const Reader kExtraFile{"extra.ini", [](const std::filesystem::path& file) -> std::string {
                            try {
                                (void)readExtraFile(file);
                                return "ok";
                            } catch (const SettingsError& error) {
                                return error.what();
                            }
                        }};

// A file of that many zero bytes after the head, without writing them.
void putSparseFile(const std::filesystem::path& file, const std::string& head, off_t size) {
    putFile(file, head);
    // truncate takes the length of the whole file, head included. ASSERT_EQ leaves only this
    // helper when it fails; the calling test goes on.
    ASSERT_EQ(truncate(file.c_str(), size), 0);
}

struct Case {
    const char* what;
    // A reference to one of the constants above, which live as long as the program, so the
    // returned cases may hold it.
    const Reader& reader;
    std::function<void(const std::filesystem::path&)> make;
    // Each piece has to occur in the message. Together they show which limit was met and, for a
    // long line, where.
    std::vector<std::string> says; // pieces of the message besides the file's name
};

// Starting with off_t makes the whole product that type; 10,737,418,240 would overflow an int.
constexpr off_t kTenGigabytes = off_t{10} * 1024 * 1024 * 1024;
// 104,857,600 bytes are above the limits of the game file (64 MiB) and the settings files (1 MiB),
// but below the 256 MiB of match.dat, which therefore has no case of this size.
constexpr off_t kHundredMegabytes = off_t{100} * 1024 * 1024;

void makeFifo(const std::filesystem::path& file) {
    // A plain open for reading waits until somebody opens the other end, which nobody does here.
    // The reader has to find out the kind of file without such a wait.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}

void makeZeroLink(const std::filesystem::path& file) {
    // The device gives zeros without end but reports a size of 0, so a check of the size alone
    // would let it through. The link must be followed before the kind of file is judged.
    std::filesystem::create_symlink("/dev/zero", file);
}

std::vector<Case> cases() {
    // Longer than the 65536 bytes allowed for a line. The lambdas below capture it by copy,
    // because they are called after this function has returned.
    const std::string longLine(70'000, '7');
    const std::vector<std::string> notAFile{"это не обычный файл"};
    return {
        {"FIFO", kGameFile, makeFifo, notAFile},
        {"FIFO", kConfFile, makeFifo, notAFile},
        {"FIFO", kFontFile, makeFifo, notAFile},
        {"link to /dev/zero", kGameFile, makeZeroLink, notAFile},
        {"link to /dev/zero", kConfFile, makeZeroLink, notAFile},
        {"link to /dev/zero", kFontFile, makeZeroLink, notAFile},
        {"FIFO", kMatchFile, makeFifo, notAFile},
        {"FIFO", kExtraFile, makeFifo, notAFile},
        {"link to /dev/zero", kExtraFile, makeZeroLink, notAFile},
        {"sparse 10 GB",
         kExtraFile,
         [](const auto& file) { putSparseFile(file, "[Switches]\n", kTenGigabytes); },
         {"больше 1 МиБ"}},
        {"70 KB line",
         kExtraFile,
         [longLine](const auto& file) { putFile(file, "[Statistics]\r\nWon=" + longLine); },
         {"строка 2", "больше 65536 байт"}},
        {"link to /dev/zero", kMatchFile, makeZeroLink, notAFile},
        {"sparse 10 GB",
         kMatchFile,
         [](const auto& file) { putSparseFile(file, "kvarnis-match 2\r\n", kTenGigabytes); },
         {"больше 256 МиБ"}},
        {"70 KB line",
         kMatchFile,
         [longLine](const auto& file) { putFile(file, "kvarnis-match 2\r\n" + longLine + "\r\n"); },
         {"строка 2", "больше 65536 байт"}},
        {"sparse 10 GB",
         kGameFile,
         [](const auto& file) { putSparseFile(file, "", kTenGigabytes); },
         {"больше 64 МиБ"}},
        {"sparse 10 GB",
         kConfFile,
         [](const auto& file) { putSparseFile(file, "15\r\n", kTenGigabytes); },
         {"больше 1 МиБ"}},
        {"sparse 10 GB",
         kFontFile,
         [](const auto& file) { putSparseFile(file, "[Name]\n", kTenGigabytes); },
         {"больше 1 МиБ"}},
        {"100 MB line",
         kGameFile,
         [](const auto& file) { putSparseFile(file, "15\r\n15\r\n", kHundredMegabytes); },
         {"больше 64 МиБ"}},
        {"100 MB line",
         kConfFile,
         [](const auto& file) { putSparseFile(file, "", kHundredMegabytes); },
         {"больше 1 МиБ"}},
        {"100 MB line",
         kFontFile,
         [](const auto& file) { putSparseFile(file, "[Name]\nFont=", kHundredMegabytes); },
         {"больше 1 МиБ"}},
        {"70 KB line",
         kGameFile,
         [longLine](const auto& file) { putFile(file, "2\r\n2\r\nx\r\n" + longLine + "\r\n"); },
         {"в строке 4 больше 65536 байт"}},
        {"70 KB line",
         kConfFile,
         [longLine](const auto& file) { putFile(file, "15\r\n" + longLine + "\r\n100\r\n"); },
         {"строка 2", "больше 65536 байт"}},
        {"70 KB line",
         kFontFile,
         [longLine](const auto& file) { putFile(file, "[Name]\r\nFont=" + longLine + "\r\n"); },
         {"строка 2", "больше 65536 байт"}},
    };
}

TEST(HostileFile, EndsSoonWithItsMessageAndLittleMemory) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.reader.name) + " that is a " + c.what);
        // A new folder for each case: mkfifo and create_symlink fail when the name is already
        // taken.
        TempFolder dir;
        const auto file = dir / "hostile";
        c.make(file);
        // The child lets a stuck reader be ended after 10 s and has its memory measured apart from
        // that of the test program.
        const auto outcome = runInChild([&] { return c.reader.read(file); });
        if (!outcome.finished) {
            ADD_FAILURE() << "still reading after 10 s";
            // Goes on with the next case, so one stuck reader does not hide the results of the
            // others.
            continue;
        }
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.said;
        // Also catches the wrong answers "ok" and "the list changed", as neither holds the path.
        EXPECT_NE(outcome.said.find(file.string()), std::string::npos) << outcome.said;
        for (const std::string& piece : c.says) {
            EXPECT_NE(outcome.said.find(piece), std::string::npos) << outcome.said;
        }
        // The bound is 64 MiB, so a file of 100 MiB or 10 GiB cannot have been held in memory
        // whole.
        EXPECT_LT(outcome.peakExtraKilobytes, 64 * 1024) << outcome.said;
    }
}

TEST(HostileFile, LongestLineAllowedIsStillRead) {
    TempFolder dir;
    const std::string longest(65536, 'x');
    // The second long line ends with the file, without CR LF, and must still count as within the
    // limit.
    putFile(dir / "game.dorv", "1\r\n2\r\n" + longest + "\r\n" + longest);
    const Board board = readGameFile(dir / "game.dorv");
    EXPECT_EQ(board.text({0, 0}), longest);
    EXPECT_EQ(board.text({0, 1}), longest);

    // A settings line of that length is read as well (and is no number).
    putFile(dir / "conf.dat", "15\r\n" + std::string(65536, '1') + "\r\n");
    SettingsList msave;
    ASSERT_TRUE(loadConfFile(dir / "conf.dat", msave));
    // Lines of the list count from 0, so this is the second line of the file. It is kept as text
    // in full length.
    EXPECT_EQ(msave.line(1).size(), 65536U);
    // "Font=" takes 5 bytes of the line, which leaves 65531 for the name. The limit covers the
    // whole line, not just the value.
    putFile(dir / "Font.dat", "[Name]\r\nFont=" + std::string(65536 - 5, 'F') + "\r\n");
    EXPECT_EQ(readFontFile(dir / "Font.dat").fontName.size(), 65536U - 5);
}

TEST(HostileFile, SettingsFileOfOneMebibyteIsRead) {
    TempFolder dir;
    std::string bytes = "20\r\n";
    while (bytes.size() < 1024 * 1024) {
        bytes += "\r\n";
    }
    // The first line has 4 bytes and each further one 2, so the loop ends at exactly 1,048,576.
    // The resize keeps that size should the first line get an odd length.
    bytes.resize(1024 * 1024);
    putFile(dir / "conf.dat", bytes);
    SettingsList msave;
    ASSERT_TRUE(loadConfFile(dir / "conf.dat", msave));
    EXPECT_EQ(msave.line(0), "20");

    // One byte over the limit. The list still holds the lines of the load before, so the check
    // after it shows that a refused file does not clear or replace them.
    putFile(dir / "conf.dat", bytes + "\n");
    EXPECT_THROW((void)loadConfFile(dir / "conf.dat", msave), SettingsError);
    EXPECT_EQ(msave.line(0), "20"); // as it was
}

} // namespace
} // namespace kvarnis::storage
