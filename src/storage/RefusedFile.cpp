// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/RefusedFile.h"

#include "AtomicFile.h"
#include "ShownText.h"

#include <cerrno>
#include <cstdio>

namespace kvarnis::storage {

std::filesystem::path refusedFilePath(const std::filesystem::path& file) {
    std::filesystem::path refused = file;
    refused += ".refused";
    return refused;
}

SetAside setRefusedFileAside(const std::filesystem::path& file, std::string_view refusal) {
    const std::filesystem::path refused = refusedFilePath(file);
    const std::string shown = "«" + shownPath(refused) + "»";
    if (std::rename(file.c_str(), refused.c_str()) != 0) {
        return {std::string(refusal) + " Переименовать его в " + shown +
                    " не удалось: " + systemReason(errno, true) + "; он оставлен на месте.",
                std::nullopt};
    }
    syncFolder(file.parent_path());
    return {std::string(refusal) + " Файл переименован в " + shown + ".", refused};
}

} // namespace kvarnis::storage
