#pragma once

#include "app/rules/model/ListedRule.h"
#include "app/tips/TipsContainer.h"
#include "core/store/EditOperation.h"
#include "ui/form/Section.h"

/// The section "Rules" of a handler's page. It saves the handler's context after every change.
class HandlerRulesListView : public Section {
    Q_OBJECT

public:
    explicit HandlerRulesListView(NadrixHandler *handler, TipsContainer &tips = TipsContainer::shared());

private:
    void addRule();
    void editRule(const EditOperation<NadrixHandlerRule> &edit);
    void deleteRules(const QList<ListedRule> &rows);
    void moveRules(const QList<ListedRule> &order);

    NadrixHandler *m_handler;
    TipsContainer &m_tips;
};
