// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop session's end as a program meets it, for the tests: the least of
// a session manager (XSMP). It starts PROGRAM with SESSION_MANAGER pointing
// here, lets it register, waits until the file READY exists, then asks it to
// save itself for a shutdown, as logging out does, and waits until it says it
// has. Then it ends, leaving the program running: the session ends for it as
// it does when the X server goes away, without a close.
//   kvarnis-session-end READY PROGRAM [ARGUMENTS...]
// Its output: "pid N" once the program runs, "saved" once it has saved.
// Status 0 when the program saved itself, 1 otherwise.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>

extern char** environ;

namespace {

struct Session {
    SmsConn client = nullptr;
    bool registered = false;
    bool saved = false;
    bool closed = false;
    std::vector<IceConn> connections;
};
Session session;

Bool anyHost(char* /*hostName*/) {
    return True;
}

Status registerClient(SmsConn conn, SmPointer, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    if (id == nullptr) {
        id = static_cast<char*>(std::malloc(32));
        std::strcpy(id, "1kvarnis-test-client");
    }
    SmsRegisterClientReply(conn, id);
    session.registered = true;
    return 1;
}

void interactRequest(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}
void saveYourselfDone(SmsConn, SmPointer, Bool) {
    session.saved = true;
}
void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    session.closed = true;
}
void setProperties(SmsConn, SmPointer, int count, SmProp** props) {
    for (int i = 0; i < count; ++i) {
        SmFreeProperty(props[i]);
    }
    std::free(props);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) {
        std::free(names[i]);
    }
    std::free(names);
}
void getProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

Status newClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                 char** /*failureReason*/) {
    session.client = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client = {registerClient, nullptr};
    callbacks->interact_request = {interactRequest, nullptr};
    callbacks->interact_done = {interactDone, nullptr};
    callbacks->save_yourself_request = {saveYourselfRequest, nullptr};
    callbacks->save_yourself_phase2_request = {saveYourselfPhase2Request, nullptr};
    callbacks->save_yourself_done = {saveYourselfDone, nullptr};
    callbacks->close_connection = {closeConnection, nullptr};
    callbacks->set_properties = {setProperties, nullptr};
    callbacks->delete_properties = {deleteProperties, nullptr};
    callbacks->get_properties = {getProperties, nullptr};
    return 1;
}

// Serves the connections for up to `ms` milliseconds, or until `done` holds.
template <typename Done> bool serve(IceListenObj* listens, int listenCount, int ms, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return false;
        }
        std::vector<pollfd> fds;
        for (int i = 0; i < listenCount; ++i) {
            fds.push_back({IceGetListenConnectionNumber(listens[i]), POLLIN, 0});
        }
        for (IceConn conn : session.connections) {
            fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), static_cast<int>(std::min<long>(left, 100))) <= 0) {
            continue;
        }
        for (int i = 0; i < listenCount; ++i) {
            if ((fds[static_cast<std::size_t>(i)].revents & POLLIN) == 0) {
                continue;
            }
            IceAcceptStatus status = IceAcceptSuccess;
            IceConn conn = IceAcceptConnection(listens[i], &status);
            if (conn == nullptr) {
                continue;
            }
            IceConnectStatus state = IceConnectPending;
            while ((state = IceConnectionStatus(conn)) == IceConnectPending) {
                if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError) {
                    break;
                }
            }
            if (state == IceConnectAccepted) {
                session.connections.push_back(conn);
            } else {
                IceCloseConnection(conn);
            }
        }
        // Only the connections polled: one accepted just now has no entry yet.
        const std::size_t polled = fds.size() - static_cast<std::size_t>(listenCount);
        for (std::size_t c = 0; c < polled; ++c) {
            if ((fds[static_cast<std::size_t>(listenCount) + c].revents & (POLLIN | POLLHUP)) !=
                0) {
                (void)IceProcessMessages(session.connections[c], nullptr, nullptr);
            }
        }
    }
    return true;
}

bool exists(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: kvarnis-session-end READY PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    char error[256] = {};
    IceSetIOErrorHandler([](IceConn) {});
    if (SmsInitialize("kvarnis-tests", "1", newClient, nullptr, anyHost, sizeof error, error) ==
        0) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 2;
    }
    int listenCount = 0;
    IceListenObj* listens = nullptr;
    if (IceListenForConnections(&listenCount, &listens, sizeof error, error) == 0) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 2;
    }
    for (int i = 0; i < listenCount; ++i) {
        IceSetHostBasedAuthProc(listens[i], anyHost);
    }
    char* address = IceComposeNetworkIdList(listenCount, listens);
    ::setenv("SESSION_MANAGER", address, 1);
    std::free(address);

    pid_t child = 0;
    if (::posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror("posix_spawn");
        return 2;
    }
    std::printf("pid %d\n", static_cast<int>(child));
    std::fflush(stdout);

    if (!serve(listens, listenCount, 30000, [] { return session.registered; })) {
        std::fputs("the program did not register with the session manager\n", stderr);
        return 1;
    }
    const char* ready = argv[1];
    (void)serve(listens, listenCount, 60000, [ready] { return exists(ready); });
    // Logging out: save yourself, for a shutdown, asking nothing.
    SmsSaveYourself(session.client, SmSaveBoth, True, SmInteractStyleNone, False);
    if (!serve(listens, listenCount, 30000, [] { return session.saved || session.closed; }) ||
        !session.saved) {
        std::fputs("the program did not save itself\n", stderr);
        return 1;
    }
    std::puts("saved");
    std::fflush(stdout);
    return 0;
}
