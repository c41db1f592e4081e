// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Icons.h"

#include <QString>

#include <array>

namespace {
// Makes icons from SVG resources; a numbered image is found by its position in this table, so
// number 2 gives ":/icons/02-scholar.svg" and reordering the names changes the pictures.
const std::array<const char*, kImageCount> kFiles{
    "00-cross",     "01-tick",  "02-scholar",  "03-text-sheet", "04-tools",
    "05-sheet-pen", "06-help",  "07-question", "08-head",       "09-blank-sheet",
    "10-exit",      "11-black", "12-speaker",
};

} // namespace

QIcon imageListIcon(int number) {
    // Checked before the cast to an unsigned index; a number outside the table gives a null icon.
    if (number < 0 || number >= kImageCount) {
        return {};
    }
    return QIcon(QStringLiteral(":/icons/%1.svg")
                     .arg(QLatin1String(kFiles[static_cast<std::size_t>(number)])));
}

QIcon imageListIcon(ImageIndex index) {
    return imageListIcon(static_cast<int>(index));
}

QIcon applicationIcon() {
    return QIcon(QStringLiteral(":/icons/kvarnis.svg"));
}
