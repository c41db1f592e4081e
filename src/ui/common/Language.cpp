// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Language.h"

#include "storage/AppDir.h"

#include <QDir>

#include <exception>

using kvarnis::storage::LanguageChoice;

// Settles the program's language from a stored choice, which either names it outright or leaves it
// to the desktop's list, matched against the translations built in as resources.
QStringList builtInTranslations() {
    QStringList codes;
    const QStringList files = QDir(QStringLiteral(":/translations"))
                                  .entryList({QStringLiteral("kvarnis_*.qm")}, QDir::Files);
    for (const QString& file : files) {
        // The prefix takes 8 characters and ".qm" takes 3: of the 13 in "kvarnis_en.qm", the 2
        // from position 8 are left, "en".
        codes << file.mid(8, file.size() - 8 - 3); // kvarnis_CODE.qm
    }
    return codes;
}

QString languageFor(LanguageChoice choice, const QStringList& desktopLanguages) {
    const QString english = QStringLiteral("en");
    switch (choice) {
    case LanguageChoice::Russian:
        return kOwnLanguage;
    case LanguageChoice::English:
        return english;
    case LanguageChoice::Desktop:
        break;
    }
    const QStringList translations = builtInTranslations();
    // The desktop's order decides: with only "en" built in, "de-DE" is passed over and a following
    // "en-US" gives "en".
    for (const QString& language : desktopLanguages) {
        if (language == QLatin1String("C") || language == QLatin1String("POSIX")) {
            return kOwnLanguage; // no language set: the classic program
        }
        // "ru-RU", "en-Latn-US": the language is what stands before the first dash.
        const QString code = language.section(QLatin1Char('-'), 0, 0).toLower();
        if (code == kOwnLanguage || translations.contains(code)) {
            return code;
        }
    }
    // An empty list counts as no language set; a list without a match gives English.
    return desktopLanguages.isEmpty() ? kOwnLanguage : english;
}

LanguageChoice languageChoiceAtStart() {
    try {
        return kvarnis::storage::readExtraFile(
                   kvarnis::storage::extraFilePath(kvarnis::storage::appDir()))
            .language;
    } catch (const std::exception&) {
        // A failed read leaves the choice to the desktop instead of throwing.
        return LanguageChoice::Desktop;
    }
}
