// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BoardText.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <string>

// Each byte gives one character, which the shortening overload below relies on. A Qt build without
// this codec falls back to Latin-1: ASCII survives, while a byte such as 0xC0 comes out as À
// instead of the Cyrillic А.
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

QString cellDisplayText(const kvarnis::Board& board, kvarnis::Cell cell, int shown) {
    if (board.kind(cell) != kvarnis::CellText::Other) {
        return cellDisplayText(board, cell);
    }
    // One byte is one character in the Windows Cyrillic code page.
    const std::string bytes = board.text(cell);
    // Raised to 1 before the cast, because a negative count would turn into a huge unsigned one.
    const std::size_t keep = static_cast<std::size_t>(std::max(shown, 1));
    if (bytes.size() <= keep) {
        return decodeCp1251(bytes);
    }
    // Keeps the middle, the part that a centred text shows: 10 bytes with 4 to keep start at (10 -
    // 4) / 2 = 3 and give bytes 3 to 6. The view points into `bytes`, which therefore has to stay
    // a named local.
    return decodeCp1251(std::string_view(bytes).substr((bytes.size() - keep) / 2, keep));
}

// Cells count from 0, the text from 1: Cell{0, 2} reads as column 1, row 3.
QString cellPlace(kvarnis::Cell cell) {
    return QCoreApplication::translate("BoardText", "столбец %1, строка %2")
        .arg(cell.col + 1)
        .arg(cell.row + 1);
}

QString cellSpokenName(const kvarnis::Board& board, kvarnis::Cell cell) {
    using kvarnis::CellText;
    QString what;
    switch (board.kind(cell)) {
    case CellText::Empty:
        what = QCoreApplication::translate("BoardText", "пусто");
        break;
    case CellText::UpperX:
    case CellText::UpperO:
        //: A crossed-out mark, "X" or "O".
        what = QCoreApplication::translate("BoardText", "%1 зачёркнуто")
                   .arg(cellDisplayText(board, cell));
        break;
    case CellText::Other:
        //: A cell holding a text other than a mark (from a hand-edited game file).
        what = QCoreApplication::translate("BoardText", "текст «%1»")
                   .arg(cellDisplayText(board, cell));
        break;
    default:
        what = cellDisplayText(board, cell);
        break;
    }
    return what + QStringLiteral(", ") + cellPlace(cell);
}
