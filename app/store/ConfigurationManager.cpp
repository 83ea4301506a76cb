/*
 * Converts settings between enums and stored text, and passes changes of the tray icon setting on
 * to the icon's current visibility. The stored texts are fixed words, separate from the translated
 * names for display, so a change of language does not affect saved values.
 */
#include "app/store/ConfigurationManager.h"

#include "platform/text/Localized.h"

namespace {
// Indexed by the enum's value, so the order must match StoreHistoryPeriod. Changing a word makes
// values already saved with it unreadable.
constexpr const char *periodTexts[] = {"Never", "Week", "Month", "Year", "Forever"};
}

QString localizedName(StoreHistoryPeriod period) {
    const QString names[] = {localized("Never"), localized("Week"), localized("Month"), localized("Year"),
                             localized("Forever")};
    return names[static_cast<int>(period)];
}

QString rawValue(StatusBarIcon icon) {
    return icon == StatusBarIcon::previous ? "StatusBarIconOld" : "StatusBarIcon";
}

std::optional<StoreHistoryPeriod> DefaultsCoding<StoreHistoryPeriod>::read(const UserDefaults &defaults,
                                                                           const QString &key) {
    // Missing or unknown text matches no period and gives nullopt.
    for (const StoreHistoryPeriod period : allStoreHistoryPeriods) {
        if (defaults.string(key) == write(period).toString())
            return period;
    }
    return std::nullopt;
}

QVariant DefaultsCoding<StoreHistoryPeriod>::write(StoreHistoryPeriod period) {
    return periodTexts[static_cast<int>(period)];
}

std::optional<StatusBarIcon> DefaultsCoding<StatusBarIcon>::read(const UserDefaults &defaults, const QString &key) {
    // Text other than the previous icon's, even none, reads as the current icon, so this never
    // gives nullopt.
    return defaults.string(key) == rawValue(StatusBarIcon::previous) ? StatusBarIcon::previous : StatusBarIcon::current;
}

ConfigurationManager::ConfigurationManager(UserDefaults &defaults) : m_defaults(defaults) {
    // Works one way: assigning showMenuBarItemExtra leaves the saved setting as it was.
    showMenuBarItem.onAssigned(this, [this] { showMenuBarItemExtra = showMenuBarItem(); });
}

ConfigurationManager &ConfigurationManager::shared() {
    static ConfigurationManager settings(UserDefaults::standard());
    return settings;
}
