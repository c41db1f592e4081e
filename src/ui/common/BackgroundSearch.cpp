// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/BackgroundSearch.h"

#include "ui/common/KvarnisApplication.h"

#include <QApplication>

#include <utility>

BackgroundSearch::BackgroundSearch(QObject* parent) : QObject(parent) {}

// The thread's own end stops the search and waits for it.
BackgroundSearch::~BackgroundSearch() = default;

void BackgroundSearch::start(Work work, std::function<void()> done) {
    stop();
    thread_.start(std::move(work), [this, done = std::move(done)](std::exception_ptr failure) {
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
    });
    setRunning(true);
}

void BackgroundSearch::stop() {
    if (!running_) {
        return;
    }
    thread_.stop();
    setRunning(false);
}

void BackgroundSearch::setRunning(bool running) {
    if (running_ != running) {
        running_ = running;
        emit runningChanged(running);
    }
}
