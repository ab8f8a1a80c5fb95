#pragma once
// Runs work in a child process and kills it with SIGKILL at a random moment, as a phone's system or a
// power button would end the game, so that a test can look at what the child left on disk.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace safar::testing {

// How many kills a kill test makes: a few in the suite; SAFAR_KILL_RUNS=300 for a long run.
inline int KillRuns(int inSuite) {
    const char* runs = std::getenv("SAFAR_KILL_RUNS");
    const int wanted = runs ? std::atoi(runs) : 0;
    return wanted > 0 ? wanted : inSuite;
}

// Forks; the child calls `work` with a function to call once it has begun, then `work` loops until
// it is killed. The parent waits for that signal, lets it run for a random time below `within`, and
// kills it. True when the child was killed by the signal (not ended on its own before).
inline bool KillWhileRunning(const std::function<void(const std::function<void()>& begun)>& work,
                             std::chrono::microseconds within, std::mt19937& random) {
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(channel[0]);
        work([&channel] {
            const char ready = 'r';
            if (::write(channel[1], &ready, 1) != 1) ::_exit(3);
        });
        ::_exit(2);  // the work must never end on its own
    }
    ::close(channel[1]);
    char ready = 0;
    const bool began = ::read(channel[0], &ready, 1) == 1;
    ::close(channel[0]);
    if (began) {
        std::uniform_int_distribution<long> delay(0, long(within.count()));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return began && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace safar::testing
