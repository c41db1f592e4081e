#pragma once

#include <QApplication>
#include <QString>

#include <functional>

// The application with the one place where exceptions end: every event is
// dispatched inside notify(), which shows a failure in the error box and lets
// the program run on.
class KvarnisApplication : public QApplication {
    Q_OBJECT

  public:
    KvarnisApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where error messages go; by default a message box. Tests collect them.
    using ErrorSink = std::function<void(const QString&)>;
    static void setErrorSink(ErrorSink sink);
    static void showError(const QString& message);
};

// Runs a start-up routine as an event of its own, so that an exception inside
// it ends only that routine and reaches the same handler as any other.
void runRoutine(const std::function<void()>& routine);
