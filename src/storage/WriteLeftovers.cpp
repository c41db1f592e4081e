// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/WriteLeftovers.h"

#include "AtomicFile.h"
#include "storage/AppDir.h"
#include "storage/ExtraFile.h"
#include "storage/MatchFile.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

namespace kvarnis::storage {

namespace {

constexpr std::size_t kOlderLetters = 6; // mkstemp's "XXXXXX"

bool isNameLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

// `name` is `base`, a dot, and `letters` letters or digits.
bool endsInLetters(std::string_view name, std::size_t letters, std::string_view& base) {
    // The 2 stands for the dot and at least one character of base; the test also keeps the
    // subtractions below from wrapping. In "conf.dat.a1B2c3" the dot is at 15 - 6 - 1 = 8.
    if (name.size() < letters + 2 || name[name.size() - letters - 1] != '.') {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - letters);
    // Set even when the tail then fails the letter test, so base is to be used only after a true
    // result.
    base = name.substr(0, name.size() - letters - 1);
    return std::all_of(tail.begin(), tail.end(), isNameLetter);
}

bool isGameFileName(std::string_view base) {
    constexpr std::string_view kSuffix = ".dorv";
    // A name that is nothing but the suffix does not count as a game file.
    if (base.size() <= kSuffix.size()) {
        return false;
    }
    const std::string_view tail = base.substr(base.size() - kSuffix.size());
    return std::equal(tail.begin(), tail.end(), kSuffix.begin(), [](char a, char b) {
        // Only ASCII capitals of the name are lowered, so the suffix itself must be written in
        // lower case.
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Accepts two shapes: the temporary prefix with its exact number of letters, or a known file's
// name followed by a dot and six letters. The base is checked in the second so that an unrelated
// file that merely ends that way is kept.
bool isLeftover(std::string_view name) {
    std::string_view base;
    if (name.starts_with(kTemporaryFilePrefix) &&
        name.size() == kTemporaryFilePrefix.size() + kTemporaryFileLetters) {
        const std::string_view tail = name.substr(kTemporaryFilePrefix.size());
        return std::all_of(tail.begin(), tail.end(), isNameLetter);
    }
    if (!endsInLetters(name, kOlderLetters, base)) {
        return false;
    }
    // An empty folder is passed because the base is a bare file name, with no folder to compare.
    const std::filesystem::path none;
    for (const auto& settings :
         {confFilePath(none), fontFilePath(none), extraFilePath(none), matchFilePath(none)}) {
        if (base == settings.native()) {
            return true;
        }
    }
    return isGameFileName(base);
}

} // namespace

// Looks at the folder's own entries only, without going into subfolders, and returns the paths it
// did remove. A folder that cannot be opened gives an empty list, not an exception.
std::vector<std::filesystem::path> removeWriteLeftovers(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    // An error while stepping ends the walk; what was removed until then is still returned.
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::filesystem::directory_entry& entry = *entries;
        std::error_code typeError;
        // is_regular_file follows links, so the separate is_symlink test is what keeps a link to a
        // regular file from being removed.
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError) ||
            !isLeftover(entry.path().filename().native())) {
            continue;
        }
        std::error_code removeError;
        // A file that cannot be removed, or is already gone, is left out of the list and the walk
        // goes on.
        if (std::filesystem::remove(entry.path(), removeError)) {
            removed.push_back(entry.path());
        }
    }
    return removed;
}

} // namespace kvarnis::storage
