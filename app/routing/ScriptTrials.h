#pragma once

#include "app/routing/ScriptExecutorWrapper.h"

// The test runs of the script editors. Failures are thrown. The objects are read before the first wait, so the editor
// may close meanwhile.

/// A request made of the rule's example URL and its handler's applications.
OpenContextPtr scriptTestContext(const NadrixHandlerRule &rule);
Task<ScriptOutcome> testScript(const NadrixHandlerRule *rule, OpenContextPtr context);

/// Runs nothing when the handler has no example URL.
Task<ScriptOutcome> testScript(const NadrixHandler *handler);

Task<ScriptOutcome> testRewriteScript(const NadrixHandlerApp *app);
