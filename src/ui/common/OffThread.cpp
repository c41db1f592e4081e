// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/OffThread.h"

#include <chrono>
#include <utility>

// Runs one piece of work at a time on its own thread and reports its end through the event loop of
// this object's thread. A new start first stops and waits for the work before it. Each run has a
// number, and an end that arrives with an outdated one is dropped.
OffThread::OffThread(QObject* parent) : QObject(parent) {}

OffThread::~OffThread() {
    // Its posted end, if any, goes with this object.
    if (stop_) {
        stop_->store(true);
    }
    if (thread_.valid()) {
        thread_.wait();
    }
}

bool OffThread::working() const {
    return thread_.valid() &&
           thread_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void OffThread::start(Work work, Ended ended) {
    stop();
    ended_ = std::move(ended);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t number = ++number_;
    awaited_ = true;
    thread_ = std::async(std::launch::async, [this, number, work = std::move(work), stop = stop_] {
        std::exception_ptr failure;
        try {
            work(*stop);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so arrived runs in this object's thread, not the worker's.
        QMetaObject::invokeMethod(
            this, [this, number, failure] { arrived(number, failure); }, Qt::QueuedConnection);
    });
}

void OffThread::forget() {
    ++number_; // its end, still to come, is no longer awaited
    ended_ = nullptr;
    awaited_ = false;
}

void OffThread::stop() {
    if (stop_) {
        stop_->store(true);
    }
    wait();
}

// Lets the work finish without asking it to stop, but its ended callback is not called.
void OffThread::wait() {
    if (thread_.valid()) {
        thread_.wait();
    }
    forget();
}

void OffThread::arrived(std::uint64_t number, std::exception_ptr failure) {
    if (number != number_) {
        return;
    }
    thread_.wait();
    // Taken out before the call, so ended may itself call start.
    const Ended ended = std::exchange(ended_, nullptr);
    awaited_ = false;
    if (ended) {
        ended(failure);
    }
}
