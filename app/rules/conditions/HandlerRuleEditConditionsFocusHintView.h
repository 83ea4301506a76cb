#pragma once

#include "app/rules/conditions/ConditionBlock.h"

/// The focus hint that must be active.
class HandlerRuleEditConditionsFocusHintView : public ConditionBlock {
public:
    HandlerRuleEditConditionsFocusHintView(NadrixHandlerRule *rule, Property<bool> &useCondition);

private:
    void updatePicker();

    NadrixHandlerRule *m_rule;
    /// What the picker was made from.
    QList<std::pair<NadrixFocusHint *, QString>> m_offered;
};
