// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/SettingsError.h"

#include <filesystem>

namespace kvarnis::storage {

// The program folder AppDir, where conf.dat, Font.dat and the save folder live.
// For an installed game (one whose install layout surrounds its folder) it is
// the per-user application data folder, created when missing. Otherwise (a
// portable copy, the build folder) it is the folder of the executable whenever
// that folder is writable, else the per-user folder. The executable's folder
// is taken as the system's bytes, so that a name in another code page still
// names it; when the system gives no executable path, the per-user folder
// serves, never the folder the program was started from. The paths are the
// system's bytes; a QString made from them may not name the same file.

// Start step 2. Needs a QCoreApplication (for the executable's folder and the
// application name that the per-user folder is named after).
[[nodiscard]] std::filesystem::path appDir();

// Tests that run the windows in-process give them a folder of their own: from
// then on appDir() returns it. The program itself never calls this.
void setAppDirForProcess(std::filesystem::path dir);

// The same choice between two given folders, for tests: programFolder when it
// is no installed game's folder and can be written to, else userFolder, which
// is created when missing. An empty userFolder (no home) leaves a portable
// game in its folder and gives an installed one the current folder.
[[nodiscard]] std::filesystem::path chooseAppDir(const std::filesystem::path& programFolder,
                                                 const std::filesystem::path& userFolder);

// Whether the folder is that of an installed game: the installed metainfo lies
// where the install layout puts it relative to the game's folder.
[[nodiscard]] bool isInstalledProgramFolder(const std::filesystem::path& programFolder);

// Whether the folder is the per-user application data folder (where an
// installed game keeps its files), rather than one beside the executable.
[[nodiscard]] bool isPerUserFolder(const std::filesystem::path& folder);

// Whether a file can be created in the folder (tried, not guessed from the
// permission bits, which say nothing to root or on a read-only mount).
[[nodiscard]] bool isWritableFolder(const std::filesystem::path& folder);

[[nodiscard]] std::filesystem::path confFilePath(const std::filesystem::path& dir);
[[nodiscard]] std::filesystem::path fontFilePath(const std::filesystem::path& dir);
[[nodiscard]] std::filesystem::path saveFolderPath(const std::filesystem::path& dir);

// Start step 4: creates the save folder when it is not there; throws
// SettingsError("Невозможно создать папку сохранения. Глюкс.") when it cannot.
// Returns the folder, the starting folder of the game-file dialogs.
std::filesystem::path ensureSaveFolder(const std::filesystem::path& dir);

} // namespace kvarnis::storage
