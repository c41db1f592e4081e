// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <QtGlobal>

#include <sys/stat.h>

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

} // namespace

std::filesystem::path SingleInstance::lockFilePath(const std::filesystem::path& folder) {
    return folder / ".kvarnis.lock";
}

SingleInstance::SingleInstance(const std::filesystem::path& folder)
    : folder_(folder), lock_(QFile::decodeName(lockFilePath(folder).c_str())),
      serverName_(serverNameFor(folder)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
        emit anotherStarted();
    });
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (lock_.tryLock(0)) {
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
