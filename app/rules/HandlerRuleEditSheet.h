#pragma once

#include "app/tips/TipsContainer.h"
#include "core/model/NadrixHandlerRule.h"
#include "core/store/EditOperation.h"
#include "ui/sheet/SaveFailure.h"
#include "ui/sheet/Sheet.h"

/// Edits one rule. Save hands it to the parent context, which the presenter then saves.
class HandlerRuleEditSheet : public Sheet {
    Q_OBJECT

public:
    HandlerRuleEditSheet(QWidget *parent, EditOperation<NadrixHandlerRule> edit, TipsContainer &tips);
    static FailureReport saveFailure();

private:
    void editScript();
    void save();

    EditOperation<NadrixHandlerRule> m_edit;
};
