#pragma once

#include "app/rules/model/PatternKind.h"
#include "core/model/NadrixHandlerRule.h"
#include "ui/sheet/Sheet.h"

/// The sheet for one pattern of a rule, with validation, help and a live preview. It changes nothing itself.
class HandlerRuleDomainItemEdit : public Sheet {
    Q_OBJECT

public:
    HandlerRuleDomainItemEdit(QWidget *parent, const NadrixHandlerRule &rule, const QString &initialPattern);

    /// Normalised; once the sheet was accepted, also valid and not empty.
    const QString &pattern() const { return m_pattern(); }

private:
    void addPatternSection(const NadrixHandlerRule &rule);
    void takeText(QLineEdit *field);
    QString problem() const;
    bool canSave() const { return !pattern().isEmpty() && problem().isEmpty(); }

    PatternSyntax m_syntax;
    State<QString> m_pattern;
};
