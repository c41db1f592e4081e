// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ExtraFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kvarnis::storage {
namespace {

using kvarnis::testing::fileBytes;
using kvarnis::testing::TempFolder;

TEST(ExtraFile, MissingFileGivesEverythingOff) {
    TempFolder folder;
    EXPECT_EQ(readExtraFile(extraFilePath(folder.path())), ExtraSettings{});
}

TEST(ExtraFile, WrittenSettingsReadBack) {
    TempFolder folder;
    const auto file = extraFilePath(folder.path());
    const ExtraSettings settings{true, false, true, 12, 3, 4, 17};
    writeExtraFile(settings, file);
    EXPECT_EQ(readExtraFile(file), settings);
    const std::string text = fileBytes(file);
    EXPECT_NE(text.find("[Switches]"), std::string::npos) << text;
    EXPECT_NE(text.find("MarkComputerMove=1"), std::string::npos) << text;
    EXPECT_NE(text.find("Best=17"), std::string::npos) << text;
}

struct ValueCase {
    const char* text;
    ExtraSettings expected;
};

class ExtraValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExtraValues, OnlyValuesThatFitAreTaken) {
    EXPECT_EQ(parseExtraText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExtraValues,
    ::testing::Values(ValueCase{"[Switches]\nSound=1\nResumeMatch=0\n",
                                {false, false, true, 0, 0, 0, 0}},
                      ValueCase{"[Switches]\nSound=yes\nMarkComputerMove=2\n", {}},
                      ValueCase{"[Statistics]\nWon=5\nLost=-3\nDrawn=x\nBest=99999999999\n",
                                {false, false, false, 5, 0, 0, 0}},
                      ValueCase{"garbage without sections\n\x01\x02", {}},
                      ValueCase{"[Switches]\r\nResumeMatch=1\r\n[Statistics]\r\nDrawn=2\r\n",
                                {false, true, false, 0, 0, 2, 0}}));

TEST(ExtraFile, KeysOfOthersStay) {
    const std::string text = updatedExtraText("[Mine]\nKey=value\n[Switches]\nSound=1\n",
                                              ExtraSettings{false, true, false, 1, 2, 3, 4});
    EXPECT_EQ(parseExtraText(text), (ExtraSettings{false, true, false, 1, 2, 3, 4}));
    EXPECT_NE(text.find("Key=value"), std::string::npos) << text;
}

TEST(ExtraFile, FileThatIsNoFileIsRefusedByName) {
    TempFolder folder;
    const auto file = extraFilePath(folder.path());
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    try {
        (void)readExtraFile(file);
        FAIL() << "a FIFO was read";
    } catch (const SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    EXPECT_THROW(writeExtraFile(ExtraSettings{}, file), SettingsError);
}

} // namespace
} // namespace kvarnis::storage
