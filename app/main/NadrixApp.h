#pragma once

#include "app/entry/AppDelegate.h"
#include "app/shell/Shell.h"
#include "app/store/PersistentService.h"

/// Puts the main program together, and runs it from launch to termination.
class NadrixApp : public QObject {
public:
    /// `restoredBackup`: this start has put a restored backup in place.
    explicit NadrixApp(bool restoredBackup = false) : m_restoredBackup(restoredBackup) {}

    /// Returns the exit status. Throws an Error when there is no session bus.
    int run();

private:
    void onLaunch();
    Task<> backUpAndUpgrade();
    void finishAcceptedRequests();

    ConfigurationManager &m_settings = ConfigurationManager::shared();
    PersistentService &m_store = PersistentService::shared();
    AppDelegate m_appDelegate{m_store.container(), m_settings, UserDefaults::standard()};
    BusService m_bus{m_appDelegate};
    std::optional<Shell> m_shell;
    bool m_isUpgrading = false;
    /// Until the upgrade and its backup are saved, the last version stays stored.
    bool m_upgradePending = false;
    bool m_restoredBackup;
};
