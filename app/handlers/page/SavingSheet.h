#pragma once

#include "core/store/ObjectContext.h"
#include "ui/sheet/SaveFailure.h"
#include "ui/sheet/Sheet.h"

FailureReport settingsSaveFailure();

/// A sheet that edits a copy of the objects. "Save" stores its changes; "Cancel" drops all of them and no others, also
/// after a save that failed.
class SavingSheet : public Sheet {
protected:
    SavingSheet(QWidget *parent, const QString &name, const QString &title, const QSize &size, ObjectContext &objects);

    const std::shared_ptr<ObjectContext> &childContext() const { return m_childContext; }
    /// Tidies the copy just before it is saved.
    virtual void prepareSave() {}

private:
    void saveChanges();

    std::shared_ptr<ObjectContext> m_childContext;
};
