/*
 * Sets up the list view, exchanges its rows and translates between Qt's selection and plain row
 * numbers. A change of rows goes into the model first, then into the height, the scroll range and
 * the buttons, which all work from the new rows. Selection changes, from the user or from
 * selectRows(), come together in selectionChanged(), which passes them on as one signal without
 * rows; listeners ask selectedRows().
 */
#include "ui/list/ItemList.h"

#include "ui/list/ItemDelegate.h"
#include "ui/list/ItemListModel.h"
#include "ui/theme/Alerts.h"

#include <QScrollBar>

// Model and timer exist before the body runs, since Qt's setters may call overrides that read the
// model, such as updateGeometries().
ItemList::ItemList(Look look) : m_model(new Model(*this)), m_dragScroll(new QTimer(this)) {
    m_dragScroll->setInterval(30);
    connect(m_dragScroll, &QTimer::timeout, this, &ItemList::scrollWhileDragging);
    setModel(m_model);
    setItemDelegate(new ItemDelegate(
        this, look, [this](const QModelIndex &index) -> const ListItem & { return m_model->item(index); }));
    setSelectionMode(look == Look::table ? ExtendedSelection : SingleSelection);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed);
    setFrameShape(NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(padding, padding, padding, padding);
    viewport()->setAutoFillBackground(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (onActivate)
            alertOnFailure(this, [&] { onActivate(index.row()); });
    });
}

void ItemList::setItems(const QList<ListItem> &items) {
    replaceItems(0, m_model->rowCount(), items);
}

void ItemList::replaceItems(int first, int count, const QList<ListItem> &items) {
    // Read anywhere but at its top, the list keeps the rows in view where they are while rows above them change.
    const int offset = verticalOffset(), height = rowHeight();
    // With rows 20 high and an offset of 100, row 5 is the first in view. Putting 5 rows in place
    // of rows 1 and 2 gives 3 <= 5 and a shift of (5 - 2) * 20 = 60, so the offset becomes 160.
    const int shift = offset > 0 && first + count <= offset / height ? (int(items.size()) - count) * height : 0;
    m_model->replaceItems(first, count, items);
    updateHeight();
    // The scroll bar clamps its value to its range, so the range must fit the new rows before the
    // value is set.
    updateGeometries();
    if (shift != 0) {
        m_isKeepingRowsInPlace = true;
        verticalScrollBar()->setValue(offset + shift);
        m_isKeepingRowsInPlace = false;
        updateGeometries();
    }
    if (m_model->hasButtons() || !m_buttons.isEmpty())
        updateButtons(m_model->items());
    viewport()->update();
}

QList<int> ItemList::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::ranges::sort(rows);
    return rows;
}

void ItemList::selectRows(const QList<int> &rows) {
    // An equal selection emits no signal and leaves the current row alone.
    if (rows == selectedRows())
        return;
    // Neighbours make one range, since Qt compares every range with every other.
    QItemSelection selection;
    for (const int row : rows) {
        // Rows 3, 4, 5 and 8 become the ranges 3 to 5 and 8, provided that they come in ascending
        // order.
        const bool continues = !selection.isEmpty() && selection.last().bottom() == row - 1;
        const int first = continues ? selection.takeLast().top() : row;
        selection.select(m_model->index(first), m_model->index(row));
    }
    if (!rows.isEmpty())
        selectionModel()->setCurrentIndex(m_model->index(rows.first()), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void ItemList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
    QListView::selectionChanged(selected, deselected);
    Q_EMIT selectedRowsChanged();
}
