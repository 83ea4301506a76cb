#pragma once

#include "app/handlers/page/HandlerPage.h"
#include "core/model/NadrixFileHandler.h"

/// The page of one file type.
class FileHandlerSettingsView : public HandlerPage {
public:
    explicit FileHandlerSettingsView(NadrixFileHandler *handler);

private:
    QWidget *setAsDefaultButton(const ContentType &type);
};
