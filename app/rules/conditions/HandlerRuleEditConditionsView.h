#pragma once

#include "app/tips/TipsContainer.h"
#include "core/model/NadrixHandlerRule.h"
#include "ui/form/Section.h"

/// The section "Conditions": a block for each kind in use, and the menu that adds the others.
class HandlerRuleEditConditionsView : public QWidget {
    Q_OBJECT

public:
    HandlerRuleEditConditionsView(NadrixHandlerRule *rule, TipsContainer &tips);

private:
    /// Holds a new block of this class for as long as the flag is on.
    template <typename Block>
    QWidget *blockWhile(State<bool> &flag);

    bool isForWeb() const;
    bool hasNoConditions() const;
    bool showsAllCommonKinds() const;
    bool canAddCondition() const;

    QPushButton *addConditionButton(const QString &name);
    void fillMenu(QMenu &menu);
    void showBlock(State<bool> &flag);
    void addReceivedFromItems(QMenu &menu);

    NadrixHandlerRule *m_rule;
    QPushButton *m_add;
    QPushButton *m_firstAdd;
    // A block that was just added has nothing in the rule yet, so these cannot be read from it.
    State<bool> m_showKeyModifiersCondition;
    State<bool> m_showSpecialCondition;
    State<bool> m_showFocusHintCondition;
    State<bool> m_showDomainsCondition;
    State<bool> m_showSourceAppsCondition;
    /// Announces a change of any flag.
    Observable m_flags;
};
