// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window stands and how large it is: the stored placement of
// conf.dat, the minimum size and the design size, all counted with the frame.
#include "ui/main/MainWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
constexpr QSize kDesignClientSize{574, 347};
constexpr QSize kMinimumWindowSize{133, 400}; // frame included
} // namespace

kvarnis::storage::WindowFrame MainWindow::storedFrame() const {
    const QRect frame = frameGeometry();
    return {frame.y(), frame.x(), frame.width(), frame.height()};
}

QPoint titleBarOnScreen(const QRect& titleBar, const QList<QRect>& screens) {
    const auto gap = [](int lo, int hi, int screenLo, int screenHi) {
        return std::max({0, screenLo - hi, lo - screenHi});
    };
    const QRect* nearest = nullptr;
    int nearestGap = std::numeric_limits<int>::max();
    for (const QRect& screen : screens) {
        if (screen.intersects(titleBar)) {
            return titleBar.topLeft(); // some of it shows: the user's placement stands
        }
        const int distance = gap(titleBar.left(), titleBar.right(), screen.left(), screen.right()) +
                             gap(titleBar.top(), titleBar.bottom(), screen.top(), screen.bottom());
        if (distance < nearestGap) {
            nearestGap = distance;
            nearest = &screen;
        }
    }
    if (nearest == nullptr) {
        return titleBar.topLeft();
    }
    // Only along an axis where the bar misses the screen, and only as far as
    // it takes to bring the whole bar onto it.
    const auto bring = [](int lo, int length, int screenLo, int screenHi) {
        if (lo + length - 1 >= screenLo && lo <= screenHi) {
            return lo;
        }
        return std::clamp(lo, screenLo, std::max(screenLo, screenHi - length + 1));
    };
    return {bring(titleBar.left(), titleBar.width(), nearest->left(), nearest->right()),
            bring(titleBar.top(), titleBar.height(), nearest->top(), nearest->bottom())};
}

namespace {
// A length longer than the screen's free area (stored at a smaller scale, or
// on a larger screen) is shrunk to it; the window then fits only from the
// area's edge.
void fitLength(std::optional<int>& start, std::optional<int>& length, int roomStart,
               int roomLength) {
    if (length && *length > roomLength) {
        length = roomLength;
        if (start) {
            start = roomStart;
        }
    }
}
} // namespace

void MainWindow::applyPlacement(const kvarnis::storage::WindowPlacement& stored) {
    kvarnis::storage::WindowPlacement placement = stored;
    const QScreen* screen =
        QGuiApplication::screenAt({stored.left.value_or(x()), stored.top.value_or(y())});
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        fitLength(placement.left, placement.width, room.left(), room.width());
        fitLength(placement.top, placement.height, room.top(), room.height());
    }
    storedWidth_ = placement.width;
    storedHeight_ = placement.height;
    if (placement.top && placement.left) {
        // move() places the frame.
        move(onScreen({*placement.left, *placement.top}));
    }
    // A coordinate whose partner is the system's choice waits until the
    // system has placed the window; and only then is the frame, and so the
    // title bar, known for the last check that the bar can be reached.
    pendingTop_ = placement.top;
    pendingLeft_ = placement.left;
    placementPending_ = placement.top || placement.left;
    // The size waits for the frame to be known.
    fitStoredSize();
}

QPoint MainWindow::onScreen(QPoint frameTopLeft) const {
    const int width = storedWidth_.value_or(frameGeometry().width());
    const int framed = geometry().top() - frameGeometry().top();
    const int titleHeight =
        framed > 0 ? framed : style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.append(screen->geometry());
    }
    return titleBarOnScreen(QRect(frameTopLeft, QSize(width, std::max(1, titleHeight))), screens);
}

void MainWindow::applyPendingPlacement() {
    if (!placementPending_) {
        return;
    }
    placementPending_ = false;
    const QPoint chosen = frameGeometry().topLeft();
    const QPoint wanted =
        onScreen({pendingLeft_.value_or(chosen.x()), pendingTop_.value_or(chosen.y())});
    if (wanted != chosen) {
        move(wanted);
    }
}

void MainWindow::fitStoredSize() {
    if (!storedWidth_ && !storedHeight_) {
        return;
    }
    if (fittedSize_ && size() != *fittedSize_) {
        // Sized by someone else since (the user, the window manager): theirs stands.
        storedWidth_.reset();
        storedHeight_.reset();
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    resize(storedWidth_ ? *storedWidth_ - frame.width() : width(),
           storedHeight_ ? *storedHeight_ - frame.height() : height());
    fittedSize_ = size();
    if (!frame.isNull()) {
        storedWidth_.reset();
        storedHeight_.reset();
    }
}

void MainWindow::applyMinimumSize() {
    // The limit counts the frame, which is known only once the window is managed.
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(std::max(0, kMinimumWindowSize.width() - frame.width()),
                   std::max(0, kMinimumWindowSize.height() - frame.height()));
}

void MainWindow::resizeToDesign() {
    resize(kDesignClientSize.width(),
           std::max(kDesignClientSize.height() + menuBar()->sizeHint().height(), minimumHeight()));
}

bool MainWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::WindowStateChange) {
        applyMinimumSize();
        if (isVisible()) {
            fitStoredSize();
        }
    }
    if (event->type() == QEvent::Move && isVisible() && frameGeometry() != geometry()) {
        // Framed and placed by the window manager.
        applyPendingPlacement();
    }
    return handled;
}
