#pragma once

#include "app/handlers/page/HandlerSplitView.h"
#include "core/catalogue/URLTypeScheme.h"

/// The tab "Schemes": the handlers of all links but web links.
class SchemesHandlerSettingsView : public HandlerSplitView {
public:
    explicit SchemesHandlerSettingsView(ObjectContext &objects);

private:
    QList<SidebarRow> rows() override;
    QWidget *makePage(NadrixHandler *handler) override;
    NadrixHandler *firstSelection() const override;
    void askToDelete(NadrixHandler *handler) override;

    ListButton addSchemeButton();
    void showAddSheet();
    void addHandler(URLTypeScheme scheme);
};
