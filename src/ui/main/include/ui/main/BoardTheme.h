// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/Cell.h"
#include "storage/ExtraFile.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

// How the board looks. The classic look draws the marks as letters in the
// board font and the colours of "Настройки II"; the others draw every mark
// as a figure of its own, sharp at any size, in colours of their own.
using BoardTheme = kvarnis::storage::Theme;

// The colours of one look around the marks.
struct ThemeColours {
    QColor background;
    QColor grid;
    QColor computerFrame; // the computer's latest move
    QColor hintFrame;     // the hint, dashed
    QColor cursor;        // the keyboard cursor, dotted
};

// The colours of a drawn look (not the classic one, which takes the
// desktop's and the settings' colours).
[[nodiscard]] ThemeColours drawnThemeColours(BoardTheme theme);

// The width of the frames and the cursor in a look, for cells of `side` pixels.
[[nodiscard]] int framePenWidth(BoardTheme theme, int side);

// Draws a mark ("x", "o" or either crossed out) of a drawn look into the
// cell's square; `pending` draws the player's mark faint, as one not yet played.
void drawThemedMark(QPainter& painter, const QRectF& cell, kvarnis::CellText kind, BoardTheme theme,
                    bool pending = false);
