#include "launcher/Starter.h"

#include "platform/bus/BusNames.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

/// Of many commands that find Nadrix missing, the one that holds this name starts it.
constexpr char starterName[] = "app.tarvelin.Nadrix.Starter";

/// Without what concerns only the click that happens to start Nadrix.
std::vector<char *> lastingEnvironment() {
    constexpr std::string_view passing[] = {
        "XDG_ACTIVATION_TOKEN=", "DESKTOP_STARTUP_ID=", "GIO_LAUNCHED_DESKTOP_FILE"};
    std::vector<char *> variables;
    for (char **variable = environ; *variable; ++variable) {
        if (std::ranges::none_of(passing, [&](auto name) { return std::string_view(*variable).starts_with(name); }))
            variables.push_back(*variable);
    }
    variables.push_back(nullptr);
    return variables;
}

/// A pipe would keep our caller waiting for as long as Nadrix runs, and a terminal is worth disturbing only when the
/// alerts have nowhere else to go.
bool sharesStandardError() {
    struct stat status {};
    if (fstat(STDERR_FILENO, &status) == 0 && S_ISREG(status.st_mode))
        return true;
    return isatty(STDERR_FILENO) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

pid_t spawn(std::string program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int silenced = sharesStandardError() ? 2 : 3;
    for (int stream = 0; stream < silenced; ++stream)
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawn_file_actions_addchdir_np(&actions, "/");

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);

    char *arguments[] = {program.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, arguments[0], &actions, &attributes, arguments, lastingEnvironment().data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error)
        throw std::system_error(error, std::generic_category(), "cannot start " + program);
    return child;
}

} // namespace

void startNadrix(Bus &bus) {
    // Under systemd, a child of ours would end with the application that sent the link. Any other bus may have been
    // started before the display and know nothing of it.
    if (bus.hasOwner("org.freedesktop.systemd1") && bus.startService(BusNames::service))
        return;

    const std::string program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / NADRIX_CONTENTS / "bin/Nadrix";
    bus.watchOwner(BusNames::service);
    pid_t child = 0;
    for (bool hasEnded = false; !bus.hasOwner(BusNames::service);) {
        // Within the command's limit, with time left to ask once more.
        if (hasEnded || bus.isOutOfTime(100ms))
            throw std::runtime_error("Nadrix did not start; run " + program + " to see why");
        if (!child && bus.acquire(starterName))
            child = spawn(program);
        bus.waitForNews(50);
        hasEnded = child && waitpid(child, nullptr, WNOHANG) != 0;
    }
}
