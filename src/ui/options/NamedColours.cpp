// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/NamedColours.h"

#include <QtGlobal>

#include <array>

namespace kvarnis::ui {

namespace {

// The picker adds these in the order of the table, so moving a line moves it in the open list. The
// picker also looks colours up by exact value: FF0000 is found here, while FF0001 gets the custom
// item. The names are only marked for translation; the picker translates them under the same
// "Colours" context, which must stay equal in both places.
const std::array<NamedColour, 20> kColours{{
    {StoredColour::rgb(0x00, 0x00, 0x00), QT_TRANSLATE_NOOP("Colours", "Чёрный")},
    {StoredColour::rgb(0x80, 0x00, 0x00), QT_TRANSLATE_NOOP("Colours", "Бордовый")},
    {StoredColour::rgb(0x00, 0x80, 0x00), QT_TRANSLATE_NOOP("Colours", "Зелёный")},
    {StoredColour::rgb(0x80, 0x80, 0x00), QT_TRANSLATE_NOOP("Colours", "Оливковый")},
    {StoredColour::rgb(0x00, 0x00, 0x80), QT_TRANSLATE_NOOP("Colours", "Тёмно-синий")},
    {StoredColour::rgb(0x80, 0x00, 0x80), QT_TRANSLATE_NOOP("Colours", "Пурпурный")},
    {StoredColour::rgb(0x00, 0x80, 0x80), QT_TRANSLATE_NOOP("Colours", "Сине-зелёный")},
    {StoredColour::rgb(0x80, 0x80, 0x80), QT_TRANSLATE_NOOP("Colours", "Серый")},
    {StoredColour::rgb(0xC0, 0xC0, 0xC0), QT_TRANSLATE_NOOP("Colours", "Серебристый")},
    {StoredColour::rgb(0xFF, 0x00, 0x00), QT_TRANSLATE_NOOP("Colours", "Красный")},
    {StoredColour::rgb(0x00, 0xFF, 0x00), QT_TRANSLATE_NOOP("Colours", "Салатовый")},
    {StoredColour::rgb(0xFF, 0xFF, 0x00), QT_TRANSLATE_NOOP("Colours", "Жёлтый")},
    {StoredColour::rgb(0x00, 0x00, 0xFF), QT_TRANSLATE_NOOP("Colours", "Синий")},
    {StoredColour::rgb(0xFF, 0x00, 0xFF), QT_TRANSLATE_NOOP("Colours", "Фуксия")},
    {StoredColour::rgb(0x00, 0xFF, 0xFF), QT_TRANSLATE_NOOP("Colours", "Голубой")},
    {StoredColour::rgb(0xFF, 0xFF, 0xFF), QT_TRANSLATE_NOOP("Colours", "Белый")},
    {StoredColour::rgb(0xC0, 0xDC, 0xC0), QT_TRANSLATE_NOOP("Colours", "Бледно-зелёный")},
    {StoredColour::rgb(0xA6, 0xCA, 0xF0), QT_TRANSLATE_NOOP("Colours", "Небесно-голубой")},
    {StoredColour::rgb(0xFF, 0xFB, 0xF0), QT_TRANSLATE_NOOP("Colours", "Кремовый")},
    {StoredColour::rgb(0xA0, 0xA0, 0xA4), QT_TRANSLATE_NOOP("Colours", "Средне-серый")},
}};

} // namespace

// A view of the constant table, valid for the whole run. The names in it are untranslated, so a
// caller that shows them has to translate them first.
std::span<const NamedColour> namedColours() {
    return kColours;
}

} // namespace kvarnis::ui
