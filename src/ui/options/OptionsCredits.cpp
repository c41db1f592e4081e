// SPDX-License-Identifier: GPL-3.0-or-later
// The credits scroller on the "about" page: an off-screen picture redrawn by
// the timer every tick and copied onto the paint box PSB.
#include "ui/options/TFOpt.h"

#include "ui/options/Credits.h"
#include "ui/options/CreditsBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTimer>

void TFOpt::CreateBasicImage() {
    scrollImage_ = QImage(PSB->size(), QImage::Format_RGB32);
    scrollImage_.fill(Qt::black);
    scrollFont_ = QFont(QStringLiteral("Comic Sans MS"), 8);
}

void TFOpt::PapChange(int newTab) {
    if (newTab == static_cast<int>(OptionsTab::About)) {
        // The first line starts just below the lower edge.
        scrollOffset_ = scrollImage_.height();
        ScrollText->start();
    } else {
        ScrollText->stop();
    }
}

void TFOpt::ScrollTextTimer() {
    --scrollOffset_;
    if (scrollOffset_ < kvarnis::ui::kCreditsLastOffset) {
        scrollOffset_ = scrollImage_.height() + 2;
    }
    if (scrollImage_.isNull()) {
        return;
    }
    QPainter painter(&scrollImage_);
    // The background is the black picture iblack stretched over the whole image.
    if (const QPixmap pixmap = iblack->pixmap(); !pixmap.isNull()) {
        painter.drawPixmap(scrollImage_.rect(), pixmap, QRect(0, 0, 6, 6));
    }
    painter.setFont(scrollFont_);
    painter.setPen(Qt::white);
    const int ascent = QFontMetrics(scrollFont_).ascent();
    for (const kvarnis::ui::CreditsLine& line : kvarnis::ui::creditsLines()) {
        painter.drawText(line.x, scrollOffset_ + line.dy + ascent, QString::fromUtf8(line.text));
    }
    painter.end();
    PSB->copyFrom(scrollImage_);
}

void TFOpt::PSBClick() {
    if (ScrollText->isActive()) {
        ScrollText->stop();
    } else {
        ScrollText->start();
    }
}

void TFOpt::PSBDblClick() {
    scrollOffset_ = scrollImage_.height() + 2;
}
