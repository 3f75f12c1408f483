// Real key events through the X server's test extension, sent by xdotool as a person's typing
// would arrive; the window's messages are dispatched while xdotool runs.
//
// Every wait here ends by the clock or by what it waits for, never by an empty queue: on a busy
// machine a whole repaint can outlast the timer's period, and then a tick and a paint are always
// due. Each message is dispatched on its own, and the clock is read between them.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "qxplatform/win32.h"

namespace real_keys {

using Clock = std::chrono::steady_clock;

// How long a wait for what the window shows may last before it counts as failed: generous, since
// a loaded machine paints slowly.
constexpr std::chrono::milliseconds kPatience{60000};

inline bool haveXdotool() {
    return access("/usr/bin/xdotool", X_OK) == 0;
}

// Dispatches the next message, or sleeps a little when there is none.
inline void dispatchOneOrRest() {
    MSG m;
    if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&m);
    else
        Sleep(5);
}

// Dispatches the window messages that arrive within `milliseconds`.
inline void pump(int milliseconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    do dispatchOneOrRest();
    while (Clock::now() < end);
}

// Dispatches the window messages until `reached()` holds (asked before each message) or `limit`
// has passed; its last answer.
template <typename Condition>
bool pumpUntil(Condition reached, std::chrono::milliseconds limit = kPatience) {
    const auto end = Clock::now() + limit;
    while (!reached()) {
        if (Clock::now() >= end) return reached();
        dispatchOneOrRest();
    }
    return true;
}

// True when no input or posted message waits: those come before ticks and paints.
inline bool inputDispatched() {
    MSG m;
    return !PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE) || m.message == WM_TIMER ||
           m.message == WM_PAINT;
}

// Runs xdotool with `arguments` (no shell), dispatching messages until it ends; false when it
// fails or has not ended after thirty seconds.
inline bool xdotool(const std::vector<std::string>& arguments) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>("xdotool")};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv("/usr/bin/xdotool", argv.data());
        _exit(127);
    }
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        dispatchOneOrRest();
    }
    // The events it caused were sent before it ended: they reach the window, and any input
    // still queued behind a long message is dispatched too.
    pump(150);
    pumpUntil(inputDispatched);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// xdotool's words for a move of the pointer to pixel (x, y) of the X window `xWindow`, and a
// pause a hand would make there.
inline std::vector<std::string> moveTo(const std::string& xWindow, int x, int y) {
    return {"mousemove",       "--window", xWindow, std::to_string(x),
            std::to_string(y), "sleep",    "0.05"};
}

// A key pressed and let go 50 ms later, as a hand does: the key handler reads the keys held
// while it handles the key-down message, and a key held past the auto-repeat delay would send
// its key-down again.
inline bool press(const std::string& key) {
    return xdotool({"keydown", key, "sleep", "0.05", "keyup", key});
}

} // namespace real_keys
