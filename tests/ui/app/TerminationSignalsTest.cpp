// SPDX-License-Identifier: GPL-3.0-or-later
// The termination signals as the program takes them over and gives them back:
// a signal the program was started with ignored (nohup, a background job)
// stays ignored, and what was there before comes back at the end.
#include "ui/app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

// What a test installs before the program's handlers, to see it come back.
void foreignHandler(int) {}

using Handler = void (*)(int);

Handler handlerOf(int number) {
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

void install(int number, Handler handler) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

enum class Before { Default, Ignored, Foreign };

Handler handlerFor(Before before) {
    switch (before) {
    case Before::Ignored:
        return SIG_IGN;
    case Before::Foreign:
        return foreignHandler;
    case Before::Default:
        break;
    }
    return SIG_DFL;
}

} // namespace

Q_DECLARE_METATYPE(Before)

class TerminationSignalsTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
            install(number, SIG_DFL);
        }
    }

    void eachSignalKeepsWhatItInherited_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<Before>("before");
        QTest::newRow("SIGHUP under nohup") << int(SIGHUP) << Before::Ignored;
        QTest::newRow("SIGINT in a background job") << int(SIGINT) << Before::Ignored;
        QTest::newRow("SIGTERM ignored") << int(SIGTERM) << Before::Ignored;
        QTest::newRow("SIGHUP default") << int(SIGHUP) << Before::Default;
        QTest::newRow("SIGTERM default") << int(SIGTERM) << Before::Default;
        QTest::newRow("SIGINT with a handler") << int(SIGINT) << Before::Foreign;
        QTest::newRow("SIGTERM with a handler") << int(SIGTERM) << Before::Foreign;
    }

    void eachSignalKeepsWhatItInherited() {
        QFETCH(int, number);
        QFETCH(Before, before);
        const Handler inherited = handlerFor(before);
        install(number, inherited);
        {
            TerminationSignals signals_;
            QSignalSpy received(&signals_, &TerminationSignals::received);
            if (before == Before::Ignored) {
                // Ignored it stays: the signal comes and nothing happens.
                QVERIFY(handlerOf(number) == SIG_IGN);
                ::raise(number);
                // The other two are taken; one of them shows the
                // notifier is alive, so the ignored one had its chance.
                const int witness = number == SIGTERM ? SIGINT : SIGTERM;
                ::raise(witness);
                QVERIFY(received.wait(5000));
                QCOMPARE(received.size(), 1);
                QCOMPARE(received.at(0).at(0).toInt(), witness);
            } else {
                QVERIFY(handlerOf(number) != inherited);
                ::raise(number);
                QVERIFY(received.wait(5000));
                QCOMPARE(received.at(0).at(0).toInt(), number);
            }
        }
        QVERIFY(handlerOf(number) == inherited);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TerminationSignalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TerminationSignalsTest.moc"
