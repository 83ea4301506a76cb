#pragma once

#include "core/store/StoredObject.h"

#include <QPointer>

#include <map>
#include <set>

class Store;

/// A unit of work: one object for each identifier, and the changes that are not saved yet.
///
/// changed() comes once per turn of the event loop after any number of changes, which is what a list wants. An
/// object's own changed() comes at once.
class ObjectContext : public Observable {
    Q_OBJECT

public:
    /// Reads the store's objects; save() writes to the store. Throws when the store cannot be read.
    explicit ObjectContext(Store &store);
    ~ObjectContext() override;

    /// A copy of this context as it is now, unsaved changes included, whose save() hands its changes to this one.
    std::unique_ptr<ObjectContext> makeChild();

    Store &store() const { return m_store; }

    template <typename T>
    T *insert() {
        return static_cast<T *>(insert(Entity::of<T>()));
    }

    /// Also removes what cannot exist without the object, and drops every reference to it.
    void remove(StoredObject *object);

    /// Every object of a class, oldest first.
    template <typename T>
    QList<T *> fetch() const {
        return fetch<T>([](const T *) { return true; });
    }

    template <typename T, typename Predicate>
    QList<T *> fetch(Predicate accepts) const {
        QList<T *> result;
        const auto end = m_objects.upper_bound({T::table, std::numeric_limits<qint64>::max()});
        for (auto entry = m_objects.lower_bound({T::table, std::numeric_limits<qint64>::min()}); entry != end;
             ++entry) {
            if (T *object = dynamic_cast<T *>(entry->second.get()); object && !object->isDeleted() && accepts(object))
                result.append(object);
        }
        return result;
    }

    /// Null when there is no such object, or it is of another class.
    template <typename T = StoredObject>
    T *find(ObjectID id) const {
        return dynamic_cast<T *>(findObject(id));
    }

    /// This context's copy of an object from another context of the same store.
    template <typename T>
    T *objectFor(const T *object) const {
        return object ? find<T>(object->objectID()) : nullptr;
    }

    /// Differs after every change of an object, and from that of every other context, so that what was worked out from
    /// the objects can be kept until it does.
    quint64 generation() const { return m_generation; }
    /// That of the context that changed last.
    static quint64 latestGeneration();

    bool hasChanges() const;
    /// What save() would write, removed objects included.
    QList<const StoredObject *> changedObjects() const;
    /// All or nothing, and `alongside` writes to the store in the same transaction. A failure throws and leaves the
    /// changes pending.
    void save(const std::function<void()> &alongside = {});
    /// For a child: save(), and on to the store. After a failure its changes are pending here and nowhere else.
    void saveThroughParent(const std::function<void()> &alongside = {});
    /// Writes this one attribute and leaves every other change pending, so that what the program notes by itself
    /// neither takes the user's edits along nor goes with them. Of an object that the store does not hold yet, or in a
    /// child, the value waits for save(). A failure throws and leaves it pending.
    void saveAlone(AttributeBase &attribute);
    void rollback();

Q_SIGNALS:
    /// After a save that had something to write.
    void saved();

private:
    friend class AttributeBase;

    ObjectContext(Store &store, ObjectContext *parent);

    static bool isChanged(const StoredObject *object);
    StoredObject *insert(const Entity &entity);
    StoredObject *adopt(std::unique_ptr<StoredObject> object, qint64 id);
    StoredObject *findObject(ObjectID id) const;
    void touch(StoredObject *object);
    void advanceGeneration();
    void announceLater();
    void saveToStore(const std::function<void()> &alongside);
    void saveToParent();
    void markSaved();

    Store &m_store;
    const bool m_isChild;
    QPointer<ObjectContext> m_parent;
    std::map<ObjectID, std::unique_ptr<StoredObject>> m_objects;
    std::set<StoredObject *> m_touched;
    bool m_isAnnouncing = false;
    quint64 m_generation = 0;
};
