/*
 * Installs Nadrix for the current home directory, starts and stops it as a separate process, and
 * talks to it through its command and the session bus. Test data travels through the store and
 * settings on disk: save() before a start, reload() to see what Nadrix wrote. The bus name tells
 * whether an instance runs, whoever started it, while m_process knows just the one from start().
 */
#include "tests/support/RealNadrix.h"

#include "core/application/Application.h"
#include "platform/bundle/Bundle.h"
#include "platform/bus/BusNames.h"
#include "tests/support/Testing.h"

#include <QDBusConnectionInterface>

namespace {

QString logPath() {
    return homePath("nadrix.log");
}

/// From the build tree, which has the shape of an installation.
void installShared(const QString &relativePath) {
    writeFile(homePath(".local/share/" + relativePath), readFile(Bundle::prefixPath("share/" + relativePath)));
}

bool isAlive(qint64 processID) {
    // The link of a process that has ended but is not yet reaped cannot be read, so it counts as
    // gone, whereas kill() with signal 0 would still find it.
    return !QFile::symLinkTarget(QString("/proc/%1/exe").arg(processID)).isEmpty();
}

} // namespace

RealNadrix::RealNadrix() {
    const QString entry = Bundle::identifier() + ".desktop";
    installShared("applications/" + entry);
    installShared("icons/hicolor/scalable/apps/" + Bundle::identifier() + ".svg");
    QProcess::execute("update-desktop-database", {"--quiet", homePath(".local/share/applications")});
    QString defaults = "[Default Applications]\n";
    for (const QString scheme : {"http", "https", "mailto"})
        defaults += "x-scheme-handler/" + scheme + '=' + entry + '\n';
    writeFile(homePath(".config/mimeapps.list"), defaults.toUtf8());
    // The argument "bin:" brings the separator along. Programs started from here on inherit this
    // PATH, which is how command() finds `nadrix`.
    qputenv("PATH", QFile::encodeName(Bundle::prefixPath("bin:")) + qgetenv("PATH"));

    reload();
    settings().currentVersion = Bundle::version();
}

RealNadrix::~RealNadrix() {
    // Concerns the process of start(); an instance that the bus started is not ended here.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        EXPECT_TRUE(m_process.waitForFinished() && waitForExit() == 0) << "Nadrix did not end regularly.";
    }
    // An exception on its way out of the test is not yet recorded as a failure, hence the second
    // check.
    if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
        std::fprintf(stderr, "Nadrix's log:\n%s", qUtf8Printable(log().right(6000)));
}

void RealNadrix::reload() {
    // The store was built with *m_settings, so it has to go before emplace() replaces that object.
    m_store.reset();
    UserDefaults::standard().synchronize();
    m_settings.emplace(UserDefaults::standard());
    m_store.emplace(Application::getApplicationSupportURL(), *m_settings);
}

QList<HistoryItemPtr> RealNadrix::history() {
    return m_store->history().newest(1000);
}

void RealNadrix::installBusService() const {
    installShared("dbus-1/services/" + Bundle::identifier() + ".service");
    // Makes the running bus read its service directories again.
    QDBusConnection::sessionBus().interface()->call("ReloadConfig");
}

void RealNadrix::start(Display display) {
    save();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display == Display::none)
        environment.remove("DISPLAY");
    m_process.setProcessEnvironment(environment);
    m_process.setStandardErrorFile(logPath(), QIODevice::Append);
    m_process.start(Bundle::contentsPath("bin/Nadrix"), {});
    // Ends early when the process dies, instead of waiting out the time limit. The second
    // processID() then tells a start from a death.
    if (!waitUntil([this] { return processID() || m_process.state() == QProcess::NotRunning; }) || !processID())
        throw Error("Nadrix did not start.");
    // The answer comes from its event loop, so the launch sequence is over.
    send({"--focus-hints"});
}

qint64 RealNadrix::processID() const {
    const QDBusReply<uint> reply = QDBusConnection::sessionBus().interface()->servicePid(BusNames::service);
    return reply.isValid() ? reply.value() : 0;
}

int RealNadrix::stop(int signal) {
    const qint64 process = processID();
    // The test for 0 must come first: kill() with process 0 would signal the whole process group,
    // this test included. Waiting for the bus name to be free as well keeps a following start()
    // from taking the old owner for the new one.
    if (!process || kill(pid_t(process), signal) != 0 || !waitUntil([&] { return !isAlive(process) && !processID(); }))
        throw Error("Nadrix could not be stopped.");
    return waitForExit();
}

int RealNadrix::waitForExit() {
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }))
        throw Error("Nadrix did not end.");
    // An exit with code 3 gives 3, an end by an unhandled signal -1. If start() was not used,
    // QProcess's initial state gives 0.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

ProcessResult RealNadrix::command(const QStringList &arguments) const {
    return run(QStringList("nadrix") + arguments);
}

QString RealNadrix::send(const QStringList &arguments) const {
    const ProcessResult result = command(arguments);
    if (result.exitCode != 0)
        throw Error("nadrix " + arguments.join(' ') + " failed: " + result.standardError);
    return result.standardOutput;
}

QString RealNadrix::log() const {
    return readFile(logPath());
}

bool RealNadrix::waitForLog(const QString &text) const {
    return waitUntil([&] { return log().contains(text); });
}
