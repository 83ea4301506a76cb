/*
 * Shared parts of a handler's page: the warning that Nadrix is not the default, the button that
 * changes this, and the editors below. The default state is refreshed on the occasions that
 * whenDefaultsMayHaveChanged() bundles, and warningIsDue() combines it with the handler's switch.
 * Edits made through savedAtOnce() are stored right away, without a sheet.
 */
#include "app/handlers/page/HandlerPage.h"

#include "app/applications/HandlerApplicationsListView.h"
#include "app/handlers/page/HandlerURLCleanUpView.h"
#include "app/handlers/page/SavingSheet.h"
#include "app/handlers/page/ShortenerSettingsView.h"
#include "app/routing/DefaultApplication.h"
#include "app/rules/HandlerRulesListView.h"
#include "platform/text/Localized.h"
#include "platform/workspace/DefaultsMonitor.h"
#include "ui/theme/Alerts.h"

void claimWhenItCanOpen(QWidget *parent, const NadrixHandler &handler, const std::function<void()> &claim) {
    // With at least one application the claim runs at once. Otherwise it is handed to the question
    // and may never run, so callers must not count on it having happened on return.
    if (!handler.apps().isEmpty())
        return claim();
    //: Asked before Nadrix becomes the default for a handler that has no applications yet.
    askToConfirm(parent, localized("This handler has no applications yet."),
                 localized("What Nadrix receives for it would end in “No applications available” until you add an "
                           "application. Make Nadrix the default anyway?"),
                 localized("Set as Default"), claim);
}

void whenDefaultsMayHaveChanged(QWidget *view, const Action &refresh) {
    // What a page shows holds when it comes into view, and while it stays there: another program may take a type at
    // any time.
    onAppear(view, refresh);
    onWindowActivated(view, refresh);
    // The view is the context object of the connection, so it ends with the view. Hidden views
    // skip the refresh, because onAppear() makes up for it when they are shown again.
    QObject::connect(&DefaultsMonitor::shared(), &DefaultsMonitor::changed, view, [view, refresh] {
        if (view->isVisible())
            refresh();
    });
}

HandlerPage::HandlerPage(NadrixHandler *handler) : m_handler(handler) {
    setObjectName("handlerPage");
    whenDefaultsMayHaveChanged(this, [this] { refreshDefaultState(); });
}

void HandlerPage::addWarningSwitch(Section &section) {
    section
        .toggle("warnWhenNotDefault", localized("Warn when Nadrix is not the default"), savedAtOnce(m_handler->enabled))
        .help(localized(
            "Only controls the warnings below, the issues window shown when Settings opens, and the not-default notifications. Nadrix still routes these when it receives them."));
}

Condition HandlerPage::warningIsDue() const {
    // Captures the handler and not the page. Turning the switch off hides the warning even while
    // Nadrix is not the default.
    return {*m_handler, [handler = m_handler] { return handler->enabled() && !isDefault(*handler); }};
}

void HandlerPage::addWarning(Section &section, QWidget *message, QWidget *action) {
    message->setObjectName("notDefault");
    section.warning(message, action).shownWhen(warningIsDue());
}

QWidget *HandlerPage::fixItButton() {
    return button("fixIt", localized("Fix it"), [this] {
        claimWhenItCanOpen(this, *m_handler, [this] {
            try {
                // An error must not leave this callback, as it is run from a button or a
                // confirmation, so it is reported here. After a refusal the warning has no reason
                // to go.
                setAsDefault(*m_handler);
            } catch (const std::exception &error) {
                FailureReport{applicationLogger, "failed to set app as default. %{public}s", "%@"}.show(this, error);
            }
        });
    });
}

void HandlerPage::addEditors() {
    add(new HandlerApplicationsListView(m_handler));
    add(new HandlerRulesListView(m_handler));
    add(new HandlerURLCleanUpView(m_handler));
    // Shorteners are kept per context and not per handler, so their settings appear on the web
    // handler's page alone.
    if (m_handler->isBrowserHandler())
        add(new ShortenerSettingsView(m_handler->context(), ConfigurationManager::shared()));
}

// Holds `flag` by reference, so the property has to outlive the binding. Those of m_handler do as
// long as the handler does.
Binding<bool> HandlerPage::savedAtOnce(Property<bool> &flag) {
    return {flag.source(), [&flag] { return flag(); },
            [this, &flag](bool isOn) {
                // The value is set first, since save() stores what the context holds at that
                // moment. It saves the whole context and with it any other pending change.
                flag.set(isOn);
                save();
            }};
}

void HandlerPage::save() {
    saveOrReport(this, m_handler->context(), settingsSaveFailure());
}

void HandlerPage::refreshDefaultState() {
    refreshIsDefault(m_handler->context(), m_handler->objectID());
}
