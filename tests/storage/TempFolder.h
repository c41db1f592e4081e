// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace kvarnis::storage::testing {

// A fresh folder for one test, removed afterwards.
class TempFolder {
  public:
    // The name is rebuilt from the QTemporaryDir at each call, so nothing has to be kept in step
    // with it.
    [[nodiscard]] std::filesystem::path path() const {
        return std::filesystem::path(dir_.path().toStdString());
    }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const {
        return path() / name;
    }

  private:
    // Makes the folder when constructed and deletes it with its contents when destroyed. Being
    // uncopyable, it makes TempFolder uncopyable too, so one folder has one owner.
    QTemporaryDir dir_;
};

inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just as an empty file does.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace kvarnis::storage::testing
