// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvarnis::testing {

// What became of a piece of work run in a child process.
struct ChildOutcome {
    bool finished = false; // false: still running at the deadline, and killed
    bool exited = false;   // ended with exit(), not by a signal
    int exitStatus = -1;
    int signal = 0;
    std::string said;            // what the work wrote back (a message)
    long peakExtraKilobytes = 0; // the child's peak resident memory above ours at the fork
};

// Resident memory of this process now, in kilobytes.
inline long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs the work in a child process, so that a reader that blocks or spins for
// ever costs the test only the deadline. The work returns a text (a message,
// "ok"); the child ends with status 0 after it.
inline ChildOutcome runInChild(const std::function<std::string()>& work,
                               std::chrono::seconds deadline = std::chrono::seconds(10)) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {};
    }
    // The child starts with our resident pages; its peak counts from there.
    const long residentAtFork = residentKilobytes();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string said;
        try {
            said = work();
        } catch (const std::exception& error) {
            said = std::string("exception: ") + error.what();
        }
        // Short enough for the pipe, so that the child never waits for us.
        (void)!write(channel[1], said.data(), std::min<std::size_t>(said.size(), 4000));
        close(channel[1]);
        _exit(0);
    }
    close(channel[1]);
    ChildOutcome outcome;
    int status = 0;
    rusage usage{};
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            close(channel[0]);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    outcome.finished = true;
    outcome.exited = WIFEXITED(status);
    outcome.exitStatus = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.peakExtraKilobytes = usage.ru_maxrss - residentAtFork;
    char block[4096];
    for (ssize_t n; (n = read(channel[0], block, sizeof block)) > 0;) {
        outcome.said.append(block, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    return outcome;
}

// Runs the work in a child process and kills it (SIGKILL) after the delay,
// wherever it is; the work should not end by itself before then. Returns
// whether the child was still running when it was killed.
inline bool killedAfter(const std::function<void()>& work, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    std::this_thread::sleep_for(delay);
    if (waitpid(child, nullptr, WNOHANG) != 0) {
        return false; // it ended by itself
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return true;
}

} // namespace kvarnis::testing
