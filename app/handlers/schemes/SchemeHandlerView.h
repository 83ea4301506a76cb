#pragma once

#include "app/handlers/page/HandlerPage.h"

/// The page of one URL scheme.
class SchemeHandlerView : public HandlerPage {
public:
    explicit SchemeHandlerView(NadrixSchemeHandler *handler);

private:
    void addMailSection(NadrixSchemeHandler *handler);
};
