#pragma once

#include "app/safari/Safari.h"
#include "tests/support/Testing.h"

/// A Safari that keeps windows, tabs and menus, and carries out the scripts that it is sent line by line. A line that
/// it does not understand fails the script. While it lives it is the shared environment, whose pauses take no time.
class SimulatedSafari : public Scripting {
public:
    struct Window;

    SimulatedSafari();
    ~SimulatedSafari() override;

    /// Opens a window in front.
    void addWindow(const QString &profile, const QStringList &links = {"favorites://"});
    /// From front to back, each as "Work: first *current".
    QStringList windows() const;

    QString name = "Safari";
    /// Their names stand for themselves in menus and titles; the first is the default.
    QStringList profiles{"Personal", "Work"};
    QString file = "File";
    QString edit = "Edit";
    QString newWindow = "New Window";
    QString newPrivateWindow = "New Private Window";
    QString newProfileWindow = "New %1 Window";
    /// Whether the profiles stand in a submenu of the File menu.
    bool isNested = true;

    bool isTrusted = true;
    bool isRunning = true;
    /// How often it must be asked to start, or whether it has, before it runs.
    int startsAfter = 1;
    bool isInstalled = true;
    bool raisesWindows = true;
    /// So many shortcuts and clicks for a profile's window have no effect.
    int ignoredOpens = 0;
    /// Scripts that hold this text end with `failure` or `listingFailure`, so many times.
    QString failsOn;
    int failures = INT_MAX;
    ScriptOutcome failure{.errorMessage = "refused"};
    ProcessResult listingFailure{.exitCode = 1};

    /// Those run in the process itself, which leaves out the listings.
    QStringList scripts;
    /// In milliseconds.
    QList<int> pauses;

    bool isProcessTrusted() override { return isTrusted; }
    ScriptedApplication::Ptr application(const QString &bundleIdentifier) override;
    bool isApplicationRunning(const QString &) override { return isRunning; }
    void openApplicationHidden(const QString &) override { start(); }
    Task<ScriptOutcome> execute(QString source) override;
    Task<ProcessResult> runInterpreter(Command command, ProcessOptions options) override;

private:
    struct Application;
    struct Statement;

    void start() { isRunning = isRunning || --startsAfter == 0; }
    bool fails(const QString &script);
    Task<> sleep(std::chrono::milliseconds duration);
    QStringList profileMenu() const;
    QStringList fileMenu() const;
    std::optional<QStringList> list(const Statement &statement) const;
    bool perform(const Statement &statement);
    bool press(const QString &key, const QString &modifiers);
    bool click(const QString &title);
    bool openProfile(const QString &profile);

    const Safari::Environment m_previous = Safari::Environment::shared();
    SafariLanguageLoader m_languages{homePath("Safari"), homePath("Framework")};
    QList<std::shared_ptr<Window>> m_windows;
    qint64 m_lastWindowID = 1000;
    QString m_typed;
};
