/*
 * Runs once at the start: fills a new store with the built-in shorteners, then connects settings
 * to the history's purge and the script log.
 */
#include "app/routing/RoutingSetup.h"

#include "app/routing/History.h"
#include "app/routing/ScriptExecutorLogger.h"
#include "app/routing/Shorteners.h"
#include "platform/log/Logger.h"

namespace {

void addShortenersOnce(PersistentContainer &container) {
    const QString key = "builtInShortenersAdded";
    try {
        if (!container.store().metadata(key).isEmpty())
            return;
        Shorteners::addDefaults(container.viewContext());
        container.viewContext().save();
        // Marked only after the save, so that a failed attempt is repeated at the next start.
        container.store().setMetadata(key, "1");
    } catch (const std::exception &error) {
        applicationLogger.error("failed to add the built-in shorteners. %{public}s", error);
        container.viewContext().rollback();
    }
}

} // namespace

void setUpRouting(PersistentContainer &container, ConfigurationManager &settings) {
    addShortenersOnce(container);
    HistoryStore &history = container.history();
    // The callbacks hold references, so the container and the settings must outlive them.
    settings.storeHistoryLogPeriod.onAssigned(
        &history, [&history, &settings] { History::cleanHistory(history, settings.storeHistoryLogPeriod()); });
    settings.writeJavaScriptLogsToConsole.observe(
        &settings, [&settings] { ScriptExecutorLogger::shared().setEnabled(settings.writeJavaScriptLogsToConsole()); });
}
