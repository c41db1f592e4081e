// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

namespace kvarnis::ui {

// The credits scroller's paint box PSB. It has no drawing of its own: it shows
// what the last timer tick copied into it, and is blank again after it was
// hidden, until the next tick.
class CreditsBox : public QWidget {
    Q_OBJECT

  public:
    explicit CreditsBox(QWidget* parent = nullptr);

    // Copies the image at 0,0 with the box's width and height; a hidden box
    // takes nothing.
    void copyFrom(const QImage& image);
    [[nodiscard]] bool isBlank() const { return shown_.isNull(); }

  signals:
    void clicked();
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QPixmap shown_;
};

} // namespace kvarnis::ui
