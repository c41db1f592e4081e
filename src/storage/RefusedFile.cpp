// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/RefusedFile.h"

#include "AtomicFile.h"
#include "Message.h"
#include "ShownText.h"

#include <cerrno>
#include <cstdio>

namespace kvarnis::storage {

// Moves a refused file out of the way by adding ".refused" to its name. The caller gets the
// message to show, and the new path only if the rename succeeded.
std::filesystem::path refusedFilePath(const std::filesystem::path& file) {
    std::filesystem::path refused = file;
    refused += ".refused";
    return refused;
}

SetAside setRefusedFileAside(const std::filesystem::path& file, std::string_view refusal) {
    const std::filesystem::path refused = refusedFilePath(file);
    const std::string shown = shownPath(refused);
    // On POSIX an earlier refused file is replaced, so only the latest is kept. errno is read
    // first thing below, before another call can change it.
    if (std::rename(file.c_str(), refused.c_str()) != 0) {
        const std::string reason = systemReason(errno, true);
        return {message(QT_TRANSLATE_NOOP(
                            "storage",
                            "%1 Переименовать его в «%2» не удалось: %3; он оставлен на месте."),
                        {std::string(refusal), shown, reason}),
                std::nullopt};
    }
    syncFolder(file.parent_path());
    return {message(QT_TRANSLATE_NOOP("storage", "%1 Файл переименован в «%2»."),
                    {std::string(refusal), shown}),
            refused};
}

} // namespace kvarnis::storage
