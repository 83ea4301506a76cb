#pragma once

#include "core/model/HistoryStore.h"
#include "core/store/ObjectContext.h"
#include "core/store/Store.h"

/// An open store of Nadrix's entities, with the context and the history on it.
class PersistentContainer {
public:
    static constexpr char storeFileName[] = "local.sqlite";

    static const EntityModel &model();

    /// Throws when the store cannot be read.
    explicit PersistentContainer(std::unique_ptr<Store> store);
    static std::unique_ptr<PersistentContainer> inMemory();

    Store &store() { return *m_store; }
    ObjectContext &viewContext() { return m_viewContext; }
    HistoryStore &history() { return m_history; }

private:
    std::unique_ptr<Store> m_store;
    ObjectContext m_viewContext;
    HistoryStore m_history;
};
