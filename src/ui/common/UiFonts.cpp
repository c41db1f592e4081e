// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/UiFonts.h"

#include <QStringList>

namespace {
struct Fallback {
    const char* face;
    const char* standIns;
};

// Metric-compatible faces first; DejaVu as the last resort of every sans face.
// "Comic Sans MS" has no such face; a plain one reads better at 8 points than
// the calligraphic script a desktop may pick for it.
constexpr Fallback kFallbacks[] = {
    {"MS Sans Serif", "Liberation Sans,Arimo,Arial,DejaVu Sans"},
    {"Arial", "Liberation Sans,Arimo,DejaVu Sans"},
    {"Times New Roman", "Liberation Serif,Tinos,DejaVu Serif"},
    {"Courier New", "Liberation Mono,Cousine,DejaVu Sans Mono"},
    {"Verdana", "DejaVu Sans,Liberation Sans"},
    {"Tahoma", "DejaVu Sans,Liberation Sans"},
    {"Comic Sans MS", "Liberation Sans,Arimo,DejaVu Sans"},
};
} // namespace

void installFontFallbacks() {
    for (const Fallback& fallback : kFallbacks) {
        const QString face = QString::fromLatin1(fallback.face);
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face,
                                   QString::fromLatin1(fallback.standIns).split(QLatin1Char(',')));
    }
}

QFont windowFont() {
    return QFont(QStringLiteral("MS Sans Serif"), 8);
}

QFont boardFont(const QString& name, int points) {
    QFont font(name);
    font.setPointSize(points);
    return font;
}
