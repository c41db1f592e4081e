// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;

// Draws the main menu flat: Verdana 8 pt, button-face background, a 24-pixel
// icon column and the highlight colour on the item under the pointer.
void applyFlatMenuStyle(QMenuBar* bar);
