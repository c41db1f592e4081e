// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/WholeNumberText.h"

#include "scan/Cell.h"
#include "storage/WholeNumber.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

// A text the parser gives no value for throws, and the message quotes that text as it was entered.
std::int64_t wholeNumberFrom(const QString& text) {
    const auto value = kvarnis::storage::parseWholeNumberSaturated(text.toStdString());
    if (!value) {
        throw std::runtime_error(
            QCoreApplication::translate("WholeNumberText", "«%1» не является целым числом.")
                .arg(text)
                .toStdString());
    }
    return *value;
}

// The two ends differ: a side above the limit throws, while a negative one becomes 0.
int boardSideFrom(const QString& text) {
    const std::int64_t side = wholeNumberFrom(text);
    // Compared in 64 bits before narrowing; cast to a 32-bit int first, 4294967316 would pass as
    // 20.
    if (side > kvarnis::kMaxBoardSide) {
        throw std::runtime_error(QCoreApplication::translate(
                                     "WholeNumberText", "Размер поля %1 больше наибольшего (%2).")
                                     .arg(text)
                                     .arg(kvarnis::kMaxBoardSide)
                                     .toStdString());
    }
    // The side is at most kMaxBoardSide here; -5 comes out as 0.
    return static_cast<int>(std::max<std::int64_t>(side, 0));
}
