/*
 * Turns exceptions that escape event handling into an error message, so that the event loop goes
 * on. notify() wraps the dispatch and passes what it catches to showError(), which calls the sink
 * set by setErrorSink() or, with none set, opens a message box. runRoutine() brings a plain
 * function under the same handling by sending a private event to a short-lived receiver, which
 * puts the call inside notify().
 */
#include "KvarnisApplication.h"

#include "Icons.h"

#include "kvarnis/InstallLayout.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>
#include <utility>

namespace {
KvarnisApplication::ErrorSink& errorSink() {
    // Built on first use, so a sink can be set before any application object exists. Empty until
    // then, which selects the message box.
    static KvarnisApplication::ErrorSink sink;
    return sink;
}

const QEvent::Type kRoutineEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class RoutineEvent final : public QEvent {
  public:
    explicit RoutineEvent(const std::function<void()>& routine)
        : QEvent(kRoutineEvent), routine_(routine) {}
    void run() const { routine_(); }

  private:
    // Only a reference: sendEvent() returns after the routine has run, so it stays valid. A posted
    // event would outlive it.
    const std::function<void()>& routine_;
};

class RoutineRunner final : public QObject {
  public:
    bool event(QEvent* event) override {
        if (event->type() == kRoutineEvent) {
            // The cast holds because only RoutineEvent carries this registered type.
            static_cast<RoutineEvent*>(event)->run();
            return true;
        }
        return QObject::event(event);
    }
};
} // namespace

KvarnisApplication::KvarnisApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Task bars and launchers take the program's name, "Кварн", from this
    // entry; the window captions stay exactly as they are.
    setDesktopFileName(QString::fromLatin1(kvarnis::install::kAppId));
    setWindowIcon(applicationIcon());
    // The game speaks Russian; so should Qt's own dialogs and buttons, where
    // the system has their translation.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(translator);
    }
}

bool KvarnisApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QStringLiteral("Неизвестная ошибка."));
    }
    // After an exception the event counts as not handled.
    return false;
}

void KvarnisApplication::setErrorSink(ErrorSink sink) {
    errorSink() = std::move(sink);
}

void KvarnisApplication::showError(const QString& message) {
    if (errorSink()) {
        errorSink()(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Кварн"), message);
}

void runRoutine(const std::function<void()>& routine) {
    if (qobject_cast<KvarnisApplication*>(QCoreApplication::instance()) == nullptr) {
        // Without our application nothing would catch it: catch here.
        try {
            routine();
        } catch (const std::exception& error) {
            KvarnisApplication::showError(QString::fromUtf8(error.what()));
        }
        return;
    }
    RoutineRunner runner;
    RoutineEvent event(routine);
    QCoreApplication::sendEvent(&runner, &event);
}
