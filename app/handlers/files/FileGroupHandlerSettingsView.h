#pragma once

#include "app/handlers/page/HandlerPage.h"
#include "core/model/NadrixFileGroupHandler.h"

/// The page of a group of file types.
class FileGroupHandlerSettingsView : public HandlerPage {
public:
    explicit FileGroupHandlerSettingsView(NadrixFileGroupHandler *group);
};
