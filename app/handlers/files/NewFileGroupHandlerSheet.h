#pragma once

#include "app/handlers/model/FileTypes.h"
#include "ui/sheet/Sheet.h"

/// Names a new group and hands it to the parent context, which the presenter saves.
class NewFileGroupHandlerSheet : public Sheet {
public:
    NewFileGroupHandlerSheet(QWidget *parent, EditOperation<NadrixFileGroupHandler> edit);

private:
    void add();

    EditOperation<NadrixFileGroupHandler> m_edit;
};
