#include "AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <stdexcept>

namespace kvarnis::storage {

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    QSaveFile out(QFile::decodeName(QByteArray::fromStdString(file.string())));
    // Writing straight into the target would leave a shortened file behind.
    out.setDirectWriteFallback(false);
    // Unbuffered, so that a write the system cuts short (a full disk, a size
    // limit) shows as a short count here instead of vanishing in a late flush.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw std::runtime_error(out.errorString().toStdString());
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size) {
        const auto reason = out.errorString().toStdString();
        out.cancelWriting();
        throw std::runtime_error(reason);
    }
    if (!out.commit()) {
        throw std::runtime_error(out.errorString().toStdString());
    }
}

} // namespace kvarnis::storage
