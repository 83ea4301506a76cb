#pragma once

#include "app/tips/TipsContainer.h"
#include "core/model/NadrixHandlerRule.h"
#include "ui/form/Section.h"

/// The section "Launch": which of its handler's applications a rule offers.
class HandlerRuleAppSelectionList : public Section {
    Q_OBJECT

public:
    HandlerRuleAppSelectionList(NadrixHandlerRule *rule, TipsContainer &tips);

private:
    bool offersAll() const;
    void select(const QSet<NadrixHandlerApp *> &apps);
    void addRow(NadrixHandlerApp *app, const QString &name);

    NadrixHandlerRule *m_rule;
    TipsContainer &m_tips;
};
