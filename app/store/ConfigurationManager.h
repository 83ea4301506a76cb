#pragma once

#include "core/catalogue/AppSelectionDialogSize.h"
#include "platform/defaults/Setting.h"

enum class StoreHistoryPeriod { never, week, month, year, forever };

inline constexpr std::array allStoreHistoryPeriods{StoreHistoryPeriod::never, StoreHistoryPeriod::week,
                                                   StoreHistoryPeriod::month, StoreHistoryPeriod::year,
                                                   StoreHistoryPeriod::forever};

QString localizedName(StoreHistoryPeriod period);

/// The picture of the tray icon.
enum class StatusBarIcon { current, previous };

/// The stored text, which is also the name of the image.
QString rawValue(StatusBarIcon icon);

template <>
struct DefaultsCoding<StoreHistoryPeriod> {
    static std::optional<StoreHistoryPeriod> read(const UserDefaults &defaults, const QString &key);
    static QVariant write(StoreHistoryPeriod period);
};

template <>
struct DefaultsCoding<StatusBarIcon> {
    static std::optional<StatusBarIcon> read(const UserDefaults &defaults, const QString &key);
    static QVariant write(StatusBarIcon icon) { return rawValue(icon); }
};

/// The settings of the main program, each with its key and its default. Whoever owns a setting's side effect attaches
/// it with observe() or onAssigned().
class ConfigurationManager : public QObject {
    UserDefaults &m_defaults;

public:
    explicit ConfigurationManager(UserDefaults &defaults);

    static ConfigurationManager &shared();

    Setting<bool> shouldLaunchAtLogin{m_defaults, "startAtLogin"};
    Setting<bool> showMenuBarItem{m_defaults, "showMenuBarItem", true};
    /// Whether the tray icon is there right now. It follows `showMenuBarItem`, but a reopen shows it for a while.
    State<bool> showMenuBarItemExtra{showMenuBarItem()};
    Setting<StatusBarIcon> menuBarIcon{m_defaults, "menuBarIcon", StatusBarIcon::current};
    Setting<bool> notificationsEnabled{m_defaults, "notificationsEnabled"};
    Setting<bool> hideTips{m_defaults, "hideTips"};

    Setting<bool> alwaysShowTheAppSelectionWindow{m_defaults, "alwaysShowTheAppSelectionWindow"};
    Setting<std::optional<AppSelectionDialogSize>> appSelectionSize{m_defaults, "appSelectionSize"};
    Setting<bool> appSelectionReduceAnimation{m_defaults, "appSelectionReduceAnimation"};

    Setting<bool> shouldResolveShorteners{m_defaults, "shouldResolveShorteners", true};
    /// In seconds.
    Setting<int> redirectsTimeout{m_defaults, "redirects.timeout", 1};
    Setting<bool> writeJavaScriptLogsToConsole{m_defaults, "writeJavaScriptLogsToConsole"};

    Setting<StoreHistoryPeriod> storeHistoryLogPeriod{m_defaults, "storeHistoryLogPeriod", StoreHistoryPeriod::month};
    Setting<bool> historyShowInspector{m_defaults, "historyView.showInspector"};

    /// The version that ran last.
    Setting<std::optional<QString>> currentVersion{m_defaults, "currentVersion"};
    Setting<bool> v3MigrationCompleted{m_defaults, "v3MigrationCompleted"};
    Setting<bool> updatedFileGlobPatternsToMatchVersion43{m_defaults, "updatedFileGlobPatternsToMatchVersion43"};
};
