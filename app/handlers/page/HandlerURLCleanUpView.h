#pragma once

#include "core/model/NadrixHandler.h"
#include "ui/form/Section.h"

/// The section "Developer" of a handler's page, which leads to its clean-up script.
class HandlerURLCleanUpView : public Section {
public:
    explicit HandlerURLCleanUpView(NadrixHandler *handler);
};
