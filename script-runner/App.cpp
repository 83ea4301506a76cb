/*
 * Reads the whole of standard input, decodes it into a task, runs the task's script on its rule or
 * its URL, and encodes the outcome. Output starts only after all of that has succeeded, so a task
 * that fails on the way leaves standard output empty.
 */
#include "script-runner/App.h"

#include "script-runner/JavaScriptExecutor.h"

#include <unistd.h>

namespace {

QByteArray readInput() {
    QByteArray input;
    char buffer[65536];
    // Ends at a count of 0, the end of the input. A count of -1 enters the loop too, where an
    // interrupted read is tried again.
    while (const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer)) {
        if (count > 0)
            input.append(buffer, count);
        else if (errno != EINTR)
            throw Error(qt_error_string(errno));
    }
    if (input.isEmpty())
        throw App::AppError("cannot read input from stdin");
    return input;
}

void writeOutput(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        if (const ssize_t count = write(STDOUT_FILENO, bytes.data(), bytes.size()); count >= 0)
            bytes = bytes.sliced(count);
        else if (errno != EINTR)
            throw Error(qt_error_string(errno));
    }
}

TrindleTaskResult perform(TrindleTask task) {
    // The script changes the rule in place, so the same rule goes into the result. A task that
    // carries both kinds is handled as a rule.
    if (task.taskRule) {
        const QString consoleLog = JavaScriptExecutor::executeRule(task.script, *task.taskRule);
        return {.taskRule = task.taskRule, .consoleLog = consoleLog};
    }
    if (!task.taskApp)
        throw App::AppError("task has neither taskRule nor taskApp");
    const auto url = URL::parse(task.taskApp->url);
    if (!url)
        throw App::AppError("cannot construct URL");
    const auto run = JavaScriptExecutor::executeURL(task.script, *url);
    return {.taskApp = TrindleTaskApp{run.url.absoluteString()}, .consoleLog = run.consoleLog};
}

} // namespace

void App::run() const {
    writeOutput(perform(TrindleTask::decode(readInput())).encode());
}
