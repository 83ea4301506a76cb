#pragma once

#include "core/model/NadrixHandler.h"
#include "ui/sheet/Sheet.h"

/// Lists the handlers that another application has taken over, and offers to take them back.
class FixIssuesSheet : public Sheet {
public:
    FixIssuesSheet(QWidget *parent, const QList<NadrixHandler *> &handlers);
};
