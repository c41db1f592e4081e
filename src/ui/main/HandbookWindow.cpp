// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/HandbookWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QUrl kCrossedRow(QStringLiteral("kvarnis:crossed-row"));
} // namespace

QString HandbookWindow::documentFor(const QString& language) {
    const QString own = QStringLiteral(":/handbook/handbook_%1.html").arg(language);
    return QFile::exists(own) ? own : QStringLiteral(":/handbook/handbook_en.html");
}

HandbookWindow::HandbookWindow(const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Handbook"));
    setWindowTitle(tr("Руководство"));
    // Closed with the main window, never keeping the program alive.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("HandbookText"));
    text_->setOpenLinks(false);
    layout->addWidget(text_);
    QFile file(documentFor(language));
    if (file.open(QIODevice::ReadOnly)) {
        text_->setHtml(QString::fromUtf8(file.readAll()));
    }
    text_->setAccessibleName(windowTitle());

    // About a page of text on a common screen, never more than the screen.
    QSize size(640, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
}

void HandbookWindow::keyPressEvent(QKeyEvent* event) {
    // The text leaves Esc to its window, which closes as a dialog does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HandbookWindow::setCrossedRowPicture(const QImage& picture) {
    text_->document()->addResource(QTextDocument::ImageResource, kCrossedRow, picture);
    // The layout takes the picture's size only when laid out again.
    text_->document()->markContentsDirty(0, text_->document()->characterCount());
}

void HandbookWindow::open() {
    if (!shownOnce_) {
        shownOnce_ = true;
        text_->moveCursor(QTextCursor::Start);
    }
    showNormal();
    raise();
    activateWindow();
    text_->setFocus();
}
