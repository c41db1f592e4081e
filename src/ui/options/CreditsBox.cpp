// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/CreditsBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace kvarnis::ui {

CreditsBox::CreditsBox(QWidget* parent) : QWidget(parent) {}

void CreditsBox::copyFrom(const QImage& image) {
    if (!isVisible()) {
        return;
    }
    // The image may be of a higher pixel ratio than 1: its pixels are copied as they are.
    shown_ = QPixmap::fromImage(image.copy(QRect(QPoint(0, 0), size() * image.devicePixelRatio())));
    update();
}

void CreditsBox::paintEvent(QPaintEvent* /*event*/) {
    if (shown_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown_);
}

// A click is a left release over the box. A double click brings two releases,
// so it also counts as two clicks.
void CreditsBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void CreditsBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}

void CreditsBox::hideEvent(QHideEvent* /*event*/) {
    shown_ = QPixmap();
}

} // namespace kvarnis::ui
