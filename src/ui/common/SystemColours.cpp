// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/SystemColours.h"

#include <QtGlobal>

#include <algorithm>

#include <array>

namespace kvarnis {

namespace {

// Makes an entry that stores no colour of its own: toQColor looks the role up in the palette it is
// given. The group is Active unless named; "Недоступный текст" passes Disabled, which sets it
// apart from "Текст окна" with the same Text role. The closing 0 only fills `fixed`, which is not
// read while fromPalette is true.
constexpr SystemColour role(int index, const char* name, QPalette::ColorRole role,
                            QPalette::ColorGroup group = QPalette::Active) {
    return SystemColour{index, name, true, group, role, 0};
}

// Makes an entry that ignores the palette. Active and Window are fillers, since toQColor returns
// before reading them. The value is laid out as 0xAARRGGBB: 0xFF3A6EA5 gives red 0x3A, green 0x6E,
// blue 0xA5.
constexpr SystemColour fixed(int index, const char* name, QRgb value) {
    return SystemColour{index, name, false, QPalette::Active, QPalette::Window, value};
}

// Index 25 is unused by the system, so it is not offered. Captions, borders and
// the desktop have no palette role in Qt; they keep the classic grey-and-blue look.
const std::array<SystemColour, 30> kTable{{
    fixed(0, QT_TRANSLATE_NOOP("Colours", "Полоса прокрутки"), 0xFFC8C8C8),
    fixed(1, QT_TRANSLATE_NOOP("Colours", "Рабочий стол"), 0xFF3A6EA5),
    fixed(2, QT_TRANSLATE_NOOP("Colours", "Активный заголовок"), 0xFF0A246A),
    fixed(3, QT_TRANSLATE_NOOP("Colours", "Неактивный заголовок"), 0xFF808080),
    role(4, QT_TRANSLATE_NOOP("Colours", "Меню"), QPalette::Window),
    role(5, QT_TRANSLATE_NOOP("Colours", "Окно"), QPalette::Base),
    role(6, QT_TRANSLATE_NOOP("Colours", "Рамка окна"), QPalette::Shadow),
    role(7, QT_TRANSLATE_NOOP("Colours", "Текст меню"), QPalette::WindowText),
    role(8, QT_TRANSLATE_NOOP("Colours", "Текст окна"), QPalette::Text),
    fixed(9, QT_TRANSLATE_NOOP("Colours", "Текст заголовка"), 0xFFFFFFFF),
    fixed(10, QT_TRANSLATE_NOOP("Colours", "Граница активного окна"), 0xFFD4D0C8),
    fixed(11, QT_TRANSLATE_NOOP("Colours", "Граница неактивного окна"), 0xFFD4D0C8),
    role(12, QT_TRANSLATE_NOOP("Colours", "Фон приложения"), QPalette::Dark),
    role(13, QT_TRANSLATE_NOOP("Colours", "Выделение"), QPalette::Highlight),
    role(14, QT_TRANSLATE_NOOP("Colours", "Выделенный текст"), QPalette::HighlightedText),
    role(15, QT_TRANSLATE_NOOP("Colours", "Кнопка"), QPalette::Button),
    role(16, QT_TRANSLATE_NOOP("Colours", "Тень кнопки"), QPalette::Dark),
    role(17, QT_TRANSLATE_NOOP("Colours", "Недоступный текст"), QPalette::Text, QPalette::Disabled),
    role(18, QT_TRANSLATE_NOOP("Colours", "Текст кнопки"), QPalette::ButtonText),
    fixed(19, QT_TRANSLATE_NOOP("Colours", "Текст неактивного заголовка"), 0xFFD4D0C8),
    role(20, QT_TRANSLATE_NOOP("Colours", "Блик кнопки"), QPalette::Light),
    role(21, QT_TRANSLATE_NOOP("Colours", "Тёмная тень"), QPalette::Shadow),
    role(22, QT_TRANSLATE_NOOP("Colours", "Светлая грань"), QPalette::Midlight),
    role(23, QT_TRANSLATE_NOOP("Colours", "Текст подсказки"), QPalette::ToolTipText),
    role(24, QT_TRANSLATE_NOOP("Colours", "Фон подсказки"), QPalette::ToolTipBase),
    role(26, QT_TRANSLATE_NOOP("Colours", "Гиперссылка"), QPalette::Link),
    fixed(27, QT_TRANSLATE_NOOP("Colours", "Градиент активного заголовка"), 0xFFA6CAF0),
    fixed(28, QT_TRANSLATE_NOOP("Colours", "Градиент неактивного заголовка"), 0xFFC0C0C0),
    role(29, QT_TRANSLATE_NOOP("Colours", "Выделение меню"), QPalette::Highlight),
    role(30, QT_TRANSLATE_NOOP("Colours", "Полоса меню"), QPalette::Window),
}};

} // namespace

// The span views the static table without copying it, so it stays valid while the program runs. A
// position in it is not a system index: position 25 holds index 26.
std::span<const SystemColour> systemColours() {
    return kTable;
}

const SystemColour* findSystemColour(int index) {
    // Searches by the stored index because the gap at 25 shifts the later entries: index 30 sits
    // at position 29, and kTable[30] would be past the end.
    const auto it = std::find_if(kTable.begin(), kTable.end(),
                                 [index](const SystemColour& c) { return c.index == index; });
    // Null for 25, negative numbers and anything above 30, so callers must check before using the
    // pointer.
    return it == kTable.end() ? nullptr : &*it;
}

QColor toQColor(StoredColour colour, const QPalette& palette) {
    if (!colour.isSystem()) {
        return QColor(colour.red(), colour.green(), colour.blue());
    }
    const SystemColour* entry = findSystemColour(colour.systemIndex());
    if (entry == nullptr) {
        // An index without an entry, such as 25, is drawn black instead of failing.
        return QColor(Qt::black);
    }
    if (!entry->fromPalette) {
        return QColor::fromRgb(entry->fixed);
    }
    // Resolved anew on each call, so a caller that keeps the result must convert again after a
    // palette change.
    return palette.color(entry->group, entry->role);
}

// Not a full inverse of toQColor: only red, green and blue are passed on, so alpha and the link to
// a system index are lost.
StoredColour fromQColor(const QColor& colour) {
    return StoredColour::rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace kvarnis
