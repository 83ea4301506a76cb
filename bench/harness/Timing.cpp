/*
 * Measures elapsed time on the steady clock, around a function or around a child process from its
 * spawn until it has been waited for.
 */
#include "bench/harness/Timing.h"

#include "platform/text/Error.h"

#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

Duration timeOf(const std::function<void()> &work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

Duration timeOfProgram(const QStringList &arguments, const QString &inputFile) {
    QByteArrayList words;
    std::vector<char *> argv;
    // data() points into each array's own heap buffer, which stays put when words grows and moves
    // its elements. words must outlive the spawn.
    for (const QString &argument : arguments)
        argv.push_back(words.emplace_back(QFile::encodeName(argument)).data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const QScopeGuard release([&] { posix_spawn_file_actions_destroy(&files); });
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, QFile::encodeName(inputFile), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    return timeOf([&] {
        pid_t child = 0;
        if (const int error = posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ))
            throw Error::fromErrno(arguments.first(), error);
        int status = -1;
        // A signal may interrupt the wait before the child has ended, so it is tried again.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // Zero means exit code 0; another code or death by a signal gives a different status.
        if (status != 0)
            throw Error(arguments.first() + " failed.");
    });
}
