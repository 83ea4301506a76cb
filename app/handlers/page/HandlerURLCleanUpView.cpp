/*
 * Adds a row whose button opens the script editor in a sheet. The sheet works on the handler's
 * counterpart in a child context, so the script can be edited and tried there before Save passes
 * it on.
 */
#include "app/handlers/page/HandlerURLCleanUpView.h"

#include "app/handlers/page/SavingSheet.h"
#include "app/routing/ScriptTrials.h"
#include "app/scripts/ScriptEditorView.h"
#include "app/tips/PopoverTip.h"
#include "platform/text/Localized.h"

namespace {

/// Holds on to the context, since the run may outlast the sheet.
Task<ScriptOutcome> tryScript(std::shared_ptr<ObjectContext> objects, const NadrixHandler *handler) {
    // The shared pointer is taken by value and so lives in the coroutine until the run ends. The
    // handler is looked up in that context, which makes the trial use the unsaved script.
    co_return co_await testScript(objects->objectFor(handler));
}

class HandlerScriptEditorView : public SavingSheet {
public:
    HandlerScriptEditorView(QWidget *parent, const NadrixHandler *original)
        : SavingSheet(parent, "cleanUpSheet", ScriptEditorView::title(), {640, 640}, original->context()) {
        // The fields below bind to this copy. Binding them to `original` would let edits survive
        // Cancel.
        NadrixHandler *handler = childContext()->objectFor(original);
        setContent(new ScriptEditorView({
            .script = handler->script,
            .exampleURL = handler->scriptExampleURL,
            .defaultExampleURL = handler->defaultUrlRewriteExample(),
            .executeAsync = [this, handler] { return tryScript(childContext(), handler); },
            .examples = handler->scriptExamples(),
        }));
    }
};

} // namespace

HandlerURLCleanUpView::HandlerURLCleanUpView(NadrixHandler *handler)
    : Section(
          localized("Developer"),
          localized(
              "Write your own logic for selecting apps before rules are applied. Cleanup URLs before opening them.")) {
    QWidget *edit = ::button("editCleanUp", localized("Edit…"),
                             [=, this] { (new HandlerScriptEditorView(this, handler))->open(); });
    edit->setAccessibleDescription(localized("Execute script"));
    Row &script = row(localized("Execute script"), edit);
    // The tip is about tracking parameters, so it is tied to the web handler alone.
    if (handler->isBrowserHandler())
        popoverTip(&script, TipsContainer::shared(), Tip::RemoveTrackingParametersTip);
}
