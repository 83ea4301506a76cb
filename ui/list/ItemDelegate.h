/*
 * Declares a delegate that holds no items itself but fetches the one for an index through a
 * function that its owner supplies.
 */
#pragma once

#include "ui/list/ItemList.h"

#include <QStyledItemDelegate>

/// Draws a ListItem.
class ItemDelegate : public QStyledItemDelegate {
public:
    using Lookup = std::function<const ListItem &(const QModelIndex &)>;

    ItemDelegate(QObject *parent, ItemList::Look look, Lookup lookup)
        : QStyledItemDelegate(parent), m_look(look), m_lookup(std::move(lookup)) {}

    // The 16 leaves room for an icon beside a small font: a font height of 14 gives 28, one of 20
    // gives 32.
    static int rowHeight(const QFontMetrics &metrics) { return std::max(metrics.height(), 16) + 12; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    ItemList::Look m_look;
    // Returns a reference, so the item must stay in place while paint() runs.
    Lookup m_lookup;
};
