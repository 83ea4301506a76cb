/*
 * A split view whose sidebar holds groups and single file types. The base class calls rows() on
 * each reload and makePage() when another handler is selected, and the private functions below
 * add, group and move types on the user's request.
 */
#pragma once

#include "app/handlers/model/FileTypes.h"
#include "app/handlers/page/HandlerSplitView.h"

/// The tab "Files": groups and single file types.
class FilesHandlerSettingsView : public HandlerSplitView {
public:
    explicit FilesHandlerSettingsView(ObjectContext &objects);

private:
    QList<SidebarRow> rows() override;
    QWidget *makePage(NadrixHandler *handler) override;
    NadrixHandler *firstSelection() const override;
    void fillMenu(QMenu &menu, NadrixHandler *handler) override;
    void askToDelete(NadrixHandler *handler) override;

    ListButton addGroupButton();
    ListButton addFileTypeButton();
    void showAddFileTypeSheet();
    void createGroup(const EditOperation<NadrixFileGroupHandler> &edit);
    /// Says first what the type would leave behind.
    void askToMove(NadrixFileHandler *handler, NadrixFileGroupHandler *group);
    // `keep` says whether the handler's applications and rules pass to the group or go with the
    // handler.
    void moveHandler(NadrixFileHandler *handler, NadrixFileGroupHandler *group, KeepOwn keep);
};
