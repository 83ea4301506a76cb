/*
 * Enters each attribute in its owner's list and reports changes to the context, the owner and its
 * observers, in that order.
 */
#include "core/store/Attribute.h"

#include "core/store/ObjectContext.h"

AttributeBase::AttributeBase(StoredObject *owner, const char *name) : m_owner(owner), m_name(name) {
    owner->m_attributes.push_back(this);
}

void AttributeBase::announceChange() {
    if (m_owner->m_context)
        m_owner->m_context->touch(m_owner);
    // Comes before the signal below, so that attributes derived from this one are set by then.
    m_owner->attributeChanged(*this);
    Q_EMIT m_owner->changed();
}
