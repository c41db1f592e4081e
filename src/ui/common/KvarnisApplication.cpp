// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/KvarnisApplication.h"

#include "ui/common/Guarded.h"

#include "ui/common/Icons.h"
#include "ui/common/Language.h"
#include "ui/common/UiFonts.h"

#include "kvarnis/InstallLayout.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QWidget>

#include <new>
#include <utility>

namespace {
KvarnisApplication::ErrorSink& errorSink() {
    static KvarnisApplication::ErrorSink sink;
    return sink;
}

QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("KvarnisApplication",
                                           "Недостаточно памяти для этого действия.");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("KvarnisApplication", "Неизвестная ошибка.");
    }
}
} // namespace

KvarnisApplication::KvarnisApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Task bars and launchers take the program's name, "Кварн", from this
    // entry; the window captions stay exactly as they are.
    setDesktopFileName(QString::fromLatin1(kvarnis::install::kAppId));
    setWindowIcon(applicationIcon());
    installFontFallbacks();
    programTexts_ = new QTranslator(this);
    qtTexts_ = new QTranslator(this);
    // Russian until the program is told otherwise, as the classic game spoke.
    useLanguage(kOwnLanguage);
}

void KvarnisApplication::useLanguage(const QString& code) {
    for (QTranslator* translator : {programTexts_, qtTexts_}) {
        removeTranslator(translator);
    }
    language_ = code;
    if (code != kOwnLanguage &&
        programTexts_->load(QStringLiteral(":/translations/kvarnis_%1.qm").arg(code))) {
        installTranslator(programTexts_);
    }
    // Qt's own dialogs and buttons speak the same, where the system has their
    // translation (Qt's own texts are English).
    if (qtTexts_->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(qtTexts_);
    }
}

bool KvarnisApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        auto* widget = qobject_cast<QWidget*>(receiver);
        reportError(std::current_exception(), widget);
    }
    return false;
}

void KvarnisApplication::setErrorSink(ErrorSink sink) {
    errorSink() = std::move(sink);
}

void KvarnisApplication::showError(const QString& message, QWidget* parent) {
    QWidget* window = parent != nullptr ? parent->window() : nullptr;
    if (errorSink()) {
        errorSink()(message, window);
        return;
    }
    if (window == nullptr || !window->isVisible()) {
        window = QApplication::activeWindow();
    }
    QMessageBox box(QMessageBox::Critical, tr("Кварн"), message, QMessageBox::Ok, window);
    // Above a window that stays on top the box must stay on top too, or it
    // would open unseen behind the very window it speaks of.
    if (window != nullptr && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box.exec();
}

void KvarnisApplication::showNotice(const QString& message, QWidget* parent) {
    QWidget* window = parent != nullptr ? parent->window() : nullptr;
    if (errorSink()) {
        errorSink()(message, window);
        return;
    }
    auto* box =
        new QMessageBox(QMessageBox::Warning, tr("Кварн"), message, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void reportError(std::exception_ptr error, QWidget* parent) {
    KvarnisApplication::showError(messageOf(std::move(error)), parent);
}

void runRoutine(const std::function<void()>& routine, QWidget* parent) {
    guarded(parent, routine)();
}
