// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP (the terminal or the session going away) and SIGINT turned
// into a Qt signal that the event loop delivers: the handler itself only
// writes the signal's number to a socket pair, the one thing it may safely do.
// A signal that came ignored (nohup, a background job) stays ignored. One at
// a time in a process; each signal gets back what it had once it is gone.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  signals:
    void received(int signalNumber);

  private:
    void readSignals();

    QSocketNotifier* notifier_ = nullptr;
};
