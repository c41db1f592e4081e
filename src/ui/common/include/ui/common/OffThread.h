// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>

// Work run off the window's thread, one piece at a time, so that the window
// stays alive meanwhile: the work gets only what was handed to it and a stop
// flag, and its end (a failure, if it threw) is brought back to this object's
// thread. An end no longer awaited, because the work was stopped, waited for
// or followed by another since, is dropped unseen.
class OffThread : public QObject {
    Q_OBJECT

  public:
    // Runs on the work's own thread; may hand `stop` on.
    using Work = std::function<void(const std::atomic<bool>& stop)>;
    // Runs on this object's thread once the work has ended; the failure is
    // null when it did not throw.
    using Ended = std::function<void(std::exception_ptr failure)>;

    explicit OffThread(QObject* parent = nullptr);
    // Raises the stop flag and waits for the work.
    ~OffThread() override;
    OffThread(const OffThread&) = delete;
    OffThread& operator=(const OffThread&) = delete;

    // Stops the work under way, if any, then starts `work`.
    void start(Work work, Ended ended);
    // Raises the stop flag, waits for the work and forgets its end.
    void stop();
    // Waits for the work to end by itself and forgets its end.
    void wait();
    // A work has been started and its end is still awaited.
    [[nodiscard]] bool awaited() const { return awaited_; }
    // The work's thread has not ended yet.
    [[nodiscard]] bool working() const;

  private:
    void arrived(std::uint64_t number, std::exception_ptr failure);
    void forget();

    std::future<void> thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
    Ended ended_;
    std::uint64_t number_ = 0; // of the latest work; an end of another is stale
    bool awaited_ = false;
};
