// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include "ShownText.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvarnis::storage {

namespace {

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

mode_t usualMode() {
    // The process's umask can only be read by setting it; there is one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file until it has taken the target's place; removed if it never does.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target)
        : path_(target.native() + ".XXXXXX") {
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            fail(errno);
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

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

    void finish(mode_t mode) {
        // mkostemp gives 0600; the file gets the permissions of the one it replaces.
        (void)::fchmod(fd_, mode);
        if (::fsync(fd_) != 0) {
            fail(errno);
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            fail(errno);
        }
    }

    void renameTo(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            fail(errno);
        }
        renamed_ = true;
    }

  private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// The new directory entry reaches the disk only with its folder.
void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // The file is in place already; a folder that cannot be synced is no failure of the save.
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path target = finalTarget(file);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        throw WriteError(S_ISDIR(existing.st_mode) ? "на его месте папка"
                                                   : "на его месте не обычный файл");
    }
    TemporaryFile temporary(target);
    temporary.write(bytes);
    temporary.finish(exists ? existing.st_mode & 07777 : usualMode());
    temporary.renameTo(target);
    syncFolder(target.parent_path());
}

} // namespace kvarnis::storage
