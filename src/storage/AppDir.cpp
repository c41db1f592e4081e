// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/AppDir.h"

#include "kvarnis/InstallLayout.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace kvarnis::storage {

namespace {

std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

std::optional<std::filesystem::path>& fixedAppDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

// The executable's folder as the system's own bytes. A folder name that is not
// UTF-8 (a Windows code page, from an archive) does not survive a trip through
// QString, so the link is read here; Qt's answer serves only without /proc.
std::filesystem::path executableFolder() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && executable.is_absolute()) {
        return executable.parent_path();
    }
    const QString program = QCoreApplication::applicationDirPath();
    if (!program.isEmpty() && std::filesystem::is_directory(toPath(program), ec)) {
        return toPath(program);
    }
    return {};
}

} // namespace

bool isWritableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path base = folder.empty() ? std::filesystem::path(".") : folder;
    if (!std::filesystem::is_directory(base, ec)) {
        return false;
    }
    std::string probe = (base / ".kvarnis-probe-XXXXXX").native();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool isInstalledProgramFolder(const std::filesystem::path& programFolder) {
    std::error_code ec;
    return !programFolder.empty() &&
           std::filesystem::is_regular_file(programFolder / install::kMetainfoFromGame, ec);
}

bool isPerUserFolder(const std::filesystem::path& folder) {
    return !folder.empty() &&
           folder == toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

std::filesystem::path chooseAppDir(const std::filesystem::path& programFolder,
                                   const std::filesystem::path& userFolder) {
    // An installed game never writes beside itself, even when it could (run
    // as root); without a per-user folder it takes the current folder (empty).
    // A portable one stays beside itself whenever it can.
    const bool installed = isInstalledProgramFolder(programFolder);
    if (!installed && (isWritableFolder(programFolder) || userFolder.empty())) {
        return programFolder;
    }
    if (userFolder.empty()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(userFolder, ec);
    // When even that fails, Start reports it while creating the save folder.
    return userFolder;
}

void setAppDirForProcess(std::filesystem::path dir) {
    fixedAppDir() = std::move(dir);
}

std::filesystem::path appDir() {
    if (fixedAppDir()) {
        return *fixedAppDir();
    }
    const std::filesystem::path user =
        toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const std::filesystem::path program = executableFolder();
    if (program.empty()) {
        // Never the folder the program was started from: it may be anyone's.
        return chooseAppDir(user, user);
    }
    return chooseAppDir(program, user);
}

std::filesystem::path confFilePath(const std::filesystem::path& dir) {
    return dir / "conf.dat";
}

std::filesystem::path fontFilePath(const std::filesystem::path& dir) {
    return dir / "Font.dat";
}

std::filesystem::path saveFolderPath(const std::filesystem::path& dir) {
    return dir / "save";
}

std::filesystem::path ensureSaveFolder(const std::filesystem::path& dir) {
    const std::filesystem::path folder = saveFolderPath(dir);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directory(folder, ec);
        if (ec || !std::filesystem::is_directory(folder, ec)) {
            throw SettingsError("Невозможно создать папку сохранения. Глюкс.");
        }
    }
    return folder;
}

} // namespace kvarnis::storage
