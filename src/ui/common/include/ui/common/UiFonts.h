// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The faces the program asks for come from Windows desktops. Where they are
// missing, faces of the same metrics stand in (Debian's Liberation faces for
// Arial, Times New Roman and Courier New), so that every caption keeps its
// width; run once at start.
void installFontFallbacks();

// "MS Sans Serif", 8 points: the face of both windows.
[[nodiscard]] QFont windowFont();

// The board font: a face name (kept as it is, even when missing here) and a
// size in points.
[[nodiscard]] QFont boardFont(const QString& name, int points);
