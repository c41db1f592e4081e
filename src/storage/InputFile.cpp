// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvarnis::storage {

InputFile::InputFile(const std::filesystem::path& file) {
    // Some devices act when they are opened: look before opening.
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        throw ReadError(ReadFault::NotRegularFile, 0);
    }
    // Without O_NONBLOCK, opening a FIFO waits until someone writes to it; and
    // what was looked at may have been replaced since.
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        const int error = errno;
        throw ReadError(error == ENOENT ? ReadFault::Missing : ReadFault::CannotOpen, error);
    }
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        ::close(fd_);
        throw ReadError(ReadFault::CannotOpen, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd_);
        throw ReadError(ReadFault::NotRegularFile, 0);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
    // A regular file never blocks; reads go back to the ordinary mode all the same.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

InputFile::~InputFile() {
    ::close(fd_);
}

std::size_t InputFile::read(char* into, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, into, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw ReadError(ReadFault::ReadFailed, errno);
        }
    }
}

InputFileBuffer::int_type InputFileBuffer::underflow() {
    const std::size_t got = file_.read(block_.data(), block_.size());
    if (got == 0) {
        return traits_type::eof();
    }
    setg(block_.data(), block_.data(), block_.data() + got);
    return traits_type::to_int_type(block_[0]);
}

} // namespace kvarnis::storage
