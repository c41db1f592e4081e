// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include "Message.h"

#include "ShownText.h"

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvarnis::storage {

namespace {

constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

[[noreturn]] void fail(int error) {
    throw WriteError(systemReason(error, true));
}

// A settings file kept elsewhere through a link stays where it is.
std::filesystem::path finalTarget(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_symlink(file, ec)) {
        auto target = std::filesystem::canonical(file, ec);
        if (!ec) {
            return target;
        }
    }
    return file;
}

std::filesystem::path temporaryName(const std::filesystem::path& folder) {
    thread_local std::mt19937 random{std::random_device{}()};
    std::string name(kTemporaryFilePrefix);
    std::uniform_int_distribution<std::size_t> letter(0, kNameLetters.size() - 1);
    for (std::size_t i = 0; i < kTemporaryFileLetters; ++i) {
        name.push_back(kNameLetters[letter(random)]);
    }
    return folder / name;
}

// Tries names until one is free; `make` returns 0 or an errno.
template <class Make>
std::filesystem::path freeName(const std::filesystem::path& folder, Make make) {
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path name = temporaryName(folder);
        const int error = make(name);
        if (error == 0) {
            return name;
        }
        if (error != EEXIST || attempt == 100) {
            fail(error);
        }
    }
}

bool refusesUnnamedFiles(int error) {
    // EISDIR: a kernel without O_TMPFILE takes the flag for O_DIRECTORY.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The new file until it has taken the target's place. On Linux it has no name
// until it is complete, so a kill leaves nothing; where the file system has no
// unnamed files it carries a temporary name of the program's own from the
// start. It is created with the permissions it will have (a new file) or with
// none beyond the old file's, the process's umask applied by the system, which
// is therefore never read.
class NewFile {
  public:
    NewFile(const std::filesystem::path& folder, mode_t mode, TemporaryFile kind)
        : folder_(folder.empty() ? std::filesystem::path(".") : folder) {
        if (kind == TemporaryFile::UnnamedWherePossible && ::access("/proc/self/fd", X_OK) == 0) {
            fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                return;
            }
            if (!refusesUnnamedFiles(errno)) {
                fail(errno);
            }
        }
        name_ = freeName(folder_, [&](const std::filesystem::path& name) {
            fd_ = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode);
            return fd_ >= 0 ? 0 : errno;
        });
    }
    ~NewFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!name_.empty() && !placed_) {
            ::unlink(name_.c_str());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail(errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // The bytes on the disk, then a name for them, then the target's name.
    void placeAt(const std::filesystem::path& target, std::optional<mode_t> exactMode) {
        if (exactMode) {
            // The umask may have taken bits the old file had.
            (void)::fchmod(fd_, *exactMode);
        }
        if (::fsync(fd_) != 0) {
            fail(errno);
        }
        if (name_.empty()) {
            // Only now does the file get a name: for the moment of the rename.
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            name_ = freeName(folder_, [&](const std::filesystem::path& name) {
                return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(),
                                AT_SYMLINK_FOLLOW) == 0
                           ? 0
                           : errno;
            });
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            fail(errno);
        }
        if (::rename(name_.c_str(), target.c_str()) != 0) {
            fail(errno);
        }
        placed_ = true;
    }

  private:
    std::filesystem::path folder_;
    std::filesystem::path name_; // empty while the file has none
    int fd_ = -1;
    bool placed_ = false;
};

} // namespace

void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // The file is in place already; a folder that cannot be synced is no failure of the save.
        (void)::fsync(fd);
        ::close(fd);
    }
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         TemporaryFile kind) {
    const std::filesystem::path target = finalTarget(file);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        throw WriteError(
            S_ISDIR(existing.st_mode)
                ? message(QT_TRANSLATE_NOOP("storage", "на его месте папка"))
                : message(QT_TRANSLATE_NOOP("storage", "на его месте не обычный файл")));
    }
    const mode_t oldMode = existing.st_mode & 07777;
    NewFile created(target.parent_path(), exists ? oldMode & 0777 : 0666, kind);
    created.write(bytes);
    created.placeAt(target, exists ? std::optional<mode_t>(oldMode) : std::nullopt);
    syncFolder(target.parent_path());
}

} // namespace kvarnis::storage
