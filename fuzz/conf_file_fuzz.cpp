// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongLines.h"
#include "SettingsFile.h"
#include "scan/Cell.h"
#include "storage/ConfFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Everything Start and the options window's start take from conf.dat: a
// line above the limit is found where there is one; any other bytes give
// values in range or a SettingsError, and the eight lines written back read
// the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvarnis::storage;
    const std::filesystem::path file = "conf.dat";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto overlong = firstOverlongLine(text);
    if (overlong.has_value() != hasOverlongLine(text)) {
        __builtin_trap();
    }
    if (overlong) {
        return 0; // refused before it is parsed
    }
    const SettingsList list = parseConfText(text);

    const BoardSizeSetting board = boardSizeSetting(list, file);
    if (board.side && (*board.side < 1 || *board.side > kvarnis::kMaxBoardSide)) {
        __builtin_trap();
    }
    if (!board.side && board.fault.empty()) {
        __builtin_trap();
    }
    const WindowPlacement placement = windowPlacement(list, file);
    (void)sizeBoxText(list);
    int level = 1;
    try {
        level = aiLevelSetting(list, file);
        if (level < 0 || level > 2) {
            __builtin_trap();
        }
    } catch (const SettingsError&) {
    }

    const SettingsList saved =
        composeSettings(sizeBoxText(list),
                        WindowFrame{placement.top.value_or(0), placement.left.value_or(0),
                                    placement.width.value_or(0), placement.height.value_or(0)},
                        level);
    if (!(parseConfText(confText(saved)) == saved)) {
        // Only a size box text with a line break could differ, and the file
        // never gives one.
        __builtin_trap();
    }
    return 0;
}
