// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/NamedColours.h"

#include <array>

namespace kvarnis::ui {

namespace {

const std::array<NamedColour, 20> kColours{{
    {StoredColour::rgb(0x00, 0x00, 0x00), "Чёрный"},
    {StoredColour::rgb(0x80, 0x00, 0x00), "Бордовый"},
    {StoredColour::rgb(0x00, 0x80, 0x00), "Зелёный"},
    {StoredColour::rgb(0x80, 0x80, 0x00), "Оливковый"},
    {StoredColour::rgb(0x00, 0x00, 0x80), "Тёмно-синий"},
    {StoredColour::rgb(0x80, 0x00, 0x80), "Пурпурный"},
    {StoredColour::rgb(0x00, 0x80, 0x80), "Сине-зелёный"},
    {StoredColour::rgb(0x80, 0x80, 0x80), "Серый"},
    {StoredColour::rgb(0xC0, 0xC0, 0xC0), "Серебристый"},
    {StoredColour::rgb(0xFF, 0x00, 0x00), "Красный"},
    {StoredColour::rgb(0x00, 0xFF, 0x00), "Салатовый"},
    {StoredColour::rgb(0xFF, 0xFF, 0x00), "Жёлтый"},
    {StoredColour::rgb(0x00, 0x00, 0xFF), "Синий"},
    {StoredColour::rgb(0xFF, 0x00, 0xFF), "Фуксия"},
    {StoredColour::rgb(0x00, 0xFF, 0xFF), "Голубой"},
    {StoredColour::rgb(0xFF, 0xFF, 0xFF), "Белый"},
    {StoredColour::rgb(0xC0, 0xDC, 0xC0), "Бледно-зелёный"},
    {StoredColour::rgb(0xA6, 0xCA, 0xF0), "Небесно-голубой"},
    {StoredColour::rgb(0xFF, 0xFB, 0xF0), "Кремовый"},
    {StoredColour::rgb(0xA0, 0xA0, 0xA4), "Средне-серый"},
}};

} // namespace

std::span<const NamedColour> namedColours() {
    return kColours;
}

} // namespace kvarnis::ui
