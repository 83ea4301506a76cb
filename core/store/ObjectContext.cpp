/*
 * Keeps one object per identifier and carries edits from the first change to a save or a rollback.
 * touch() collects edited, inserted and removed objects in m_touched, and isChanged() decides
 * which of them really differ. A save goes into the database through Rows, or into the parent
 * context for a child. markSaved() then makes the present values the ones that a later rollback
 * returns to. Removed objects are only flagged and stay in m_objects, so pointers to them remain
 * valid while the context lives.
 */
#include "core/store/ObjectContext.h"

#include "core/store/Relation.h"
#include "core/store/Rows.h"
#include "core/store/Store.h"
#include "platform/text/Localized.h"

#include <atomic>

namespace {

void commit(const StoredObject &object) {
    for (AttributeBase *attribute : object.attributes())
        attribute->commit();
}

bool hasChangedAttributes(const StoredObject &object) {
    return std::ranges::any_of(object.attributes(), &AttributeBase::hasChanges);
}

} // namespace

ObjectContext::ObjectContext(Store &store) : m_store(store), m_isChild(false) {
    advanceGeneration();
    // One transaction, so that a reader never sees half of another program's save.
    const SQLite::Transaction snapshot(store.database());
    const Rows rows(store.database());
    // References are decoded by looking their target up among the objects adopted so far, so the
    // model must list an entity after those that it refers to.
    for (const Entity &entity : store.model().entities) {
        rows.readAll(entity, [&](qint64 id) -> StoredObject & {
            StoredObject *object = adopt(entity.make(), id);
            object->m_existsInParent = true;
            return *object;
        });
    }
}

ObjectContext::ObjectContext(Store &store, ObjectContext *parent) : m_store(store), m_isChild(true), m_parent(parent) {
    advanceGeneration();
    for (const auto &[id, original] : parent->m_objects) {
        if (!original->isDeleted())
            adopt(original->entity().make(), id.id)->m_existsInParent = true;
    }
    // A second pass, because copying a relation looks its target up in this context: all objects
    // must be here first, whatever their order.
    for (const auto &[id, object] : m_objects) {
        const auto &originals = parent->findObject(id)->attributes();
        for (size_t index = 0; index < originals.size(); ++index)
            object->attributes()[index]->copy(*originals[index]);
        // The copied values become the baseline, so the parent's unsaved edits don't count as
        // changes of the child.
        commit(*object);
    }
}

ObjectContext::~ObjectContext() = default;

std::unique_ptr<ObjectContext> ObjectContext::makeChild() {
    return std::unique_ptr<ObjectContext>(new ObjectContext(m_store, this));
}

// The identifier is reserved before anything is written, since the map and other objects'
// references need it at once.
StoredObject *ObjectContext::insert(const Entity &entity) {
    StoredObject *object = adopt(entity.make(), m_store.reserveID(entity.table));
    touch(object);
    return object;
}

// When the key is already taken, the new object is dropped and the one held before is returned,
// even if it is flagged as deleted. saveToParent() relies on this.
StoredObject *ObjectContext::adopt(std::unique_ptr<StoredObject> object, qint64 id) {
    object->m_id = id;
    object->m_context = this;
    const ObjectID key = object->objectID();
    return m_objects.try_emplace(key, std::move(object)).first->second.get();
}

StoredObject *ObjectContext::findObject(ObjectID id) const {
    const auto entry = m_objects.find(id);
    return entry == m_objects.end() || entry->second->isDeleted() ? nullptr : entry->second.get();
}

// The flag is set before the search for dependents, so objects that require each other end the
// recursion: the second call for the same object returns at once. Recursing inside the loop is
// possible because nothing is erased from m_objects.
void ObjectContext::remove(StoredObject *object) {
    if (!object || object->isDeleted())
        return;
    Q_ASSERT(object->m_context == this);
    object->m_isDeleted = true;
    touch(object);
    for (const auto &[id, other] : m_objects) {
        for (Relation *relation : other->relations()) {
            if (relation->requiredTarget() == object)
                remove(other.get());
            else if (!other->isDeleted())
                relation->forget(object);
        }
    }
    Q_EMIT object->changed();
}

void ObjectContext::touch(StoredObject *object) {
    advanceGeneration();
    m_touched.insert(object);
    announceLater();
}

namespace {
// One counter for all contexts: if it stands at 7, the next change in one context gets 8 and a
// later one in another gets 9, so no two share a generation.
std::atomic<quint64> latest = 0;
}

quint64 ObjectContext::latestGeneration() {
    return latest;
}

void ObjectContext::advanceGeneration() {
    m_generation = ++latest;
}

void ObjectContext::announceLater() {
    if (std::exchange(m_isAnnouncing, true))
        return;
    const auto announce = [this] {
        // Cleared before the signal, so that a change made by a listener queues another
        // announcement.
        m_isAnnouncing = false;
        Q_EMIT changed();
    };
    QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
}

// An object that was inserted and removed again before a save counts as unchanged, since the
// parent never had it. A new one counts even with no attribute set.
bool ObjectContext::isChanged(const StoredObject *object) {
    if (object->isDeleted())
        return object->m_existsInParent;
    return !object->m_existsInParent || hasChangedAttributes(*object);
}

bool ObjectContext::hasChanges() const {
    return std::ranges::any_of(m_touched, isChanged);
}

