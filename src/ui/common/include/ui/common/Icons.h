// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The pictures of the image list, by number, and the window icon.
enum class ImageIndex : int {
    Cross = 0,
    Tick = 1,
    Scholar = 2,
    TextSheet = 3,
    Tools = 4,
    SheetWithPen = 5,
    HelpPointer = 6,
    Question = 7,
    Head = 8,
    BlankSheet = 9,
    ExitSign = 10,
    BlackSquare = 11,
    Speaker = 12,
};

inline constexpr int kImageCount = 13;

[[nodiscard]] QIcon imageListIcon(ImageIndex index);
[[nodiscard]] QIcon imageListIcon(int number);
[[nodiscard]] QIcon applicationIcon();
