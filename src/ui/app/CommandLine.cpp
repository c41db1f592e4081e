// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/CommandLine.h"

#include "kvarnis/Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One row for each option beyond --help and --version: the option as the
// parser takes it and what its value does to the start; a value it cannot
// take gives the sentence that says why (empty when taken).
struct OptionRow {
    QCommandLineOption option;
    std::function<QString(StartOptions&, const QString& value)> apply;
};

// Each row serves twice in parseCommandLine(): its option is registered before parsing, its apply
// runs afterwards. A further option needs only a row here. The texts are translated during this
// call, so a translator installed later does not reach them.
std::vector<OptionRow> optionRows() {
    return {
        {QCommandLineOption(QStringLiteral("seed"),
                            QCoreApplication::translate(
                                "CommandLine", "Закрепить случайный выбор компьютера числом N, "
                                               "чтобы партию можно было повторить."),
                            QStringLiteral("N")),
         [](StartOptions& options, const QString& value) {
             bool ok = false;
             const qulonglong seed = value.toULongLong(&ok, 10);
             // Asked besides the conversion because toULongLong() also takes a sign or blanks
             // around the number: "+5" converts, yet is refused here. The reverse case is
             // 18446744073709551616, all digits but one past the 64-bit range, where only ok turns
             // false.
             const bool digits =
                 !value.isEmpty() &&
                 std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
             if (!ok || !digits) {
                 return QCoreApplication::translate(
                            "CommandLine", "--seed ждёт целое число от 0 до 2^64-1, а не «%1».")
                     .arg(value);
             }
             // Set only after both checks, so a refused value leaves the options untouched.
             options.seed = seed;
             return QString();
         }},
    };
}

// Qt's own options, which the application takes for itself: known here so
// that they pass, and shown in no help.
void addQtOptions(QCommandLineParser& parser) {
    // Each of these takes the next argument with it. Listed as a plain flag, "-platform xcb" would
    // leave "xcb" as a positional argument, and the start would be refused.
    const char* const withValue[] = {"platform",        "platformpluginpath",
                                     "platformtheme",   "plugin",
                                     "qwindowgeometry", "qwindowicon",
                                     "qwindowtitle",    "display",
                                     "geometry",        "style",
                                     "stylesheet",      "session",
                                     "title",           "name",
                                     "qmljsdebugger"};
    // These must not take a value, or they would swallow the argument after them.
    const char* const alone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    const auto add = [&parser](const char* name, const QString& valueName) {
        // An empty valueName makes the option a flag; any other makes the parser demand a value.
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : withValue) {
        add(name, QStringLiteral("value"));
    }
    for (const char* name : alone) {
        add(name, QString());
    }
}

} // namespace

// The first argument must be the program's name, since the parser skips it. Nothing is printed and
// the program is not ended here: the outcome and its text go back to the caller.
CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's own options are single words after one dash ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Кварнис: пять в ряд против компьютера. Без параметров запускает игру."));
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Показать эту справку и выйти."));
    const QCommandLineOption version(
        QStringList{QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Показать версию и выйти."));
    parser.addOption(help);
    parser.addOption(version);
    addQtOptions(parser);
    const std::vector<OptionRow> rows = optionRows();
    for (const OptionRow& row : rows) {
        parser.addOption(row.option);
    }

    CommandLine result;
    // parse() reports a fault by its result and does not exit as process() would. The result waits
    // until help and version have been looked at, so "--bogus --help" still shows the help.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::Printed;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.outcome = CommandLine::Outcome::Printed;
        // The pieces join at compile time, so KVARNIS_VERSION has to be a string literal.
        result.text = QStringLiteral("kvarnis " KVARNIS_VERSION "\n");
        return result;
    }
    if (!parsed) {
        result.outcome = CommandLine::Outcome::Refused;
        result.text = parser.errorText() + QLatin1Char('\n');
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.outcome = CommandLine::Outcome::Refused;
        result.text = QCoreApplication::translate("CommandLine", "Лишний аргумент: %1")
                          .arg(parser.positionalArguments().first()) +
                      QLatin1Char('\n');
        return result;
    }
    // Values are applied in table order, and the first refusal ends the start. For a repeated
    // option value() gives the last one: "--seed 1 --seed 2" starts with 2.
    for (const OptionRow& row : rows) {
        if (parser.isSet(row.option)) {
            if (const QString refusal = row.apply(result.options, parser.value(row.option));
                !refusal.isEmpty()) {
                result.outcome = CommandLine::Outcome::Refused;
                result.text = refusal + QLatin1Char('\n');
                return result;
            }
        }
    }
    // Reached with no refusal: the outcome is still the one CommandLine begins with, and options
    // without an argument keep their defaults.
    return result;
}
