// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/OffThread.h"

#include <QObject>

#include <atomic>
#include <functional>

// One search at a time off the window's thread, so that the window stays
// alive while the computer thinks. The work gets only copies and a stop flag;
// what it found is taken on the window's thread, unless the search was
// stopped or another one started since: then it is thrown away unseen.
class BackgroundSearch : public QObject {
    Q_OBJECT

  public:
    // Runs on the search's thread; hands `stop` on to the engine.
    using Work = OffThread::Work;

    explicit BackgroundSearch(QObject* parent = nullptr);
    // Stops the search under way and waits for its thread.
    ~BackgroundSearch() override;
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    // Stops any search under way, then starts `work`; `done` runs on this
    // object's thread once the work has ended. What either throws is shown
    // as every other failure is.
    void start(Work work, std::function<void()> done);
    // Raises the stop flag, waits for the thread (the engine returns at once)
    // and forgets the result. Nothing when no search runs.
    void stop();
    [[nodiscard]] bool running() const { return running_; }

  signals:
    void runningChanged(bool running);

  private:
    void setRunning(bool running);

    OffThread thread_;
    bool running_ = false;
};
