// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Icons.h"

#include <QString>

#include <array>

namespace {
const std::array<const char*, kImageCount> kFiles{
    "00-cross",     "01-tick",  "02-scholar",  "03-text-sheet", "04-tools",
    "05-sheet-pen", "06-help",  "07-question", "08-head",       "09-blank-sheet",
    "10-exit",      "11-black", "12-speaker",
};

} // namespace

// The icons live in the static library; its resources need this once. The
// macro declares a global function, so this stays outside any namespace.
static void ensureResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(common_icons);
        return true;
    }();
    (void)loaded;
}

QIcon imageListIcon(int number) {
    ensureResources();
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
    ensureResources();
    return QIcon(QStringLiteral(":/icons/kvarnis.svg"));
}
