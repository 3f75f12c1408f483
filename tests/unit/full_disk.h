// A full disk for one check: the check runs in a child process whose files cannot grow past a
// few kilobytes, so the test's own process and the files of other tests are untouched.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// True when `check`, run on the full disk, returned true.
inline bool holdsOnAFullDisk(const std::function<bool()>& check, rlim_t bytes = 4096) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(check() ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
