/*
 * Gives the tests a desktop of their own: fresh folders, a session bus and, if asked for, an X
 * server with a window manager. The constructor works through environment variables, which later
 * child processes inherit, so their order counts: old settings go first, then come the folders,
 * the display and the bus. One variable carries the path of the root folder and marks the
 * processes that belong here. The destructor finds them by it and ends them.
 */
#include "tests/support/desktop/ThrowawayDesktop.h"

#include "platform/text/Error.h"
#include "tests/support/desktop/Files.h"

#include <QDir>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char marker[] = "THROWAWAY_DESKTOP";

/// Starts a server that dies with this process, and returns the line that it writes to descriptor 3 once it is ready.
QByteArray startServer(const QString &command) {
    // exec puts the server in the place of the shell, so the signal set below on the death of the
    // parent reaches the server itself.
    const QByteArray script = "exec " + command.toUtf8() + " </dev/null >/dev/null 2>&1";
    int ends[2];
    if (pipe(ends) != 0)
        throw Error::fromErrno(command);
    if (fork() == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ends[0]);
        dup2(ends[1], 3);
        execl("/bin/sh", "sh", "-c", script.constData(), nullptr);
        // Reached only when the shell could not start. _exit skips the exit handlers and buffers
        // copied from the parent.
        _exit(127);
    }
    // While the parent held a writing end, a server that died without a word would leave read()
    // waiting for ever. Now it gives an empty line, which throws below.
    close(ends[1]);
    QByteArray line;
    for (char byte = 0; read(ends[0], &byte, 1) == 1 && byte != '\n';)
        line += byte;
    close(ends[0]);
    if (line.isEmpty())
        throw Error("Could not start: " + command);
    return line;
}

} // namespace

ThrowawayDesktop::ThrowawayDesktop(Display display) : m_root(QDir::tempPath() + "/nadrix-XXXXXX") {
    if (!m_root.isValid())
        throw Error(m_root.errorString());
    for (const char *name : {"DISPLAY",          "WAYLAND_DISPLAY",
                             "XAUTHORITY",       "XDG_CURRENT_DESKTOP",
                             "XDG_SESSION_TYPE", "DESKTOP_SESSION",
                             "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "SESSION_MANAGER",  "BROWSER",
                             "GTK_THEME",        "LANGUAGE",
                             "QT_QPA_PLATFORM",  "QT_QPA_PLATFORMTHEME",
                             "http_proxy",       "https_proxy",
                             "all_proxy",        "HTTP_PROXY",
                             "HTTPS_PROXY",      "ALL_PROXY"})
        qunsetenv(name);
    qputenv(marker, QFile::encodeName(m_root.path()));
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("GIO_USE_VFS", "local");
    qputenv("NO_AT_BRIDGE", "1");

    createFolders();
    // The display first: services that the bus starts inherit its environment.
    if (display == Display::xvfb)
        startDisplay();
    startBus();
}

ThrowawayDesktop::~ThrowawayDesktop() {
    killProcesses();
}

void ThrowawayDesktop::createFolders() const {
    const std::pair<const char *, const char *> folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_CONFIG_DIRS", "etc"},
        {"XDG_DATA_DIRS", "share"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (const auto &[variable, folder] : folders) {
        const QByteArray path = QFile::encodeName(m_root.filePath(folder));
        QDir().mkpath(path);
        // The runtime folder has to be the user's alone, and mkpath leaves the mode to the umask.
        chmod(path, S_IRWXU);
        qputenv(variable, path);
    }
    // homePath works from here on, as the loop has set HOME.
    QDir().mkpath(homePath(".local/share/applications"));
    QDir().mkpath(homePath(".local/share/dbus-1/services"));
    // XDG_DATA_DIRS no longer names /usr/share, so what toolkits need from it is linked in, while
    // its applications stay out.
    for (const QString shared : {"mime", "icons", "pixmaps", "themes", "glib-2.0"})
        QFile::link("/usr/share/" + shared, m_root.filePath("share/" + shared));
}

void ThrowawayDesktop::startBus() const {
    const QString configuration = QString(R"(<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <servicedir>%2</servicedir>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
  <limit name="max_connections_per_user">10000</limit>
  <limit name="max_incomplete_connections">10000</limit>
  <limit name="max_replies_per_connection">10000</limit>
</busconfig>)")
                                      .arg(m_root.filePath("run/bus"), homePath(".local/share/dbus-1/services"));
    const QString file = writeFile(m_root.filePath("bus.conf"), configuration.toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            startServer("dbus-daemon --nofork --print-address=3 --config-file='" + file + '\''));
}

void ThrowawayDesktop::startDisplay() const {
    const QString screen = qEnvironmentVariable("NADRIX_TEST_SCREEN", "1600x1000");
    // Xvfb picks a free display and writes its number to descriptor 3: 99 becomes ":99".
    qputenv("DISPLAY",
            ':' + startServer("Xvfb -displayfd 3 -noreset -nolisten tcp -dpi 96 -screen 0 " + screen + "x24"));
    // Openbox closes what it inherits before it runs its start-up command, so that one reports through /proc.
    startServer("openbox --config-file /etc/xdg/openbox/rc.xml --startup \"sh -c 'echo ready >/proc/$$/fd/3'\"");
}

void ThrowawayDesktop::killProcesses() const {
    // The closing NUL matches the whole value, so a root whose path merely begins with this one is
    // not taken for it.
    const QByteArray variable = marker + ('=' + QFile::encodeName(m_root.path())) + '\0';
    // SIGTERM first, so that the X server removes its socket.
    for (int round = 0; round < 200; ++round) {
        bool found = false;
        // Searching /proc also finds grandchildren that have lost their parent. An environment
        // that cannot be read comes back empty and is passed over.
        for (const QString &name : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
            if (name.toInt() == getpid() || !readFile("/proc/" + name + "/environ").contains(variable))
                continue;
            found = true;
            // Round 0 asks with SIGTERM, rounds 1 to 100 only wait, about a second at 10 ms each,
            // and later rounds send SIGKILL.
            if (round == 0 || round > 100)
                kill(name.toInt(), round == 0 ? SIGTERM : SIGKILL);
        }
        // Collects each child of this process that has ended, whoever started it, so that none is
        // left as a zombie.
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (!found)
            return;
        QThread::msleep(10);
    }
}
