// Runs a command on a throwaway desktop with a display, for trying things out and for taking pictures:
//   throwaway-desktop bash

#include "tests/support/desktop/ThrowawayDesktop.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fputs("Usage: throwaway-desktop COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const ThrowawayDesktop desktop(ThrowawayDesktop::Display::xvfb);
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0 || waitpid(child, &status, 0) < 0)
        return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
