/*
 * Passes a script and its input as JSON to a helper process and turns what the process prints back
 * into links and flags. Both entry points build a task and hand it to one coroutine, which runs
 * the process, checks the outcome and throws when a check fails. For a rule script the request
 * travels along: it supplies the running flags shortly before the input is sent, and takes the
 * script's changes after a good result. Links and applications are matched by position alone, so
 * the request's two lists must keep their order and length during a run.
 */
#include "app/routing/ScriptExecutorWrapper.h"

#include "app/routing/ScriptExecutorLogger.h"
#include "core/script/TrindleTask.h"
#include "platform/bundle/Bundle.h"
#include "platform/log/Logger.h"
#include "platform/process/Process.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr Logger logger{"ScriptExecutorWrapper"};

/// As much of an exception's text as an alert can show.
constexpr qsizetype longestError = 4096;

/// Of a task or a result, the link or the request alone.
QString readableData(const QByteArray &json) {
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    if (object.contains("taskApp"))
        return object["taskApp"]["url"].toString();
    return QString::fromUtf8(QJsonDocument(object["taskRule"].toObject()).toJson()).trimmed();
}

// A run that was stopped or cut short is reported as such before anything is decoded, since
// incomplete output would otherwise surface as a decoding error. The last check lets the callers
// dereference the result of their own kind without asking again.
TrindleTaskResult resultOf(const ProcessResult &run, const TrindleTask &task) {
    if (run.timedOut)
        throw Error("task timed out");
    if (run.exitCode != 0) {
        const QString text = QString::fromUtf8(run.standardError.left(longestError));
        // A script that ends with code 3 and writes nothing to standard error gives "task failed
        // with exit code 3".
        throw Error(text.isEmpty() ? formatted("task failed with exit code %d", {run.exitCode}) : text);
    }
    if (run.outputTruncated)
        throw Error("task wrote too much output");
    TrindleTaskResult result = TrindleTaskResult::decode(run.standardOutput);
    if (task.taskApp ? !result.taskApp : !result.taskRule)
        throw Error("task returned no result");
    return result;
}

/// Whether each application runs, which takes a scan of the processes.
void gatherRunning(TrindleTaskRule &rule, const OpenContext &context) {
    // Works by index, since ruleTask made `rule.apps` from `context.apps` one for one.
    for (qsizetype index = 0; index < rule.apps.size(); ++index)
        rule.apps[index].running = context.isRunning(*context.apps[index].app);
}

/// The task is completed only once the runner is starting, so that the scan costs no time of its own.
ProcessOptions optionsOf(TrindleTask &task, OpenContextPtr context) {
    // Holds the task by reference, so the task must outlive the run; in execute it is a by-value
    // parameter, kept in the coroutine's frame across the wait. A URL script comes without a
    // context and has no `taskRule` to fill.
    const auto input = [&task, context] {
        if (context)
            gatherRunning(*task.taskRule, *context);
        QByteArray bytes = task.encode();
        // Logged here rather than before the run, because only now does the input hold the running
        // flags.
        if (ScriptExecutorLogger &log = ScriptExecutorLogger::shared(); log.isEnabled())
            log.append("Script:\n" + task.script + "\n\nInput:\n" + readableData(bytes));
        return bytes;
    };
    return {.lateInput = input, .timeLimit = ScriptExecutorWrapper::timeLimit};
}

/// With a request, fills in its running applications first.
Task<TrindleTaskResult> execute(TrindleTask task, OpenContextPtr context = {}) {
    ScriptExecutorLogger &log = ScriptExecutorLogger::shared();
    Command command;
    command.arguments.append(QFile::encodeName(Bundle::contentsPath("Helpers/trindle")));
    const ProcessOptions options = optionsOf(task, context);
    try {
        const ProcessResult run = co_await runProcess(command, options);
        TrindleTaskResult result = resultOf(run, task);
        if (log.isEnabled())
            log.append("Result:\n" + readableData(run.standardOutput) + "\n\nConsole:\n" + result.consoleLog);
        co_return result;
    } catch (const std::exception &error) {
        // The errors of resultOf arrive here as well as those of the runner. The bare throw passes
        // the same exception on to the caller.
        log.append("Exception:\n" + localizedDescription(error));
        throw;
    }
}

std::optional<QString> profileName(const NadrixHandlerApp &app) {
    const QString name =
        app.browserProfileDisplayName().isEmpty() ? app.browserProfileName() : app.browserProfileDisplayName();
    return app.usesProfile() ? std::optional(name) : std::nullopt;
}

TrindleTask ruleTask(const QString &script, const OpenContext &context) {
    TrindleTaskRule rule{.sourceApp = {context.sourceApp.path.value_or(QString()), context.shareMenu},
                         .shiftPressed = context.keyModifiers.shift,
                         .commandPressed = context.keyModifiers.command,
                         .optionPressed = context.keyModifiers.option,
                         .functionPressed = context.keyModifiers.function,
                         .controlPressed = context.keyModifiers.control,
                         .isForPrinting = context.isForPrinting,
                         .isShareMenu = context.shareMenu,
                         .isHandoff = context.handoff,
                         .focusHint = context.focusHint};
    for (const URL &url : context.urls)
        rule.urls.append(url.absoluteString());
    for (const auto &[app, visible] : context.apps) {
        // `running` is left out, as gatherRunning sets it later.
        rule.apps.append({.name = app->appName(),
                          .bundleIdentifier = app->bundleIdentifier(),
                          .profile = profileName(*app),
                          .privateMode = app->browserProfilePrivate(),
                          .visible = visible});
    }
    return {.script = script, .taskRule = rule};
}

// Entries beyond the request's own are skipped with a log line, and a link that does not parse
// leaves the old one in place. If the script returns two links for a request of three, the third
// stays as it was.
void writeBack(const TrindleTaskRule &result, OpenContext &context) {
    for (qsizetype index = 0; index < result.urls.size(); ++index) {
        if (const auto url = URL::parse(result.urls[index]); url && index < context.urls.size())
            context.replaceURL(index, *url);
        else
            logger.error("skipped the script's URL at position %lld: %s", index, result.urls[index]);
    }
    for (qsizetype index = 0; index < result.apps.size(); ++index) {
        if (index < context.apps.size())
            context.apps[index].visible = result.apps[index].visible;
        else
            logger.error("skipped the script's application at position %lld", index);
    }
}

} // namespace

Task<ScriptOutcome> ScriptExecutorWrapper::runRuleScript(QString script, OpenContextPtr context) {
    const TrindleTask task = ruleTask(script, *context);
    // However the script is written, it may ask which applications run.
    const TrindleTaskResult result = co_await execute(task, context);
    writeBack(*result.taskRule, *context);
    ScriptOutcome outcome{.consoleLog = result.consoleLog};
    // Read after the write-back, so this is the script's link, or the request's own where the
    // script's was skipped.
    if (!context->urls.isEmpty())
        outcome.url = context->urls.first();
    co_return outcome;
}

Task<ScriptOutcome> ScriptExecutorWrapper::runURLScript(QString script, URL url) {
    const TrindleTask task{.script = script, .taskApp = TrindleTaskApp{url.absoluteString()}};
    const TrindleTaskResult result = co_await execute(task);
    // A link that does not parse is no failure here: `url` stays empty and the console text still
    // reaches the caller.
    const ScriptOutcome outcome{URL::parse(result.taskApp->url), result.consoleLog};
    co_return outcome;
}
