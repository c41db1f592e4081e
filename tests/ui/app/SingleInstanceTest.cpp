// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the program per settings folder: who holds a folder, how a
// later start reaches it, and what a killed or a closing copy leaves. A
// second copy is this test program itself, started as a helper that holds
// the folder until it is killed or its time is up.
#include "ui/app/SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>

using namespace std::chrono_literals;
using Claim = SingleInstance::Claim;

namespace {

const QString kHold = QStringLiteral("--hold");

std::filesystem::path pathOf(const QTemporaryDir& dir) {
    return dir.path().toStdString();
}

// The helper: holds FOLDER (listening unless asked not to), says so on its
// output, and ends after MS milliseconds.
//   SingleInstanceTest --hold FOLDER MS listen|silent
int holdFolder(const QStringList& args) {
    SingleInstance instance(args.at(2).toStdString());
    if (instance.claim(0ms) != Claim::First) {
        return 3;
    }
    if (args.at(4) == QLatin1String("silent")) {
        instance.stopListening();
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    QTest::qWait(args.at(3).toInt());
    return 0;
}

class Helper {
  public:
    Helper(const QTemporaryDir& dir, int ms, const char* mode) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {kHold, dir.path(), QString::number(ms), QString::fromLatin1(mode)});
    }
    ~Helper() {
        process_.kill();
        process_.waitForFinished();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool waitUntilHeld() {
        return process_.waitForReadyRead(10000) && process_.readLine() == "held\n";
    }
    QProcess& process() { return process_; }

  private:
    QProcess process_;
};

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void aSecondStartWakesTheFirst() {
        QTemporaryDir dir;
        SingleInstance first(pathOf(dir));
        QCOMPARE(first.claim(0ms), Claim::First);
        QSignalSpy woken(&first, &SingleInstance::anotherStarted);
        SingleInstance second(pathOf(dir));
        QCOMPARE(second.claim(2s), Claim::Woken);
        QVERIFY(woken.wait(5000));
        // The lock is the first one's until it ends; then the folder is free.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral(".kvarnis.lock"))));
    }

    void anotherCopysFolderIsNoHindrance() {
        QTemporaryDir one;
        QTemporaryDir other;
        SingleInstance first(pathOf(one));
        SingleInstance second(pathOf(other));
        QCOMPARE(first.claim(0ms), Claim::First);
        QCOMPARE(second.claim(0ms), Claim::First);
    }

    void aKilledCopysLockIsTakenOver() {
        QTemporaryDir dir;
        {
            Helper helper(dir, 60000, "listen");
            QVERIFY(helper.waitUntilHeld());
            SingleInstance meanwhile(pathOf(dir));
            QCOMPARE(meanwhile.claim(2s), Claim::Woken);
            helper.process().kill(); // SIGKILL: the lock file stays behind
            QVERIFY(helper.process().waitForFinished());
        }
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral(".kvarnis.lock"))));
        SingleInstance next(pathOf(dir));
        QCOMPARE(next.claim(0ms), Claim::First);
    }

    // A copy that no longer answers (it is closing) is waited for while it
    // holds the folder; the folder is taken as soon as it lets go.
    void aClosingCopyIsWaitedFor() {
        QTemporaryDir dir;
        Helper helper(dir, 1500, "silent");
        QVERIFY(helper.waitUntilHeld());
        SingleInstance impatient(pathOf(dir));
        QCOMPARE(impatient.claim(300ms), Claim::Unanswered);
        SingleInstance patient(pathOf(dir));
        QCOMPARE(patient.claim(20s), Claim::First);
        QVERIFY(helper.process().waitForFinished());
        QCOMPARE(helper.process().exitCode(), 0);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args.at(1) == kHold) {
        return holdFolder(args);
    }
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"
