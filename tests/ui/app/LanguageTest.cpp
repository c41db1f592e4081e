// SPDX-License-Identifier: GPL-3.0-or-later
// The language the program speaks: the desktop's as the start finds it, or the
// one chosen in "Настройки → Язык", kept in extra.ini for the next start.
#include "ui/common/Language.h"
#include "../UiTestSupport.h"
#include "storage/GameFile.h"
#include "ui/app/KvarnisWindows.h"

#include <QAction>
#include <QMenu>

using kvarnis::storage::LanguageChoice;

// The data tables store their cells by metatype, so addColumn and QFETCH below rely on
// LanguageChoice being registered as one.
Q_DECLARE_METATYPE(LanguageChoice)

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    // Russian is missing from the list because its texts stand in the code itself and need no
    // translation. The comparison is exact, so shipping another language means extending it here.
    void builtInTranslationsAreShipped() {
        QCOMPARE(builtInTranslations(), QStringList{QStringLiteral("en")});
    }

    // The desktop's list is in order of preference, and its first entry in a language the program
    // speaks decides. The C and POSIX locales and an empty list give Russian.
    void languageFollowsTheChoiceAndTheDesktop_data() {
        QTest::addColumn<LanguageChoice>("choice");
        QTest::addColumn<QStringList>("desktop");
        QTest::addColumn<QString>("spoken");
        const auto D = LanguageChoice::Desktop;
        // What QLocale::uiLanguages lists for LANG, LC_MESSAGES and LANGUAGE.
        QTest::newRow("no language set") << D << QStringList{"C"} << "ru";
        QTest::newRow("POSIX") << D << QStringList{"POSIX"} << "ru";
        QTest::newRow("nothing at all") << D << QStringList{} << "ru";
        QTest::newRow("Russian") << D << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << "ru";
        QTest::newRow("Russian of Ukraine") << D << QStringList{"ru-UA", "ru"} << "ru";
        QTest::newRow("English") << D << QStringList{"en-US", "en-Latn-US", "en"} << "en";
        // A real language the program does not speak falls back to English, not to Russian.
        QTest::newRow("German") << D << QStringList{"de-DE", "de-Latn-DE", "de"} << "en";
        QTest::newRow("Ukrainian") << D << QStringList{"uk-UA", "uk"} << "en";
        // The fallback waits until the whole list is searched: "de" alone gives "en", but here
        // "ru" comes after it and wins.
        QTest::newRow("German, then Russian") << D << QStringList{"de", "ru", "ru-RU"} << "ru";
        QTest::newRow("German, then English") << D << QStringList{"de", "en-GB"} << "en";
        QTest::newRow("Russian chosen") << LanguageChoice::Russian << QStringList{"en-GB"} << "ru";
        // A choice overrides the desktop in both directions: with LanguageChoice::Desktop, "C"
        // would give "ru".
        QTest::newRow("English chosen") << LanguageChoice::English << QStringList{"C"} << "en";
        QTest::newRow("English chosen in Russia")
            << LanguageChoice::English << QStringList{"ru-RU"} << "en";
    }
    void languageFollowsTheChoiceAndTheDesktop() {
        QFETCH(LanguageChoice, choice);
        QFETCH(QStringList, desktop);
        QFETCH(QString, spoken);
        QCOMPARE(languageFor(choice, desktop), spoken);
    }

    // The menu keeps the choice in extra.ini and tells, in the language
    // chosen, that it takes effect at the next start; the start reads it back.
    void menuKeepsTheChoiceForTheNextStart() {
        const ProgramFolder folder;
        QStringList told;
        {
            // The inner block ends this run, so that the checks after it find only what extra.ini
            // kept.
            KvarnisWindows w;
            // Set before the first trigger, so that the notice lands in the list, which outlives
            // the windows.
            w.form.tellPlayer = [&told](const QString& message) { told << message; };
            auto* menu = widget<QMenu>(w.form, "MLanguage");
            QCOMPARE(menu->title(), QStringLiteral("Язык"));
            QVERIFY(widget<QMenu>(w.form, "MOptions")->actions().contains(menu->menuAction()));
            const struct {
                const char* name;
                const char* caption;
            } items[] = {{"actionLanguageRussian", "Русский"},
                         {"actionLanguageEnglish", "English"},
                         {"actionLanguageDesktop", "Как в системе"}};
            for (const auto& item : items) {
                QCOMPARE(widget<QAction>(w.form, item.name)->text(),
                         QString::fromUtf8(item.caption));
            }
            // Without extra.ini the desktop's language is the default, and merely starting must
            // not write the file.
            QVERIFY(widget<QAction>(w.form, "actionLanguageDesktop")->isChecked());
            QVERIFY(!folder.exists(QStringLiteral("extra.ini")));

            widget<QAction>(w.form, "actionLanguageEnglish")->trigger();
            QCOMPARE(w.settings.language(), LanguageChoice::English);
            QVERIFY(widget<QAction>(w.form, "actionLanguageEnglish")->isChecked());
            QVERIFY(!widget<QAction>(w.form, "actionLanguageDesktop")->isChecked());
            // Read straight after the trigger: the choice is written at once, without waiting for
            // a close. The section header is part of the match, so the key has to follow it
            // directly.
            QVERIFY(folder.read(QStringLiteral("extra.ini")).contains("[Interface]\nLanguage=2\n"));
            // Comparing the whole list also proves that one choice gives exactly one message.
            QCOMPARE(told, QStringList{QStringLiteral(
                               "The language will change the next time the program starts.")});
            // The windows keep speaking as they did.
            QCOMPARE(widget<QMenu>(w.form, "MGame")->title(), QStringLiteral("Игра"));

            widget<QAction>(w.form, "actionLanguageRussian")->trigger();
            QCOMPARE(told.last(), QStringLiteral("Язык сменится при следующем запуске программы."));
        }
        // Russian was chosen after English, so this also shows that the later choice replaced the
        // kept one.
        QCOMPARE(languageChoiceAtStart(), LanguageChoice::Russian);
        KvarnisWindows again;
        QVERIFY(widget<QAction>(again.form, "actionLanguageRussian")->isChecked());
        QCOMPARE(again.settings.language(), LanguageChoice::Russian);
    }

    // The files' messages speak the program's language too, and Russian
    // without a translation, as kvarnis-cli prints them.
    void fileMessagesFollowTheLanguage() {
        const ProgramFolder folder;
        const std::filesystem::path missing =
            folder.file(QStringLiteral("none.dorv")).toStdString();
        const auto messageOf = [&missing] {
            try {
                (void)kvarnis::storage::readGameFile(missing);
            } catch (const std::exception& error) {
                return QString::fromUtf8(error.what());
            }
            // Reached only if nothing was thrown; the empty text then fails the comparisons below.
            return QString();
        };
        const QString shown = QString::fromStdString(missing.string());
        QCOMPARE(messageOf(),
                 QStringLiteral("Не удалось открыть файл игры «%1»: такого файла нет.").arg(shown));
        // The cast is unchecked and holds only while the test's main creates a KvarnisApplication.
        auto* app = static_cast<KvarnisApplication*>(QCoreApplication::instance());
        app->useLanguage(QStringLiteral("en"));
        const QString english = messageOf();
        // Russian returns before the comparison, because a failing QCOMPARE leaves the function at
        // once and the application is shared with the tests that follow.
        app->useLanguage(QStringLiteral("ru"));
        QCOMPARE(
            english,
            QStringLiteral("Could not open the game file “%1”: there is no such file.").arg(shown));
    }

    // A file that cannot be read leaves the desktop's language, quietly.
    void unreadableFileLeavesTheDesktopsLanguage() {
        const ProgramFolder folder;
        // Two mebibytes of "x", with no section or key in them.
        folder.put(QStringLiteral("extra.ini"), QByteArray(2 * 1024 * 1024, 'x'));
        QCOMPARE(languageChoiceAtStart(), LanguageChoice::Desktop);
    }
};

KVARNIS_UI_TEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
