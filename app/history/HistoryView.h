#pragma once

#include "app/history/HistoryDetailView.h"
#include "app/history/model/HistoryList.h"
#include "app/store/ConfigurationManager.h"
#include "ui/list/ListEditor.h"

/// The History window: a search field, the links by day, and the inspector.
class HistoryView : public QWidget {
public:
    HistoryView(HistoryStore &history, ConfigurationManager &settings);

private:
    ListEditor<HistoryLine> *makeList();
    QWidget *makeToolbar(Setting<bool> &showInspector);
    void fillMenu(QMenu &menu);
    void updateInspector();

    QList<HistoryItemPtr> selectedItems() const;
    void deleteHistoryItems(const QList<HistoryItemPtr> &items);

    HistoryList m_items;
    HistoryDetailView *m_inspector = new HistoryDetailView;
    /// What the inspector shows, as it was shown.
    std::optional<QList<HistoryLine>> m_inspected;
    ListEditor<HistoryLine> *m_list = makeList();
};
