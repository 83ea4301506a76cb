#pragma once

#include "core/model/NadrixFocusHint.h"
#include "core/model/NadrixHandlerRule.h"

// Taking a condition away must never leave a rule that catches every link.

/// The rules that test for the hint, by name.
QList<NadrixHandlerRule *> rulesUsing(const ObjectContext &objects, const NadrixFocusHint &hint);

/// Turns the rule off when the condition just taken away was its last one. True when it did.
bool disableIfEmptied(NadrixHandlerRule &rule);

/// Removes the hint and turns off the rules that it leaves without a condition.
void removeFocusHint(ObjectContext &objects, NadrixFocusHint *hint);
