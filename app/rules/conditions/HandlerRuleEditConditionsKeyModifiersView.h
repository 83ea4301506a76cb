#pragma once

#include "app/rules/conditions/ConditionBlock.h"

/// The keys that must be held, and no others.
class HandlerRuleEditConditionsKeyModifiersView : public ConditionBlock {
public:
    HandlerRuleEditConditionsKeyModifiersView(NadrixHandlerRule *rule, Property<bool> &useCondition);
};
