#pragma once

#include <functional>

/// Makes SIGTERM, SIGINT and SIGHUP leave the event loop instead of ending the process.
void quitOnTerminationSignals();

/// While it lives, an exit() from inside a library runs `save` and then ends the process with success. That is how Qt
/// and Xlib leave when the X server goes away at logout.
class SuddenExitGuard {
public:
    explicit SuddenExitGuard(std::function<void()> save);
    SuddenExitGuard(const SuddenExitGuard &) = delete;
    ~SuddenExitGuard();
};
