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
    void commit();

    EditOperation<NadrixHandlerRule> m_edit;
    /// As the rule stood when the sheet opened: only a rule that tested something is kept from catching every link.
    const bool m_hadCondition;
    const QString m_openedAs;
};
