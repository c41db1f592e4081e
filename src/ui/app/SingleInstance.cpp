// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/SingleInstance.h"

#include "storage/RefusedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The socket's name: the folder's device and inode, in the user's runtime
// folder when there is one (private to the user), else Qt's temporary folder.
QString serverNameFor(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder.empty() ? std::filesystem::path(".") : folder;
    struct stat info {};
    QString name = QStringLiteral("kvarnis");
    if (::stat(probe.c_str(), &info) == 0) {
        name += QStringLiteral("-%1-%2")
                    .arg(static_cast<qulonglong>(info.st_dev), 0, 16)
                    .arg(static_cast<qulonglong>(info.st_ino), 0, 16);
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        return QDir(runtime).filePath(name);
    }
    return name;
}

constexpr std::chrono::milliseconds kRetry{100};
constexpr int kAnswerMs = 1000;

QString translated(const char* text) {
    return QCoreApplication::translate("SingleInstance", text);
}

// What a file that is not a regular one is, in a word; looked at with lstat,
// never opened (a named pipe would hang its reader).
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QT_TRANSLATE_NOOP("SingleInstance", "папка");
    }
    if (S_ISFIFO(mode)) {
        return QT_TRANSLATE_NOOP("SingleInstance", "именованный канал");
    }
    if (S_ISLNK(mode)) {
        return QT_TRANSLATE_NOOP("SingleInstance", "символьная ссылка");
    }
    if (S_ISSOCK(mode)) {
        return QT_TRANSLATE_NOOP("SingleInstance", "сокет");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QT_TRANSLATE_NOOP("SingleInstance", "файл устройства");
    }
    return QT_TRANSLATE_NOOP("SingleInstance", "не обычный файл");
}

QString shown(const std::filesystem::path& file) {
    return QFile::decodeName(file.c_str());
}

} // namespace

std::filesystem::path SingleInstance::lockFilePath(const std::filesystem::path& folder) {
    return folder / ".kvarnis.lock";
}

SingleInstance::SingleInstance(const std::filesystem::path& folder)
    : folder_(folder), lock_(QFile::decodeName(lockFilePath(folder).c_str())),
      serverName_(serverNameFor(folder)) {
    lock_.setStaleLockTime(kStaleAfter);
    freshness_.setInterval(kFreshEvery);
    connect(&freshness_, &QTimer::timeout, this, [this] {
        // The file held open is touched, not a name that may have changed hands.
        (void)::futimens(lockFd_, nullptr);
    });
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
        emit anotherStarted();
    });
}

SingleInstance::~SingleInstance() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

bool SingleInstance::clearOfStrangers() {
    const std::filesystem::path lock = lockFilePath(folder_);
    // The lock, and the one Qt takes while it removes a stale lock.
    std::filesystem::path removing = lock;
    removing += ".rmlock";
    for (const std::filesystem::path& file : {lock, removing}) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
            continue;
        }
        const QString refusal =
            QCoreApplication::translate("SingleInstance", "«%1» — %2, а не файл блокировки.")
                .arg(shown(file), translated(kindOf(info.st_mode)));
        const auto aside = kvarnis::storage::setRefusedFileAside(file, refusal.toStdString());
        if (!found_.isEmpty()) {
            found_ += QLatin1Char(' ');
        }
        found_ += QString::fromStdString(aside.message);
        if (!aside.movedTo) {
            found_ += QLatin1Char(' ') +
                      QCoreApplication::translate("SingleInstance",
                                                  "Игра запущена без файла блокировки.");
            return false;
        }
    }
    return true;
}

void SingleInstance::holdFresh() {
    lockFd_ = ::open(lockFilePath(folder_).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (lockFd_ >= 0 && (::fstat(lockFd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    if (lockFd_ >= 0) {
        freshness_.start();
    }
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (!clearOfStrangers()) {
            // Nothing else can be done about it: as in a folder where no
            // lock can be made.
            return Claim::First;
        }
        if (lock_.tryLock(0)) {
            holdFresh();
            listen();
            return Claim::First;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            // No lock can be made here (a read-only folder): nothing can be
            // written here either, so two copies lose nothing to each other.
            return Claim::First;
        }
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(kAnswerMs)) {
            socket.write("show\n");
            socket.waitForBytesWritten(kAnswerMs);
            socket.disconnectFromServer();
            return Claim::Woken;
        }
        if (waited.elapsed() >= limit.count()) {
            return Claim::Unanswered;
        }
        // Starting (the lock held, not yet listening) or closing (no longer
        // listening, the lock not yet given back): asked again shortly.
        QThread::msleep(static_cast<unsigned long>(kRetry.count()));
    }
}

void SingleInstance::listen() {
    // The lock is ours: a socket of that name is what a killed copy left.
    QLocalServer::removeServer(serverName_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    (void)server_.listen(serverName_);
}

void SingleInstance::stopListening() {
    server_.close();
}
