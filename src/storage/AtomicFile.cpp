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
    if (!out.open(QIODevice::WriteOnly)) {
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
