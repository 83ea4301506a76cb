#pragma once

#include "core/model/NadrixHandlerApp.h"
#include "ui/sheet/Sheet.h"

class KeyCap;

/// Gives an entry the next letter that is typed as its chooser key, and closes. Saving is left to the presenter.
class HandlerApplicationAssignKeyView : public Sheet {
    Q_OBJECT

public:
    HandlerApplicationAssignKeyView(QWidget *parent, NadrixHandlerApp *app);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void finishAssignment(const QString &key, std::chrono::milliseconds delay);

    QPointer<NadrixHandlerApp> m_app;
    KeyCap *m_keyCap;
};
