#pragma once
// The crash tests' child: a forked copy of the test process that saves in a loop and is killed
// with SIGKILL at a random moment after its first save, as a game can be killed by its player
// or the system at any instant. Header-only; the caller reads back what the child left.

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Velto::Testing {

struct KilledSaverOutcome {
    bool saved { false };  // the child finished its first save before the kill
    bool killed { false }; // the kill, not the child's own time limit, ended it
};

// `saveOnce` runs in the child only, as fast as it can, for at most 10 s if nobody kills it.
inline KilledSaverOutcome RunSaverAndKillAtRandom(std::mt19937& random, const std::function<void()>& saveOnce)
{
    std::uniform_int_distribution<int> delayMicroseconds(100, 30000);
    int started[2];
    if (pipe(started) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        close(started[0]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (bool told = false; std::chrono::steady_clock::now() < deadline;) {
            saveOnce();
            if (!told)
                told = write(started[1], "s", 1) == 1;
        }
        _exit(0);
    }
    close(started[1]);
    // The kill falls at a random moment of the saves that follow the first (whatever a save
    // costs on this machine), with a limit so a stuck child fails the round.
    pollfd ready { started[0], POLLIN, 0 };
    KilledSaverOutcome outcome;
    outcome.saved = poll(&ready, 1, 10000) == 1;
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return {};
    outcome.killed = WIFSIGNALED(status);
    return outcome;
}

} // namespace Velto::Testing
