// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <streambuf>
#include <vector>

namespace kvarnis::storage {

// Why a file could not be read.
enum class ReadFault {
    Missing,        // no such file
    NotRegularFile, // a folder, a FIFO, a device
    CannotOpen,     // no permission and the like
    ReadFailed,     // the system reported an error while reading
    TooLarge,       // above the limit the reader set
};

class ReadError : public std::runtime_error {
  public:
    ReadError(ReadFault fault, int systemError)
        : std::runtime_error("read error"), fault_(fault), systemError_(systemError) {}
    [[nodiscard]] ReadFault fault() const { return fault_; }
    // errno, or 0 when the system reported nothing.
    [[nodiscard]] int systemError() const { return systemError_; }

  private:
    ReadFault fault_;
    int systemError_;
};

// A regular file open for reading. Anything else is refused before a byte is
// read: opening a FIFO would wait for a writer for ever, and a device such as
// /dev/zero never ends.
class InputFile {
  public:
    // Throws ReadError.
    explicit InputFile(const std::filesystem::path& file);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to `size` bytes into `into`; 0 at the end of the file. Throws ReadError.
    std::size_t read(char* into, std::size_t size);
    // The size the system gave when the file was opened.
    [[nodiscard]] std::uint64_t size() const { return size_; }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The file as a stream, read in blocks. A failed read throws ReadError out of
// the stream's calls.
class InputFileBuffer : public std::streambuf {
  public:
    explicit InputFileBuffer(InputFile& file) : file_(file), block_(64 * 1024) {}

  protected:
    int_type underflow() override;

  private:
    InputFile& file_;
    std::vector<char> block_;
};

} // namespace kvarnis::storage
