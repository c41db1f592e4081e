// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class QTranslator;
class QWidget;

// The application with the one place where failures end: an exception from
// an event handler, a start-up routine or an action connected to a signal is
// shown in the error box, and the program runs on.
class KvarnisApplication : public QApplication {
    Q_OBJECT

  public:
    KvarnisApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The language the program speaks from now on: "ru", its own texts, or
    // the code of a built-in translation; Qt's own dialogs follow where the
    // system has their translation. Windows made before keep their texts.
    void useLanguage(const QString& code);
    [[nodiscard]] const QString& language() const { return language_; }

    // Where error messages go; by default a message box above `parent`'s
    // window. Tests collect them.
    using ErrorSink = std::function<void(const QString& message, QWidget* parent)>;
    static void setErrorSink(ErrorSink sink);
    static void showError(const QString& message, QWidget* parent = nullptr);
    // The same without waiting for an answer: the window stays usable.
    static void showNotice(const QString& message, QWidget* parent = nullptr);

  private:
    QTranslator* programTexts_ = nullptr;
    QTranslator* qtTexts_ = nullptr;
    QString language_;
};

// Reports what a failed action threw; the one handler every other path uses.
void reportError(std::exception_ptr error, QWidget* parent);

// Runs a start-up routine so that an exception inside it ends only that
// routine and reaches the error box.
void runRoutine(const std::function<void()>& routine, QWidget* parent = nullptr);
