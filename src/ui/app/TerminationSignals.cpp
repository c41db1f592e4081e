// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};

// [0] written by the handler, [1] read by the notifier.
int signalSockets[2] = {-1, -1};

// What each signal did before, given back at the end.
std::array<struct sigaction, kSignals.size()> inherited{};
std::array<bool, kSignals.size()> taken{};

void onSignal(int number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    (void)!::write(signalSockets[0], &byte, 1);
    errno = saved;
}

void setHandler(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        throw std::runtime_error(
            QCoreApplication::translate("TerminationSignals",
                                        "Не удалось подготовить приём сигналов завершения.")
                .toStdString());
    }
    // A full socket must never hold the handler up.
    ::fcntl(signalSockets[0], F_SETFL, ::fcntl(signalSockets[0], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readSignals(); });
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // A signal ignored from the start (nohup, a background job) was meant
        // not to end the program: it stays ignored.
        ::sigaction(kSignals[i], nullptr, &inherited[i]);
        taken[i] = inherited[i].sa_handler != SIG_IGN;
        if (taken[i]) {
            setHandler(kSignals[i], onSignal);
        }
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (std::exchange(taken[i], false)) {
            ::sigaction(kSignals[i], &inherited[i], nullptr);
        }
    }
    delete notifier_;
    for (int& fd : signalSockets) {
        ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::readSignals() {
    unsigned char byte = 0;
    if (::read(signalSockets[1], &byte, 1) == 1) {
        emit received(byte);
    }
}
