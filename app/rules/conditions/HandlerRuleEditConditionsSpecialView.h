#pragma once

#include "app/rules/conditions/ConditionBlock.h"

/// The channel through which a link must have come.
class HandlerRuleEditConditionsSpecialView : public ConditionBlock {
public:
    HandlerRuleEditConditionsSpecialView(NadrixHandlerRule *rule, Property<bool> &useCondition);
};
