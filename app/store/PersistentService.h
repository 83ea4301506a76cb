#pragma once

#include "core/model/PersistentContainer.h"
#include "platform/log/Logger.h"

class ConfigurationManager;

/// The main program's writable store.
class PersistentService {
public:
    static constexpr Logger logger{"PersistentService"};

    /// Opens the store in this folder, importing the previous version's database once. When the store cannot be
    /// opened, it is left as it is, the user is told, and the service runs in memory.
    PersistentService(const QString &dataPath, ConfigurationManager &settings);

    static PersistentService &shared();

    PersistentContainer &container() { return *m_container; }
    ObjectContext &viewContext() { return m_container->viewContext(); }
    HistoryStore &history() { return m_container->history(); }

    /// Whether nothing that is saved will outlast this process.
    bool isInRecoveryMode() const { return m_container->store().path().isEmpty(); }

private:
    std::unique_ptr<PersistentContainer> m_container;
};
