// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};

// [0] written by the handler, [1] read by the notifier.
int signalSockets[2] = {-1, -1};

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
        throw std::runtime_error("Не удалось подготовить приём сигналов завершения.");
    }
    // A full socket must never hold the handler up.
    ::fcntl(signalSockets[0], F_SETFL, ::fcntl(signalSockets[0], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readSignals(); });
    for (const int number : kSignals) {
        setHandler(number, onSignal);
    }
}

TerminationSignals::~TerminationSignals() {
    for (const int number : kSignals) {
        setHandler(number, SIG_DFL);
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
