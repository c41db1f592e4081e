// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/MenuStyle.h"

#include <QFont>
#include <QMenu>
#include <QMenuBar>

namespace {
// Icons are 16 px, centred in a 24-pixel column.
const char* const kStyle = R"(
QMenuBar {
    background: palette(button);
    color: palette(window-text);
}
QMenuBar::item {
    background: transparent;
    padding: 3px 7px;
}
QMenuBar::item:selected, QMenuBar::item:pressed {
    background: palette(highlight);
    color: palette(window-text);
}
QMenu {
    background: palette(button);
    color: palette(window-text);
    border: 1px solid palette(mid);
    padding: 1px;
}
QMenu::item {
    padding: 4px 24px 4px 8px;
    border: 1px solid transparent;
}
QMenu::item:selected {
    background: palette(highlight);
    border: 1px solid palette(highlight);
    color: palette(window-text);
}
QMenu::item:disabled {
    color: palette(mid);
}
QMenu::icon {
    padding-left: 4px;
}
QMenu::separator {
    height: 1px;
    background: palette(mid);
    margin: 3px 2px 3px 28px;
}
)";
} // namespace

// The font and style sheet go onto the bar and again onto each menu below it. findChildren sees
// only the menus that exist at the moment of the call, at any depth, so call this after the menus
// have been added; one added later keeps the default look.
void applyFlatMenuStyle(QMenuBar* bar) {
    const QFont font(QStringLiteral("Verdana"), 8);
    bar->setFont(font);
    // fromLatin1 takes the style text byte by byte, so kStyle has to stay plain ASCII.
    bar->setStyleSheet(QString::fromLatin1(kStyle));
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        menu->setFont(font);
        menu->setStyleSheet(QString::fromLatin1(kStyle));
    }
}
