#pragma once

#include "app/store/ConfigurationManager.h"
#include "app/store/PersistentService.h"
#include "platform/process/Process.h"

#include <QProcess>

#include <csignal>

/// The real Nadrix on the throwaway desktop: its desktop entry is installed and is the default for web and mail links,
/// `nadrix` is in PATH, and the user is past the first run. Failures are thrown.
///
/// Fill objects() and settings(), then start() it, or save() and let a link start it.
class RealNadrix {
public:
    enum class Display { inherited, none };

    RealNadrix();
    /// Fails the test when Nadrix does not end regularly, and prints its log when the test has failed.
    ~RealNadrix();

    /// This process's own view of the store and the settings. Nadrix reads them when it starts.
    ObjectContext &objects() { return m_store->viewContext(); }
    PersistentContainer &container() { return m_store->container(); }
    ConfigurationManager &settings() { return *m_settings; }
    void save() { objects().save(); }
    /// Takes in what Nadrix has written. Pointers to objects become invalid.
    void reload();
    /// As it is now, newest first.
    QList<HistoryItemPtr> history();

    /// Lets the bus start Nadrix.
    void installBusService() const;
    /// Saves, starts Nadrix and waits until it answers. Without a display its alerts appear in log().
    void start(Display display = Display::inherited);
    /// 0 when it is not running.
    qint64 processID() const;
    /// Both give the exit status of a Nadrix that start() started; -1 stands for a crash.
    int stop(int signal = SIGTERM);
    int waitForExit();

    /// Runs the `nadrix` command.
    ProcessResult command(const QStringList &arguments) const;
    /// Returns its output, and throws unless it succeeds.
    QString send(const QStringList &arguments) const;

    /// The standard error of every start().
    QString log() const;
    [[nodiscard]] bool waitForLog(const QString &text) const;

private:
    std::optional<ConfigurationManager> m_settings;
    std::optional<PersistentService> m_store;
    QProcess m_process;
};
