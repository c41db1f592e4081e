#include "ui/main/BoardText.h"

#include <QStringDecoder>

QString decodeCp1251(std::string_view bytes) {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString cellDisplayText(const kvarnis::Board& board, kvarnis::Cell cell) {
    const kvarnis::CellText kind = board.kind(cell);
    if (kind == kvarnis::CellText::Other) {
        return decodeCp1251(board.text(cell));
    }
    return QString::fromLatin1(kvarnis::knownText(kind));
}
