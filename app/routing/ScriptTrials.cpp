/*
 * Checks that a script can be tried, makes a request from its example URL and runs it through
 * ScriptExecutorWrapper. A missing example or a script that is turned off becomes a user error,
 * except for a handler, where a missing example simply gives an empty outcome.
 */
#include "app/routing/ScriptTrials.h"

#include "core/application/ApplicationError.h"
#include "platform/text/Localized.h"

namespace {

URL requireExample(const std::optional<URL> &example) {
    if (!example) {
        //: Error in the script editor when running a script without an example URL.
        throw ApplicationError::userError(localized("Example URL cannot be empty"));
    }
    return *example;
}

void requireTurnedOn(bool isOn) {
    if (!isOn) {
        //: Error in the script editor when running a script while the script is turned off.
        throw ApplicationError::userError(localized("Nothing to rewrite"));
    }
}

// Without a handler the request has no applications, and any that the script returns are skipped
// in the write-back.
OpenContextPtr trialContext(const URL &example, const NadrixHandler *handler) {
    const OpenContextPtr context = OpenContext::make({example});
    if (handler)
        context->appendApps(*handler);
    return context;
}

} // namespace

OpenContextPtr scriptTestContext(const NadrixHandlerRule &rule) {
    return trialContext(requireExample(rule.scriptExampleURL()), rule.handler());
}

Task<ScriptOutcome> testScript(const NadrixHandlerRule *rule, OpenContextPtr context) {
    requireTurnedOn(rule->scriptUse());
    co_return co_await ScriptExecutorWrapper::runRuleScript(rule->script(), context);
}

Task<ScriptOutcome> testScript(const NadrixHandler *handler) {
    if (!handler->scriptExampleURL())
        co_return ScriptOutcome();
    const OpenContextPtr context = trialContext(*handler->scriptExampleURL(), handler);
    co_return co_await ScriptExecutorWrapper::runRuleScript(handler->script(), context);
}

Task<ScriptOutcome> testRewriteScript(const NadrixHandlerApp *app) {
    // The example is checked first, so an application that lacks one and also has rewriting turned
    // off reports the missing example.
    const URL example = requireExample(app->rewriteURLScriptExample());
    requireTurnedOn(app->rewriteURL());
    co_return co_await ScriptExecutorWrapper::runURLScript(app->rewriteURLScriptText(), example);
}
