#include "storage/AppDir.h"

#include "kvarnis/InstallLayout.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>

#include <optional>
#include <system_error>
#include <utility>

namespace kvarnis::storage {

namespace {

std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

std::optional<std::filesystem::path>& fixedAppDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

QString toQString(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

bool isWritableFolder(const std::filesystem::path& folder) {
    const QString base = folder.empty() ? QDir::currentPath() : toQString(folder);
    if (!QFileInfo(base).isDir()) {
        return false;
    }
    QTemporaryFile probe(QDir(base).filePath(QStringLiteral(".kvarnis-probe-XXXXXX")));
    return probe.open(); // removed again when the probe goes
}

bool isInstalledProgramFolder(const std::filesystem::path& programFolder) {
    std::error_code ec;
    return !programFolder.empty() &&
           std::filesystem::is_regular_file(programFolder / install::kMetainfoFromGame, ec);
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
    const QString program = QCoreApplication::applicationDirPath();
    if (program.isEmpty()) {
        return {};
    }
    return chooseAppDir(toPath(program),
                        toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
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
