#include "platform/process/Process.h"

#include "platform/process/FileDescriptor.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace {

std::vector<char *> nullTerminated(QByteArrayList &texts) {
    std::vector<char *> pointers;
    for (QByteArray &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// QProcess forks the whole program, which costs milliseconds on every click. A stream of -1 is /dev/null.
pid_t spawn(const Command &command, std::array<int, 3> streams) {
    QByteArrayList arguments = command.arguments;
    const QString program = QFile::decodeName(arguments.value(0));
    // The system would silently cut an argument at its NUL.
    if (program.isEmpty() || std::ranges::any_of(arguments, [](const QByteArray &text) { return text.contains('\0'); }))
        throw Error::fromErrno(program, EINVAL);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const auto cleanUp = qScopeGuard([&] {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    });

    for (int target = 0; target < 3; ++target) {
        if (streams[target] < 0)
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDWR, 0);
        else
            posix_spawn_file_actions_adddup2(&actions, streams[target], target);
    }
    for (const QByteArray &mark : command.marks)
        posix_spawn_file_actions_addopen(&actions, 3, mark.constData(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!command.workingDirectory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(command.workingDirectory).constData());

    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    QByteArrayList variables;
    if (command.environment) {
        for (const QString &variable : command.environment->toStringList())
            variables.append(variable.toLocal8Bit());
    }
    const auto argv = nullTerminated(arguments);
    const auto envp = nullTerminated(variables);
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(),
                                       command.environment ? envp.data() : environ)) {
        for (const QByteArray &mark : command.marks)
            unlink(mark.constData());
        // A mark that cannot be made, as in a full folder, must not keep the program from starting.
        if (!command.marks.isEmpty()) {
            Command unmarked = command;
            unmarked.marks.clear();
            return spawn(unmarked, streams);
        }
        throw Error::fromErrno(program, error);
    }
    return child;
}

/// Calls back whenever its descriptor is ready, and deletes itself once the callback answers false.
class Watcher : public QObject {
public:
    Watcher(FileDescriptor descriptor, std::function<bool(int)> onReady,
            QSocketNotifier::Type type = QSocketNotifier::Read)
        : QObject(QCoreApplication::instance()),
          m_descriptor(std::move(descriptor)),
          m_notifier(m_descriptor.get(), type),
          m_onReady(std::move(onReady)) {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Watcher::poll);
    }

    void poll() {
        if (!m_notifier.isEnabled())
            return;
        m_notifier.setEnabled(false);
        if (m_onReady(m_descriptor.get()))
            m_notifier.setEnabled(true);
        else
            deleteLater();
    }

private:
    FileDescriptor m_descriptor;
    QSocketNotifier m_notifier;
    std::function<bool(int)> m_onReady;
};

/// Reaps a child when it ends, so that none stays a zombie.
void watchExit(pid_t child, std::function<void(int exitCode)> onExit) {
    FileDescriptor descriptor(int(syscall(SYS_pidfd_open, child, 0)));
    if (!descriptor.isOpen())
        throw Error::fromErrno("Cannot watch a child process");
    new Watcher(std::move(descriptor), [child, onExit = std::move(onExit)](int) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == 0)
            return true;
        onExit(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status));
        return false;
    });
}

/// Collects one stream of a child. The pipe is read until its last writer has gone, also after the result was taken:
/// a program that the child left running must not die of SIGPIPE.
class OutputPipe {
public:
    explicit OutputPipe(qsizetype limit) : m_buffer(std::make_shared<Buffer>(Buffer{.limit = limit})) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw Error::fromErrno("Cannot create a pipe");
        m_writeEnd = FileDescriptor(ends[1]);
        fcntl(ends[0], F_SETFL, O_NONBLOCK);
        m_watcher = new Watcher(FileDescriptor(ends[0]), [weak = std::weak_ptr(m_buffer)](int descriptor) {
            char chunk[65536]; // As much as a pipe holds, so one read empties it.
            const ssize_t count = read(descriptor, chunk, sizeof chunk);
            if (const auto buffer = weak.lock(); buffer && count > 0) {
                const qsizetype room = buffer->limit - buffer->bytes.size();
                buffer->bytes.append(chunk, std::min<qsizetype>(count, room));
                buffer->truncated |= count > room;
            }
            return count > 0 || (count < 0 && (errno == EAGAIN || errno == EINTR));
        });
    }

    int writeEnd() const { return m_writeEnd.get(); }
    void closeWriteEnd() { m_writeEnd = FileDescriptor(); }

    QByteArray take(bool &truncated) {
        if (m_watcher)
            m_watcher->poll();
        truncated |= m_buffer->truncated;
        return std::move(m_buffer->bytes);
    }

private:
    struct Buffer {
        qsizetype limit;
        QByteArray bytes;
        bool truncated = false;
    };

    std::shared_ptr<Buffer> m_buffer;
    FileDescriptor m_writeEnd;
    QPointer<Watcher> m_watcher;
};

