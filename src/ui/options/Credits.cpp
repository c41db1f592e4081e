// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/Credits.h"

#include "kvarnis/Version.h"

#include <QCoreApplication>

#include <array>

namespace kvarnis::ui {

namespace {

// Each line has its x, its distance below the scroll offset and its text; the scroller adds the
// font's ascent to get the baseline, so at offset 100 the line with 14 is drawn at 114 plus the
// ascent. QT_TRANSLATE_NOOP only marks a text for translation and leaves it as written. The
// array's size must follow the number of lines, or the spare entries would have no text.
const std::array<CreditsLine, 18> kLines{{
    {170, 0, "Кварнис. ver " KVARNIS_VERSION_SHORT},
    {10, 14, QT_TRANSLATE_NOOP("Credits", "Распространенная среди двоечников игра.")},
    {10, 28,
     QT_TRANSLATE_NOOP("Credits",
                       "Сделана на C++ и Qt 6 небольшой командой, с тестами на каждый ход.")},
    {10, 42, QT_TRANSLATE_NOOP("Credits", "За возможные лаги-баги просьба не матюкать.")},
    {10, 72,
     QT_TRANSLATE_NOOP("Credits",
                       "Активное участие в создании и тестировании программы принимали:")},
    {30, 86, QT_TRANSLATE_NOOP("Credits", "* Собственно сам автор - идея, интерфейс, интеллект.")},
    {30, 100,
     QT_TRANSLATE_NOOP("Credits",
                       "* Группа двоечников школы №3 - дельные советы по улучшению интеллекта.")},
    {30, 114,
     QT_TRANSLATE_NOOP("Credits",
                       "* Родной институт - предоставление свободного рабочего времени.")},
    {30, 128, QT_TRANSLATE_NOOP("Credits", "* Хорошая громкая музыка - подогревание энтузиазма.")},
    {30, 142, QT_TRANSLATE_NOOP("Credits", "* Команда разработчиков - окна, движок и автотесты.")},
    {10, 158, QT_TRANSLATE_NOOP("Credits", "Внешние бетта-тестеры (идеи и советы):")},
    {30, 172, QT_TRANSLATE_NOOP("Credits", "Тестер интеллекта - сотни партий против компьютера.")},
    {30, 186, QT_TRANSLATE_NOOP("Credits", "Тестер интерфейса - меню, шрифты и цвета.")},
    {30, 200, QT_TRANSLATE_NOOP("Credits", "Тестер больших полей - поле 1000 на 1000.")},
    {30, 214, QT_TRANSLATE_NOOP("Credits", "Тестер сохранений - загрузка и запись партий.")},
    {30, 228, QT_TRANSLATE_NOOP("Credits", "Тестер настроек - размеры, уровни и бегущая строка.")},
    {310, 248, QT_TRANSLATE_NOOP("Credits", "Команда Кварниса")},
    {397, 262, QT_TRANSLATE_NOOP("Credits", "2026 г.")},
}};

} // namespace

// The span looks into a constant array that lives as long as the program, so callers may keep it.
std::span<const CreditsLine> creditsLines() {
    return kLines;
}

// Looks the text up in the translation when called. A `line` past the end of the table throws
// std::out_of_range from at().
QString creditsText(std::size_t line) {
    // The title is looked up by a pattern with %1 and not by its entry in the table, so a change
    // to its wording has to be made in both places.
    if (line == 0) {
        // The title carries the version, which is no text to translate.
        return QCoreApplication::translate("Credits", "Кварнис. ver %1")
            .arg(QStringLiteral(KVARNIS_VERSION_SHORT));
    }
    return QCoreApplication::translate("Credits", kLines.at(line).text);
}

} // namespace kvarnis::ui
