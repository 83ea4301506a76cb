#pragma once

#include "core/model/NadrixFocusHint.h"
#include "core/store/EditOperation.h"
#include "ui/sheet/Sheet.h"

/// Adds, renames and removes focus hints. It saves nothing: the changes stay pending in the given context.
class FocusHintsEditSheet : public Sheet {
    Q_OBJECT

public:
    FocusHintsEditSheet(QWidget *parent, ObjectContext &objects);

private:
    QWidget *hintRow(NadrixFocusHint *hint, const QString &name);
    /// Says which rules use the hint before it goes.
    void removeHint(NadrixFocusHint *hint);
    void editHint(const EditOperation<NadrixFocusHint> &edit);

    ObjectContext &m_objects;
};
