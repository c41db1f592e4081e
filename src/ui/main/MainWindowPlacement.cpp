// Where the main window stands and how large it is: the stored placement of
// conf.dat, the minimum size and the design size, all counted with the frame.
#include "ui/main/TForm1.h"

#include <QEvent>
#include <QMenuBar>

#include <algorithm>

namespace {
constexpr QSize kDesignClientSize{574, 347};
constexpr QSize kMinimumWindowSize{133, 400}; // frame included
} // namespace

kvarnis::storage::WindowFrame TForm1::storedFrame() const {
    const QRect frame = frameGeometry();
    return {frame.y(), frame.x(), frame.width(), frame.height()};
}

void TForm1::applyPlacement(const kvarnis::storage::WindowPlacement& placement) {
    // move() places the frame; the size waits for the frame to be known.
    if (placement.top || placement.left) {
        move(placement.left.value_or(x()), placement.top.value_or(y()));
    }
    storedWidth_ = placement.width;
    storedHeight_ = placement.height;
    fitStoredSize();
}

void TForm1::fitStoredSize() {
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

void TForm1::applyMinimumSize() {
    // The limit counts the frame, which is known only once the window is managed.
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(std::max(0, kMinimumWindowSize.width() - frame.width()),
                   std::max(0, kMinimumWindowSize.height() - frame.height()));
}

void TForm1::resizeToDesign() {
    resize(kDesignClientSize.width(),
           std::max(kDesignClientSize.height() + menuBar()->sizeHint().height(), minimumHeight()));
}

bool TForm1::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::WindowStateChange) {
        applyMinimumSize();
        if (isVisible()) {
            fitStoredSize();
        }
    }
    return handled;
}
