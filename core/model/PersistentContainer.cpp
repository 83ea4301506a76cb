/*
 * Describes the tables of the store and sets up one object context and one history on a single
 * open store.
 */
#include "core/model/PersistentContainer.h"

#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "core/model/NadrixHandlerRule.h"
#include "core/model/NadrixURLShortener.h"

const EntityModel &PersistentContainer::model() {
    // Built at the first call and then shared. The index statements repeat table and column names
    // of NadrixHistoryItem as plain text, so the compiler does not notice when a rename misses
    // them.
    static const EntityModel model{
        .schemaVersion = 1,
        .entities = {Entity::of<NadrixSchemeHandler>(), Entity::of<NadrixFileHandler>(),
                     Entity::of<NadrixFileGroupHandler>(), Entity::of<NadrixFocusHint>(),
                     Entity::of<NadrixHandlerApp>(), Entity::of<NadrixHandlerRule>(), Entity::of<NadrixURLShortener>()},
        .pagedEntities = {Entity::of<NadrixHistoryItem>()},
        .indexes = {"CREATE INDEX NadrixHistoryItem_url ON NadrixHistoryItem (url)",
                    "CREATE INDEX NadrixHistoryItem_timestamp ON NadrixHistoryItem (timestamp)"},
        .laterColumns = {{NadrixHistoryItem::table, "launchFailure"},
                         {NadrixHistoryItem::table, "sentUrlRepresentation"}},
    };
    return model;
}

// The context and the history are built from *m_store, so `m_store` must stay declared before
// them: members are initialised in the order of declaration.
PersistentContainer::PersistentContainer(std::unique_ptr<Store> store)
    : m_store(std::move(store)), m_viewContext(*m_store), m_history(*m_store) {}

std::unique_ptr<PersistentContainer> PersistentContainer::inMemory() {
    return std::make_unique<PersistentContainer>(Store::inMemory(model()));
}
