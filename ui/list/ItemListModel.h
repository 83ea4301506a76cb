#pragma once

#include "ui/list/ItemList.h"

#include <QAbstractListModel>

/// The rows of an ItemList.
class ItemList::Model : public QAbstractListModel {
public:
    explicit Model(ItemList &list) : QAbstractListModel(&list), m_list(list) {}

    const ListItem &item(const QModelIndex &index) const { return m_items[index.row()]; }
    const ListItem &item(int row) const { return m_items[row]; }

    /// Kept apart in memory, so that a row goes in or out near either end of a long list without moving the rest.
    const std::deque<ListItem> &items() const { return m_items; }
    bool hasButtons() const { return m_withButtons > 0; }

    /// Rows outside the range stay as they are, so a long list pays only for what changed. Not a reset, which would
    /// cost the scroll position and the current row.
    void replaceItems(int first, int count, const QList<ListItem> &items);

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    // Without asking rowCount() and columnCount() each time, since views ask for every row.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override {
        const bool exists = !parent.isValid() && column == 0 && row >= 0 && row < int(m_items.size());
        return exists ? createIndex(row, column) : QModelIndex();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &title, int) override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    ItemList &m_list;
    std::deque<ListItem> m_items;
    int m_withButtons = 0;
};