/// A file in memory rather than a pipe: nothing has to feed it while the child runs.
FileDescriptor inputFile(const QByteArray &input) {
    FileDescriptor file(memfd_create("input", MFD_CLOEXEC));
    if (!file.isOpen() || pwrite(file.get(), input.constData(), input.size(), 0) != input.size())
        throw Error::fromErrno("Cannot prepare the input of a child process");
    return file;
}

/// Input that is written while the child runs. A socket rather than a pipe, so that a child that ends without reading
/// costs no SIGPIPE.
class InputSocket {
public:
    InputSocket() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw Error::fromErrno("Cannot create a socket");
        m_childEnd = FileDescriptor(ends[0]);
        m_ourEnd = FileDescriptor(ends[1]);
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        // The child reads nothing back.
        shutdown(ends[0], SHUT_WR);
    }

    int childEnd() const { return m_childEnd.get(); }
    void closeChildEnd() { m_childEnd = FileDescriptor(); }

    /// Writes what fits now and the rest as the child reads; the end of it is the end of the input.
    void feed(QByteArray input) {
        auto write = [input = std::move(input), written = qsizetype(0)](int descriptor) mutable {
            while (written < input.size()) {
                const ssize_t count =
                    send(descriptor, input.constData() + written, size_t(input.size() - written), MSG_NOSIGNAL);
                if (count > 0)
                    written += count;
                else if (errno != EINTR)
                    return errno == EAGAIN; // Any other error: the child has gone.
            }
            return false;
        };
        if (write(m_ourEnd.get()))
            new Watcher(std::move(m_ourEnd), std::move(write), QSocketNotifier::Write);
        m_ourEnd = FileDescriptor();
    }

private:
    FileDescriptor m_childEnd;
    FileDescriptor m_ourEnd;
};

/// Reaps the detached children. Each of the first few is watched through a descriptor of its own, which costs no
/// wake-up while it runs; past that, a burst of thousands must not run out of descriptors, so the rest are asked now
/// and then, less often the longer they run.
class Reaper : public QObject {
public:
    static void add(pid_t child) {
        static Reaper *reaper = new Reaper;
        reaper->adopt(child);
    }

private:
    static constexpr int watchedAtMost = 64;
    static constexpr int firstLook = 250, longestWait = 8000;

    Reaper() : QObject(QCoreApplication::instance()) {
        m_timer.setSingleShot(true);
        m_timer.callOnTimeout(this, [this] {
            std::erase_if(m_polled, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
            if (!m_polled.empty())
                m_timer.start(std::min(2 * m_timer.interval(), longestWait));
        });
    }

    void adopt(pid_t child) {
        if (m_watched < watchedAtMost) {
            try {
                watchExit(child, [this](int) { --m_watched; });
                ++m_watched;
                return;
            } catch (const std::exception &) {
                // Out of descriptors: asked for below, like the rest.
            }
        }
        m_polled.push_back(child);
        m_timer.start(firstLook);
    }

    int m_watched = 0;
    std::vector<pid_t> m_polled;
    QTimer m_timer;
};

struct ChildExit {
    pid_t child;
    int exitCode = 0;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        watchExit(child, [this, waiting](int code) {
            exitCode = code;
            waiting.resume();
        });
    }
    int await_resume() const { return exitCode; }
};

} // namespace

Task<ProcessResult> runProcess(Command command, ProcessOptions options) {
    OutputPipe output(options.outputLimit);
    OutputPipe errors(options.outputLimit);
    std::optional<InputSocket> lateInput;
    FileDescriptor input;
    if (options.lateInput)
        lateInput.emplace();
    else
        input = inputFile(options.input);
    const pid_t child =
        spawn(command, {lateInput ? lateInput->childEnd() : input.get(), output.writeEnd(), errors.writeEnd()});
    output.closeWriteEnd();
    errors.closeWriteEnd();
    input = FileDescriptor();

    std::exception_ptr failure;
    if (lateInput) {
        lateInput->closeChildEnd();
        try {
            lateInput->feed(options.lateInput());
        } catch (...) {
            failure = std::current_exception();
            kill(-child, SIGKILL);
        }
    }

    ProcessResult result;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout([&result, child] {
        result.timedOut = true;
        kill(-child, SIGKILL);
    });
    if (options.timeLimit)
        deadline.start(*options.timeLimit);

    ChildExit exit{child};
    result.exitCode = co_await exit;
    deadline.stop();
    result.standardOutput = output.take(result.outputTruncated);
    result.standardError = errors.take(result.outputTruncated);
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

void makeMarks(const QByteArrayList &paths) {
    for (const QByteArray &path : paths) {
        if (const int file = open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); file >= 0)
            close(file);
    }
}

qint64 startDetached(const Command &command) {
    const pid_t child = spawn(command, {-1, -1, -1});
    Reaper::add(child);
    return child;
}
