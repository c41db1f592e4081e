// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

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
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    explicit SingleInstance(const std::filesystem::path& folder);

    enum class Claim {
        First,      // this copy holds the folder
        Woken,      // the copy that holds it was asked to show its window
        Unanswered, // it holds the folder and did not answer in time
    };
    // Takes the lock or, while another copy holds it, asks that copy to show
    // itself; a copy that is only starting or closing is waited for, at most
    // `limit`. A folder where no lock can be made is taken as this copy's.
    Claim claim(std::chrono::milliseconds limit);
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

    std::filesystem::path folder_;
    QLockFile lock_;
    QString serverName_;
    QLocalServer server_;
};
