/*
 * Gives a script one native object and a console, runs it in a context of its own, and carries its
 * changes back to the caller. Both entry points share one path, which returns the script's
 * exception as a value rather than throwing it, so that each can first collect what the script
 * left in its object.
 */
#include "script-runner/JavaScriptExecutor.h"

#include "platform/log/Logger.h"
#include "script-runner/bridge/ScriptContext.h"
#include "script-runner/objects/ConsoleJS.h"
#include "script-runner/objects/OpenContextJS.h"
#include "script-runner/objects/URLJS.h"

namespace {

constexpr Logger logger{"JavaScriptExecutor", "trindle"};

/// Never released: tearing it down would only delay the click.
JSContextGroupRef virtualMachine() {
    static const JSContextGroupRef machine = JSContextGroupCreate();
    return machine;
}

JavaScriptExecutorError reported(const ScriptContext::Exception &exception) {
    if (!exception.text) {
        logger.error("unknown error while running JSContext");
        return JavaScriptExecutorError("Unknown error");
    }
    logger.error("exception while handling script. %{public}s", *exception.text);
    return JavaScriptExecutorError(*exception.text);
}

struct Outcome {
    QString consoleLog;
    std::optional<JavaScriptExecutorError> error;
};

Outcome execute(const QString &script, const char *globalName, const NativePointer &global) {
    ScriptContext context(virtualMachine());
    const auto console = std::make_shared<ConsoleJS>();
    context.setGlobal(globalName, global);
    context.setGlobal("console", console);
    const auto exception = context.evaluate(script);
    return {console->text(), exception ? std::optional(reported(*exception)) : std::nullopt};
}

} // namespace

QString JavaScriptExecutor::executeRule(const QString &script, TrindleTaskRule &rule) {
    const auto ctx = std::make_shared<OpenContextJS>(rule);
    const Outcome outcome = execute(script, "ctx", ctx);
    // Comes before the throw, so the links that a failing script had changed reach the rule as
    // well.
    ctx->writeBack();
    if (outcome.error)
        throw *outcome.error;
    return outcome.consoleLog;
}

JavaScriptExecutor::URLRun JavaScriptExecutor::executeURL(const QString &script, const URL &url) {
    const auto object = std::make_shared<URLJS>(url);
    const Outcome outcome = execute(script, "url", object);
    const auto rewritten = object->url();
    // A bad URL is reported ahead of the script's own exception, which then becomes the second
    // line: a script that throws "x" and also spoils the URL gives "URL is not valid" followed by
    // "x".
    if (!rewritten)
        throw JavaScriptExecutorError("URL is not valid", outcome.error);
    if (outcome.error)
        throw *outcome.error;
    return {*rewritten, outcome.consoleLog};
}
