// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/ExtraFile.h"

#include <QString>
#include <QStringList>

// The program's own texts are Russian; every other language it speaks is a
// translation built into it (translations/kvarnis_CODE.ts).
inline const QString kOwnLanguage = QStringLiteral("ru");

// The codes of the translations built into the program ("en").
[[nodiscard]] QStringList builtInTranslations();

// The language the program speaks for a choice: "ru" or a built-in
// translation's code. As the desktop, it is the first of the desktop's
// languages (as QLocale::uiLanguages lists them) that is Russian, none at all
// (C or POSIX) or built in; English when none of them is.
[[nodiscard]] QString languageFor(kvarnis::storage::LanguageChoice choice,
                                  const QStringList& desktopLanguages);

// The choice kept in extra.ini, read before the windows are made: the
// desktop's when the file cannot be read (the start tells why, later).
[[nodiscard]] kvarnis::storage::LanguageChoice languageChoiceAtStart();
