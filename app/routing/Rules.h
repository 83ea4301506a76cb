#pragma once

#include "app/routing/OpenContext.h"

/// Whether all conditions of the rule hold for the request. `disabled` is the caller's to check.
bool matches(const NadrixHandlerRule &rule, const OpenContext &context);

/// The rule's title in lists: its name, or else a word on its conditions.
QString displayName(const NadrixHandlerRule &rule);

/// Whether a hint of exactly this name exists; unsaved ones count.
bool focusHintExists(const ObjectContext &objects, const QString &name);
