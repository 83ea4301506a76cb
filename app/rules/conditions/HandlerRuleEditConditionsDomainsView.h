#pragma once

#include "app/rules/conditions/ConditionBlock.h"

/// The patterns of which a link must match one. Without any, it asks for the first.
class HandlerRuleEditConditionsDomainsView : public ConditionBlock {
public:
    HandlerRuleEditConditionsDomainsView(NadrixHandlerRule *rule, Property<bool> &useCondition);

private:
    /// None adds a pattern.
    void editPattern(const std::optional<QString> &original);

    NadrixHandlerRule *m_rule;
};
