#pragma once

#include "app/applications/NewApplications.h"
#include "app/tips/TipsContainer.h"
#include "ui/form/Section.h"

struct FailureReport;

/// The section of a handler's page in which its applications are added, ordered, edited and removed. Each change is
/// saved at once.
class HandlerApplicationsListView : public Section {
    Q_OBJECT

public:
    explicit HandlerApplicationsListView(NadrixHandler *handler, TipsContainer &tips = TipsContainer::shared());

private:
    using Apps = QList<NadrixHandlerApp *>;

    void fillAddMenu(QMenu &menu);
    void fillContextMenu(QMenu &menu, const Apps &apps);

    void addApplication(const NewApplication &application);
    void browseApps();
    void moveApps(const Apps &order);
    void deleteApps(const Apps &apps);
    void editApp(const NadrixHandlerApp *app);
    void showEditSheet(const EditOperation<NadrixHandlerApp> &edit);
    void assignKey(NadrixHandlerApp *app);
    void saveAfterEdit();
    void save(const FailureReport &report);

    NadrixHandler *m_handler;
    TipsContainer &m_tips;
};
