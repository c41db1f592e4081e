// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <filesystem>

// One running copy of the program per settings folder, so that no two copies
// write the same files. The first start holds a lock file in the folder and
// listens on a local socket named after the folder (its device and inode, so
// that every path to it gives the same name); a later start finds the lock
// held, asks the running copy through the socket to show its window, and
// ends. A lock left by a copy that was killed is taken over: its process is
// gone. An installed game and a portable copy keep their settings in
// different folders, so each may run once.
//
// A lock written on another machine (a home shared over the network) has no
// process to look for: a running copy touches its lock every kFreshEvery, and
// one untouched for kStaleAfter is taken for a stale one. Anything in the
// lock's place that is not a regular file is never opened: it is set aside
// as a refused file is, and found() says so.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::seconds kFreshEvery{10};
    static constexpr std::chrono::seconds kStaleAfter{60};

    explicit SingleInstance(const std::filesystem::path& folder);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Claim {
        First,      // this copy holds the folder
        Woken,      // the copy that holds it was asked to show its window
        Unanswered, // it holds the folder and did not answer in time
    };
    // Takes the lock or, while another copy holds it, asks that copy to show
    // itself; a copy that is only starting or closing is waited for, at most
    // `limit`. A folder where no lock can be made is taken as this copy's.
    Claim claim(std::chrono::milliseconds limit);
    // What the claim found in the lock's place and did with it, for a message
    // that holds nothing up; empty when all was as it should be.
    [[nodiscard]] const QString& found() const { return found_; }
    // A copy that is closing stops answering, so that a start waits for its
    // lock rather than waking a window that is about to go.
    void stopListening();

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    [[nodiscard]] static std::filesystem::path lockFilePath(const std::filesystem::path& folder);

  signals:
    // Another start of the program for this folder asked for the window.
    void anotherStarted();

  private:
    void listen();
    // False when something that is no lock file stays in the lock's place.
    bool clearOfStrangers();
    void holdFresh();

    std::filesystem::path folder_;
    QLockFile lock_;
    QString serverName_;
    QLocalServer server_;
    QString found_;
    QTimer freshness_;
    int lockFd_ = -1; // the lock held, touched to keep it fresh
};