// The order follows the objects' addresses and means nothing.
QList<const StoredObject *> ObjectContext::changedObjects() const {
    QList<const StoredObject *> changed;
    std::ranges::copy_if(m_touched, std::back_inserter(changed), isChanged);
    return changed;
}

void ObjectContext::save(const std::function<void()> &alongside) {
    Q_ASSERT(!alongside || !m_isChild);
    if (!hasChanges()) {
        if (alongside)
            m_store.write(Store::Durability::synced, alongside);
        return;
    }
    if (m_isChild)
        saveToParent();
    else
        saveToStore(alongside);
    // Reached only when nothing was thrown; until then m_touched and the baselines stay as they
    // were.
    markSaved();
}

void ObjectContext::saveThroughParent(const std::function<void()> &alongside) {
    // With the parent's own changes out of the way, its rollback takes back only ours.
    if (m_parent)
        m_parent->save();
    // Throws when the parent is gone, so m_parent needs no further check below. Its own checks
    // come before it alters the parent, so that failure needs no rollback.
    saveToParent();
    try {
        m_parent->save(alongside);
    } catch (...) {
        m_parent->rollback();
        throw;
    }
    markSaved();
}

void ObjectContext::markSaved() {
    for (StoredObject *object : std::exchange(m_touched, {})) {
        object->m_existsInParent = !object->isDeleted();
        commit(*object);
    }
    Q_EMIT saved();
}

void ObjectContext::saveToStore(const std::function<void()> &alongside) {
    m_store.write(Store::Durability::synced, [&] {
        const Rows rows(m_store.database());
        // Removals come last: what was moved out of a removed handler must not go with it.
        for (StoredObject *object : m_touched) {
            if (!object->isDeleted())
                object->m_existsInParent ? rows.update(*object) : rows.insert(*object);
        }
        for (const StoredObject *object : m_touched) {
            // An object without a row is skipped. A row that a cascade has already taken matches
            // nothing, which is no error.
            if (object->isDeleted() && object->m_existsInParent)
                rows.remove(object->objectID());
        }
        if (alongside)
            alongside();
    });
}

void ObjectContext::saveToParent() {
    // An object that is new here was never in the parent, so its absence there doesn't make it
    // gone.
    const auto isGone = [this](const StoredObject *object) {
        return object && object->m_existsInParent && !m_parent->findObject(object->objectID());
    };
    // Only a required target blocks the save. Any other reference to a vanished object becomes
    // null when it is copied.
    const auto cannotBeSaved = [&](const StoredObject *object) {
        return !object->isDeleted() &&
               (isGone(object) || std::ranges::any_of(object->relations(), isGone, &Relation::requiredTarget));
    };
    if (!m_parent || std::ranges::any_of(m_touched, cannotBeSaved))
        throw Error(localized("The item was removed while it was being edited."));

    std::vector<StoredObject *> targets;
    // New objects enter the parent before any attribute is copied, so that two new objects can
    // refer to each other.
    for (const StoredObject *object : m_touched) {
        // The parent may still hold it as deleted, from an attempt that was rolled back.
        if (!object->isDeleted() && !object->m_existsInParent)
            m_parent->adopt(object->entity().make(), object->m_id)->m_isDeleted = false;
    }
    for (const StoredObject *object : m_touched) {
        if (object->isDeleted())
            continue;
        // Only what was edited here: the parent may have changed other attributes meanwhile.
        StoredObject *target = m_parent->findObject(object->objectID());
        for (size_t index = 0; index < object->attributes().size(); ++index) {
            if (const AttributeBase *attribute = object->attributes()[index]; attribute->hasChanges())
                target->attributes()[index]->copy(*attribute);
        }
        // Copying a relation only decodes it, which records no change, so the object is entered
        // for the parent's next save here.
        m_parent->touch(target);
        targets.push_back(target);
    }
    // Removals follow the copying, so that an object moved away from a removed one already has its
    // new reference in the parent and is not cascaded.
    for (const StoredObject *object : m_touched) {
        if (object->isDeleted())
            m_parent->remove(m_parent->findObject(object->objectID()));
    }
    for (StoredObject *target : targets)
        Q_EMIT target->changed();
}

void ObjectContext::saveAlone(AttributeBase &attribute) {
    StoredObject &object = attribute.owner();
    Q_ASSERT(object.m_context == this);
    if (m_isChild || object.isDeleted() || !object.m_existsInParent || !attribute.hasChanges())
        return;
    m_store.write(Store::Durability::synced, [&] { Rows(m_store.database()).update(object, attribute); });
    // Only after the write, so a failure leaves the value pending. The object may remain in
    // m_touched, where isChanged() judges it by its other attributes.
    attribute.commit();
}

void ObjectContext::rollback() {
    advanceGeneration();
    const auto touched = std::exchange(m_touched, {});
    for (StoredObject *object : touched) {
        // An object inserted here becomes deleted, and one removed here comes back.
        object->m_isDeleted = !object->m_existsInParent;
        for (AttributeBase *attribute : object->attributes())
            attribute->revert();
    }
    // Signals wait until everything is reverted, so no listener sees a mixture of old and new
    // values.
    for (StoredObject *object : touched)
        Q_EMIT object->changed();
    if (!touched.empty())
        announceLater();
}
