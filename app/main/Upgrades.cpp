#include "app/main/Upgrades.h"

#include "app/routing/Handlers.h"
#include "core/store/Store.h"
#include "platform/log/Logger.h"

namespace {

/// In the store, beside the patterns, since the settings may not have noted the upgrade yet when the program ends.
const QString upgradedPatternsKey = "updatedFileGlobPatternsToMatchVersion43";

/// When the store cannot say, the upgrade runs again, which leaves upgraded patterns as they are.
bool storeNotesPatternsUpgraded(const ObjectContext &objects) {
    try {
        return !objects.store().metadata(upgradedPatternsKey).isEmpty();
    } catch (const std::exception &error) {
        applicationLogger.error("failed to read whether the file patterns were upgraded. %{public}s", error);
        return false;
    }
}

} // namespace

LaunchPlan planLaunch(ConfigurationManager &settings, const ObjectContext &objects, const QString &runningVersion) {
    const std::optional<QString> last = settings.currentVersion();
    if (!last) {
        // A first run stays one until it ends regularly.
        if (!hasHandlers(objects))
            return {.window = WindowID::tutorial};
        settings.currentVersion = runningVersion;
        return {};
    }

    LaunchPlan plan;
    const QRegularExpression withOldPatterns(R"(^(([1-3]\.)|(4\.[0-2]\.)|(4\.3\.0)))");
    plan.upgradesFileGlobPatterns =
        last->contains(withOldPatterns) && !settings.updatedFileGlobPatternsToMatchVersion43();
    // Saved, but cut short before the settings noted it.
    if (plan.upgradesFileGlobPatterns && storeNotesPatternsUpgraded(objects)) {
        settings.updatedFileGlobPatternsToMatchVersion43 = true;
        plan.upgradesFileGlobPatterns = false;
    }
    applicationLogger.debug("Last user runned version: %s", *last);
    if (*last != runningVersion) {
        if (!settings.menuBarIcon.isStored())
            settings.menuBarIcon = StatusBarIcon::previous;
        if (!plan.upgradesFileGlobPatterns)
            settings.currentVersion = runningVersion;
        plan.window = WindowID::releaseNotes;
    }
    return plan;
}

void unifySchemeNames(ObjectContext &objects) {
    bool changed = false;
    for (NadrixSchemeHandler *handler : objects.fetch<NadrixSchemeHandler>()) {
        const QString lowered = handler->scheme().toLower();
        if (handler->scheme() == lowered)
            continue;
        changed = true;
        if (NadrixSchemeHandler *same = NadrixSchemeHandler::find(objects, lowered)) {
            same->adoptAppsAndRules(*handler);
            same->updateAppsOrder();
            same->updateRulesOrder();
            objects.remove(handler);
        } else {
            handler->scheme = lowered;
        }
    }
    if (!changed)
        return;
    try {
        objects.save();
    } catch (const std::exception &error) {
        objects.rollback();
        applicationLogger.error("failed to unify the names of schemes: %{public}s", error);
    }
}

bool upgradeFileGlobPatterns(ObjectContext &objects) {
    // Apart, so that a failure takes back the new patterns and nothing else: kept, they would be saved with the next
    // edit and then rewritten once more by the next start.
    const auto upgrade = objects.makeChild();
    // One that already ends in "/**/*" means what it did, so a second run changes nothing.
    const QRegularExpression finalWildcard(R"((?<!^\*\*)(?<!/\*\*)\/\*(\.[^\/]+)?$)");
    for (NadrixHandlerRule *rule : upgrade->fetch<NadrixHandlerRule>()) {
        if (!dynamic_cast<NadrixFileHandler *>(rule->handler()) &&
            !dynamic_cast<NadrixFileGroupHandler *>(rule->handler()))
            continue;
        rule->useOnDomains = QStringList(rule->useOnDomains()).replaceInStrings(finalWildcard, R"(/**/*\1)");
    }
    try {
        upgrade->saveThroughParent([&] { objects.store().setMetadata(upgradedPatternsKey, "1"); });
        return true;
    } catch (const std::exception &error) {
        applicationLogger.error("failed to upgrade to match version 4.3: %{public}s", error);
        return false;
    }
}

void noteFileGlobPatternsUpgraded(ConfigurationManager &settings, const QString &runningVersion) {
    settings.updatedFileGlobPatternsToMatchVersion43 = true;
    settings.currentVersion = runningVersion;
}
