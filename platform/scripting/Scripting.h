#pragma once

#include "platform/process/Process.h"
#include "platform/scripting/ScriptedApplication.h"

struct ScriptOutcome {
    /// False when the text made no script, so that nothing ran.
    bool isCreated = true;
    /// Of a run that failed.
    std::optional<QString> errorMessage;
};

/// Driving another application from outside: by AppleScript, and through its scripting objects.
class Scripting {
public:
    /// The desktop's own. Linux has no such applications and grants no trust, and it says so.
    static Scripting &system();

    virtual ~Scripting() = default;

    /// Whether this process may read the menus of others and press their keys. Where the user can allow that, a
    /// refusal also asks them to.
    virtual bool isProcessTrusted() = 0;

    /// Null when there is no such application.
    virtual ScriptedApplication::Ptr application(const QString &bundleIdentifier) = 0;
    /// Letter case counts.
    virtual bool isApplicationRunning(const QString &bundleIdentifier) = 0;
    /// Starts it in the background, without waiting and without a word on failure.
    virtual void openApplicationHidden(const QString &path) = 0;

    /// Runs a script in this process.
    virtual Task<ScriptOutcome> execute(QString source) = 0;
    /// Runs a script interpreter as a child. Throws an Error when it cannot be started.
    virtual Task<ProcessResult> runInterpreter(Command command, ProcessOptions options) = 0;
};

/// A text as an AppleScript string, quotes included. Nothing in the text can end the string.
QString scriptLiteral(QString text);
