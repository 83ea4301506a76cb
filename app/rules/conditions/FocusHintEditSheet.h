#pragma once

#include "core/model/NadrixFocusHint.h"
#include "core/store/EditOperation.h"
#include "ui/sheet/Sheet.h"

/// Edits the name of one focus hint. Save hands it to `parentContext`.
class FocusHintEditSheet : public Sheet {
    Q_OBJECT

public:
    FocusHintEditSheet(QWidget *parent, EditOperation<NadrixFocusHint> edit, const ObjectContext &parentContext);

private:
    void save();

    EditOperation<NadrixFocusHint> m_edit;
    const ObjectContext &m_parentContext;
    QString m_originalName;
};
