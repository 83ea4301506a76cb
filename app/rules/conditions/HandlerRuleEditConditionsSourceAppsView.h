#pragma once

#include "app/rules/conditions/ConditionBlock.h"

/// The applications of which one must have sent the link. Without any, it asks for them.
class HandlerRuleEditConditionsSourceAppsView : public ConditionBlock {
public:
    HandlerRuleEditConditionsSourceAppsView(NadrixHandlerRule *rule, Property<bool> &useCondition);

private:
    /// A copy, so that names and icons are not looked up again for each other change of the rule.
    State<QStringList> m_entries;
};
