// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/SettingsError.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnis::storage {

// conf.dat: board size, main-window placement and AI level, one decimal text per
// line, CR LF after every line.
//
// How the windows use it:
//   Start (main window, create event)
//     1. msave is a SettingsList (the built-in lines "15", "100", "100").
//     2. loadConfFile(confFilePath(dir), msave)       - throws SettingsError
//     3. ensureSaveFolder(dir)                          - throws SettingsError
//     4. boardSizeSetting(msave, file): set LabSyze when sizeLabel is given; without
//        a side throw SettingsError(fault) (Start ends); else size the four grids to
//        side, and when fault is not empty show it in the error box and go on.
//     5. windowPlacement(msave, file): apply the fields that are set, in the order
//        top, left, width, height; then throw SettingsError(fault) if it is not empty.
//   start (options window, create event), steps 3 and 4
//     ESize := sizeBoxText(msave); TBAI := aiLevelSetting(msave, file) (throws).
//   SaveForm (close of the main window, BSALL)
//     msave = composeSettings(ESize text, frame, TBAI position); save_f is
//     saveConfFileQuietly(msave, confFilePath(dir)), which never throws.

// Lines of conf.dat, by number from 0.
enum class ConfLine : std::size_t {
    BoardSize = 0,
    Top = 1,
    Left = 2,
    Width = 3,
    Height = 4,
    AiLevel = 5,
    Reserved = 6,  // always "0"
    Reserved2 = 7, // always "300"
};

// The settings list Msave: the lines of conf.dat. A line past the end reads as
// an empty text.
class SettingsList {
  public:
    // The built-in lines, used when there is no conf.dat.
    SettingsList();
    explicit SettingsList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    [[nodiscard]] const std::string& line(std::size_t index) const;
    [[nodiscard]] const std::string& line(ConfLine which) const {
        return line(static_cast<std::size_t>(which));
    }
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

    void clear() { lines_.clear(); }
    void append(std::string text) { lines_.push_back(std::move(text)); }

    friend bool operator==(const SettingsList&, const SettingsList&) = default;

  private:
    std::vector<std::string> lines_;
};

// Splits the file's bytes at CR, LF or CR LF. Texts that are not UTF-8 are
// read as Windows-1251.
[[nodiscard]] SettingsList parseConfText(std::string_view bytes);
// Every line followed by CR LF.
[[nodiscard]] std::string confText(const SettingsList& list);

// Reads the file into the list, replacing its lines. A missing file is no error:
// the list stays as it was and the result is false. A file that is not a
// regular file, is larger than 1 MiB, has a line longer than 64 KiB or cannot
// be read throws SettingsError naming it (and the line); the list stays as it was.
bool loadConfFile(const std::filesystem::path& file, SettingsList& list);

// Replaces the file once the new one is complete; throws SettingsError.
void writeConfFile(const SettingsList& list, const std::filesystem::path& file);
// save_f: the same, but a failure is ignored; the result tells whether it was written.
bool saveConfFileQuietly(const SettingsList& list, const std::filesystem::path& file) noexcept;

// Top and left of the window frame, width and height of the whole window with
// its frame, in desktop pixels.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

// SaveForm: the eight lines to store. An empty size box text is stored as "15".
[[nodiscard]] SettingsList composeSettings(std::string_view sizeBoxText, WindowFrame frame,
                                           int aiLevel);

// Start, board size from line 0.
struct BoardSizeSetting {
    // Text for LabSyze ("20x20"); absent when the label is to stay as it is.
    std::optional<std::string> sizeLabel;
    // Side of all four grids, 1 to the largest board side; absent when line 0 is
    // not a whole number, and then Start ends with the fault.
    std::optional<int> side;
    // Message for the error box; with a side (the stored size was too large and
    // the board is 15 by 15) it is shown and Start goes on.
    std::string fault;
};
[[nodiscard]] BoardSizeSetting boardSizeSetting(const SettingsList& list,
                                                const std::filesystem::path& confFile);

// Start, window placement from lines 1 to 4. A field is absent when its line is
// empty (the system's choice stays) or when an earlier line was not a whole
// number; fault then names that line.
struct WindowPlacement {
    std::optional<int> top;
    std::optional<int> left;
    std::optional<int> width;
    std::optional<int> height;
    std::string fault;
};
[[nodiscard]] WindowPlacement windowPlacement(const SettingsList& list,
                                              const std::filesystem::path& confFile);

// Options window's start: the size box text (line 0, "15" when it is empty or
// the stored size is too large, so that the next save mends the file).
[[nodiscard]] std::string sizeBoxText(const SettingsList& list);

// Options window's start: the AI level from line 5, 1 when it is empty, kept to
// 0..2. Throws SettingsError naming the file and the line when the line is not a
// whole number.
[[nodiscard]] int aiLevelSetting(const SettingsList& list, const std::filesystem::path& confFile);

} // namespace kvarnis::storage
