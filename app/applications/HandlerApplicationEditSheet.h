#pragma once

#include "app/tips/TipsContainer.h"
#include "core/model/NadrixHandlerApp.h"
#include "core/store/EditOperation.h"
#include "ui/sheet/Sheet.h"

/// Edits one entry of a handler. "Save" hands the changes to the parent context, which the presenter then saves.
class HandlerApplicationEditSheet : public Sheet {
    Q_OBJECT

public:
    HandlerApplicationEditSheet(QWidget *parent, const EditOperation<NadrixHandlerApp> &edit, TipsContainer &tips);

private:
    void addHeader(TipsContainer &tips);
    void addApplicationSection();
    void addRewriteSection();
    void addURLRewriteSection(const QString &warning, bool offersRegex);
    void addLaunchSection();
    void addExtensionSection();
    void addScriptSection();

    void editRewriteScript();
    void save();

    EditOperation<NadrixHandlerApp> m_edit;
    NadrixHandlerApp *m_app;
};
