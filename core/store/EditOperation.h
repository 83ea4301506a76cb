#pragma once

#include "core/store/ObjectContext.h"

#include <QUuid>

/// One edit of a stored object in a child context. The editor saves or rolls back `childContext`; whoever presented
/// it then saves the parent. The last copy of the operation releases the context and the object.
template <typename T>
struct EditOperation {
    QUuid id;
    std::shared_ptr<ObjectContext> childContext;
    T *childObject;
    bool isNew;

    static EditOperation editing(const T *object, ObjectContext &parentContext) {
        const std::shared_ptr<ObjectContext> child = parentContext.makeChild();
        return {QUuid::createUuid(), child, child->objectFor(object), false};
    }

    static EditOperation creating(ObjectContext &parentContext) {
        const std::shared_ptr<ObjectContext> child = parentContext.makeChild();
        return {QUuid::createUuid(), child, child->insert<T>(), true};
    }
};
