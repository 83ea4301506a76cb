/*
 * Both need an object that a context holds; the context's store composes the URI.
 */
#include "core/store/StoredObject.h"

#include "core/store/ObjectContext.h"
#include "core/store/Store.h"

QString StoredObject::uriRepresentation() const {
    return context().store().uriRepresentation(objectID());
}

ObjectContext &StoredObject::context() const {
    Q_ASSERT(m_context);
    return *m_context;
}
