// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks a block in a timer handler, inside Qt's event loop. Under
// LeakSanitizer with the suite's suppressions the leak must be reported: the
// rules may name Qt's own allocations, never the frames our handlers run in.
#include <QCoreApplication>
#include <QTimer>

namespace {

int* kept = nullptr;

void leakInTimerHandler() {
    kept = new int[10]{};
    kept = nullptr; // the only pointer to it is gone
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [] {
        leakInTimerHandler();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
