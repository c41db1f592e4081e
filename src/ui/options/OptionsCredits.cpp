// SPDX-License-Identifier: GPL-3.0-or-later
// The credits scroller on the "about" page: an off-screen picture redrawn by
// the timer every tick and copied onto the paint box.
#include "ui/options/OptionsWindow.h"

#include "ui/options/Credits.h"
#include "ui/options/CreditsBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
// The scroll image's height in the window's pixels, whatever the screen's ratio.
int scrollHeight(const QImage& image) {
    return qRound(image.height() / image.devicePixelRatio());
}
} // namespace

void OptionsWindow::makeScrollImage() {
    // At the screen's own pixel ratio, so that the text is as sharp as any other.
    const qreal ratio = creditsBox_->devicePixelRatioF();
    scrollImage_ = QImage(creditsBox_->size() * ratio, QImage::Format_RGB32);
    scrollImage_.setDevicePixelRatio(ratio);
    scrollImage_.fill(Qt::black);
    scrollFont_ = QFont(QStringLiteral("Comic Sans MS"), 8);
}

void OptionsWindow::followTab(int tab) {
    if (tab == static_cast<int>(OptionsTab::About)) {
        // The first line starts just below the lower edge.
        scrollOffset_ = scrollHeight(scrollImage_);
        creditsTimer_->start();
    } else {
        creditsTimer_->stop();
    }
}

void OptionsWindow::scrollCredits() {
    --scrollOffset_;
    if (scrollOffset_ < kvarnis::ui::kCreditsLastOffset) {
        scrollOffset_ = scrollHeight(scrollImage_) + 2;
    }
    if (scrollImage_.isNull()) {
        return;
    }
    if (scrollImage_.devicePixelRatio() != creditsBox_->devicePixelRatioF()) {
        makeScrollImage(); // the window went to a screen of another ratio
    }
    QPainter painter(&scrollImage_);
    // The background is the black picture stretched over the whole image.
    if (const QPixmap pixmap = blackPicture_->pixmap(); !pixmap.isNull()) {
        painter.drawPixmap(QRect(QPoint(0, 0), creditsBox_->size()), pixmap, QRect(0, 0, 6, 6));
    }
    painter.setFont(scrollFont_);
    painter.setPen(Qt::white);
    const int ascent = QFontMetrics(scrollFont_).ascent();
    for (const kvarnis::ui::CreditsLine& line : kvarnis::ui::creditsLines()) {
        painter.drawText(line.x, scrollOffset_ + line.dy + ascent, QString::fromUtf8(line.text));
    }
    painter.end();
    creditsBox_->copyFrom(scrollImage_);
}

void OptionsWindow::pauseOrResumeCredits() {
    if (creditsTimer_->isActive()) {
        creditsTimer_->stop();
    } else {
        creditsTimer_->start();
    }
}

void OptionsWindow::restartCredits() {
    scrollOffset_ = scrollHeight(scrollImage_) + 2;
}
