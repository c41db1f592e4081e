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

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using Claim = SingleInstance::Claim;

namespace {

const QString kHold = QStringLiteral("--hold");

std::filesystem::path pathOf(const QTemporaryDir& dir) {
    return dir.path().toStdString();
}

// The helper: holds FOLDER (listening unless asked not to), says so on its
// output, and ends after MS milliseconds or as soon as a line comes on its
// input, whichever is first.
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
    bool released = false;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&released] { released = true; });
    const QDeadlineTimer until(args.at(3).toInt());
    while (!released && !until.hasExpired()) {
        QTest::qWait(20);
    }
    return 0;
}

// The other helper: one start's claim of FOLDER, limited to MS milliseconds;
// prints what it got and what it found.
//   SingleInstanceTest --claim FOLDER MS
int claimFolder(const QStringList& args) {
    SingleInstance instance(args.at(2).toStdString());
    const Claim claim = instance.claim(std::chrono::milliseconds(args.at(3).toInt()));
    std::printf("%d\n%s\n", static_cast<int>(claim), qPrintable(instance.found()));
    std::fflush(stdout);
    return 0;
}

struct Claimed {
    bool ended = false;
    Claim claim = Claim::Unanswered;
    QString found;
};

// A start in a process of its own, which may hang: given at most 10 s.
Claimed claimElsewhere(const QTemporaryDir& dir, int limitMs) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--claim"), dir.path(), QString::number(limitMs)});
    Claimed claimed;
    claimed.ended = process.waitForFinished(10000);
    if (!claimed.ended) {
        process.kill();
        process.waitForFinished();
        return claimed;
    }
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    claimed.claim = static_cast<Claim>(lines.value(0).toInt());
    claimed.found = lines.value(1);
    return claimed;
}

QString lockIn(const QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral(".kvarnis.lock"));
}

// A lock as a copy on another machine sharing the folder writes it.
void putForeignLock(const QTemporaryDir& dir, std::chrono::seconds age) {
    QFile lock(lockIn(dir));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nkvarnis\nanother-host.invalid\n");
    lock.close();
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age.count();
    times[1] = times[0];
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(lockIn(dir)).constData(), times, 0), 0);
}

qint64 ageOfLockMs(const QTemporaryDir& dir) {
    return QFileInfo(lockIn(dir)).lastModified().msecsTo(QDateTime::currentDateTime());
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
    // Lets go of the folder now.
    void release() {
        process_.write("release\n");
        process_.waitForBytesWritten(10000);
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

    // Something in the lock's place that is no lock file (a named pipe that
    // would hang a reader, a folder or a dangling link that nothing removes)
    // is looked at without being opened, set aside, and the start goes on
    // at once, saying what it found.
    void whatIsNoLockFileIsSetAside_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << QStringLiteral("fifo");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("dangling link") << QStringLiteral("dangling");
        QTest::newRow("link to a file") << QStringLiteral("link");
        QTest::newRow("socket") << QStringLiteral("socket");
    }
    void whatIsNoLockFileIsSetAside() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QByteArray lock = QFile::encodeName(lockIn(dir));
        mode_t type = 0;
        int socketFd = -1;
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(lock.constData(), 0600), 0);
            type = S_IFIFO;
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkpath(QStringLiteral(".kvarnis.lock/inside")));
            type = S_IFDIR;
        } else if (kind == QLatin1String("dangling")) {
            QCOMPARE(::symlink("nowhere", lock.constData()), 0);
            type = S_IFLNK;
        } else if (kind == QLatin1String("link")) {
            QFile target(dir.filePath(QStringLiteral("target")));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write("1\nkvarnis\nhost\n");
            target.close();
            QCOMPARE(::symlink("target", lock.constData()), 0);
            type = S_IFLNK;
        } else {
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", lock.constData());
            QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            type = S_IFSOCK;
        }
        const Claimed claimed = claimElsewhere(dir, 3000);
        if (socketFd >= 0) {
            ::close(socketFd);
        }
        QVERIFY2(claimed.ended, "the start hung");
        QCOMPARE(claimed.claim, Claim::First);
        const QString aside = lockIn(dir) + QStringLiteral(".refused");
        QVERIFY2(claimed.found.contains(aside), qPrintable(claimed.found));
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(aside).constData(), &info), 0);
        QCOMPARE(info.st_mode & S_IFMT, type);
        // The folder is free again once that start has ended.
        SingleInstance next(pathOf(dir));
        QCOMPARE(next.claim(0ms), Claim::First);
        QVERIFY(next.found().isEmpty());
    }

    // What cannot be set aside (a folder where the set-aside name is taken
    // by a folder that is not empty) stays as it is; the game starts all the
    // same, without a lock, and says so.
    void whatCannotBeSetAsideStaysAndTheGameStarts() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral(".kvarnis.lock/mine")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral(".kvarnis.lock.refused/older")));
        const Claimed claimed = claimElsewhere(dir, 3000);
        QVERIFY2(claimed.ended, "the start hung");
        QCOMPARE(claimed.claim, Claim::First);
        QVERIFY2(claimed.found.contains(lockIn(dir)), qPrintable(claimed.found));
        QVERIFY(QFileInfo(lockIn(dir) + QStringLiteral("/mine")).isDir());
        QVERIFY(QFileInfo(lockIn(dir) + QStringLiteral(".refused/older")).isDir());
    }

    // A lock written on another machine (a home shared over the network)
    // cannot be checked for its process: a fresh one is a running copy's and
    // is never taken, one left unrefreshed for long is taken over.
    void aForeignLockIsTakenOnlyWhenStale() {
        QTemporaryDir fresh;
        putForeignLock(fresh, 0s);
        SingleInstance waiting(pathOf(fresh));
        QCOMPARE(waiting.claim(300ms), Claim::Unanswered);
        QTemporaryDir stale;
        putForeignLock(stale, std::chrono::hours(1));
        SingleInstance taking(pathOf(stale));
        QCOMPARE(taking.claim(0ms), Claim::First);
    }

    // A running copy keeps its lock fresh, so that a copy on another machine
    // never takes it for a stale one, however long it runs.
    void aRunningCopyKeepsItsLockFresh() {
        QTemporaryDir dir;
        Helper helper(dir, 60000, "listen");
        QVERIFY(helper.waitUntilHeld());
        struct timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 3600;
        times[1] = times[0];
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(lockIn(dir)).constData(), times, 0), 0);
        QVERIFY(ageOfLockMs(dir) > 3000 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(ageOfLockMs(dir) < 60 * 1000, 30000);
        // And it is still the helper's.
        SingleInstance second(pathOf(dir));
        QCOMPARE(second.claim(2s), Claim::Woken);
    }

    // A copy that no longer answers (it is closing) is waited for while it
    // holds the folder; the folder is taken as soon as it lets go. It holds
    // it until told, so that however slow the machine, the first start's
    // time runs out while it still does.
    void aClosingCopyIsWaitedFor() {
        QTemporaryDir dir;
        Helper helper(dir, 60000, "silent");
        QVERIFY(helper.waitUntilHeld());
        SingleInstance impatient(pathOf(dir));
        QCOMPARE(impatient.claim(300ms), Claim::Unanswered);
        helper.release();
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
    if (args.size() == 4 && args.at(1) == QLatin1String("--claim")) {
        return claimFolder(args);
    }
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"
