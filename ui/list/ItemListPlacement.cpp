#include "ui/list/ItemList.h"

#include "ui/list/ItemDelegate.h"
#include "ui/list/ItemListModel.h"

#include <QScrollBar>

// Every row is as high as the others, so rows are placed by arithmetic: a change of a long list costs only the rows
// that it touches, where QListView would lay out every row again.

int ItemList::rowHeight() const {
    return ItemDelegate::rowHeight(fontMetrics());
}

std::pair<int, int> ItemList::rowsWithin(int top, int bottom) const {
    const int height = rowHeight();
    return {std::max(0, (top + verticalOffset()) / height),
            std::min(m_model->rowCount() - 1, (bottom + verticalOffset()) / height)};
}

void ItemList::doItemsLayout() {
    QAbstractItemView::doItemsLayout();
}

void ItemList::updateGeometries() {
    QScrollBar *bar = verticalScrollBar();
    bar->setSingleStep(rowHeight());
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, m_model->rowCount() * rowHeight() - viewport()->height()));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
    placeButtons();
}

void ItemList::scrollContentsBy(int dx, int dy) {
    // QListView moves the pixels of the rows that it laid out itself, and it lays out none of these. The buttons and
    // the title being edited move with the pixels.
    if (!m_isKeepingRowsInPlace)
        viewport()->scroll(dx, dy);
}

int ItemList::verticalOffset() const {
    return verticalScrollBar()->value();
}

QRect ItemList::visualRect(const QModelIndex &index) const {
    if (!index.isValid() || index.model() != m_model)
        return {};
    return {0, index.row() * rowHeight() - verticalOffset(), viewport()->width(), rowHeight()};
}

QModelIndex ItemList::indexAt(const QPoint &point) const {
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() + verticalOffset() < 0)
        return {};
    return m_model->index((point.y() + verticalOffset()) / rowHeight());
}

void ItemList::scrollTo(const QModelIndex &index, ScrollHint hint) {
    if (!index.isValid())
        return;
    executeDelayedItemsLayout();
    // Up to a row, the headings right above it come into view too, and Home shows the top of the list.
    const int page = viewport()->height(), bottom = (index.row() + 1) * rowHeight();
    int first = index.row();
    while (first > 0 && m_model->item(first - 1).isHeader && bottom - (first - 1) * rowHeight() <= page)
        --first;
    const int top = first * rowHeight();
    QScrollBar *bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        return bar->setValue(top);
    case PositionAtBottom:
        return bar->setValue(bottom - page);
    case PositionAtCenter:
        return bar->setValue((top + bottom - page) / 2);
    case EnsureVisible:
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + page)
            bar->setValue(bottom - page);
    }
}

void ItemList::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
    const QRect band = rect.normalized();
    const auto [first, last] = rowsWithin(band.top(), band.bottom());
    QItemSelection selection;
    if (first <= last)
        selection.select(m_model->index(first), m_model->index(last));
    selectionModel()->select(selection, command);
}

QRegion ItemList::visualRegionForSelection(const QItemSelection &selection) const {
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        if (range.isValid() && range.model() == m_model)
            region += visualRect(range.topLeft()).united(visualRect(range.bottomRight())) & viewport()->rect();
    }
    return region;
}

void ItemList::fitRows(int most) {
    m_mostRows = most;
    updateHeight();
}

void ItemList::updateHeight() {
    if (m_mostRows == 0)
        return;
    // Half a row shows that there is more.
    const double rows = std::clamp<double>(m_model->rowCount(), 1, m_mostRows + 0.5);
    setFixedHeight(int(rows * rowHeight()) + 2 * padding);
}
