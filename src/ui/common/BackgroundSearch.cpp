// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/BackgroundSearch.h"

#include "ui/common/KvarnisApplication.h"

#include <QApplication>

#include <utility>

BackgroundSearch::BackgroundSearch(QObject* parent) : QObject(parent) {}

BackgroundSearch::~BackgroundSearch() {
    // Its posted end, if any, goes with this object.
    if (stop_) {
        stop_->store(true);
    }
    if (thread_.valid()) {
        thread_.wait();
    }
}

void BackgroundSearch::start(Work work, std::function<void()> done) {
    stop();
    done_ = std::move(done);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t number = ++number_;
    thread_ = std::async(std::launch::async, [this, number, work = std::move(work), stop = stop_] {
        std::exception_ptr failure;
        try {
            work(*stop);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, number, failure] { ended(number, failure); }, Qt::QueuedConnection);
    });
    setRunning(true);
}

void BackgroundSearch::stop() {
    if (!running_) {
        return;
    }
    ++number_; // its end, still to come, is no longer awaited
    stop_->store(true);
    thread_.wait();
    done_ = nullptr;
    setRunning(false);
}

void BackgroundSearch::ended(std::uint64_t number, std::exception_ptr failure) {
    if (number != number_) {
        return;
    }
    thread_.wait();
    const std::function<void()> done = std::exchange(done_, nullptr);
    setRunning(false);
    // Called from the event loop: nothing may be thrown past here.
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
        done();
    } catch (...) {
        reportError(std::current_exception(), QApplication::activeWindow());
    }
}

void BackgroundSearch::setRunning(bool running) {
    if (running_ != running) {
        running_ = running;
        emit runningChanged(running);
    }
}
