/*
 * Answers the keyboard, the arrival of focus and the request for a context menu. Keys that act on
 * the selected rows are handled in keyPressEvent(); the others go to QListView, which asks
 * moveCursor() where a navigation key leads. What can be reached or acted on follows from
 * ListItem::isSelectable(), directly or through the model's flags.
 */
#include "ui/list/ItemList.h"

#include "ui/list/ItemListModel.h"
#include "ui/theme/Alerts.h"

#include <QKeyEvent>

#include <ranges>

QModelIndex ItemList::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = m_model->rowCount();
    // Headings are passed over.
    const auto nearest = [this, count](int row, int step) {
        for (; row >= 0 && row < count; row += step) {
            if (m_model->flags(m_model->index(row)) & Qt::ItemIsEnabled)
                return m_model->index(row);
        }
        return QModelIndex();
    };
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return nearest(0, 1);
    // One row less than fits, so that a row stays in view as a link between pages: 200 / 20 - 1 =
    // 9. A very low viewport still moves by one.
    const int row = current.row(), page = std::max(1, viewport()->height() / rowHeight() - 1);
    QModelIndex found;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        found = nearest(row - 1, -1);
        break;
    case MoveDown:
    case MoveNext:
        found = nearest(row + 1, 1);
        break;
    case MoveHome:
        found = nearest(0, 1);
        break;
    case MoveEnd:
        found = nearest(count - 1, -1);
        break;
    case MovePageUp:
        found = nearest(std::max(0, row - page), -1);
        // With a heading at row 0, paging up from row 5 lands on 0 and finds nothing above, so the
        // search turns round and stops at row 1.
        found = found.isValid() ? found : nearest(std::max(0, row - page), 1);
        break;
    case MovePageDown:
        found = nearest(std::min(count - 1, row + page), 1);
        found = found.isValid() ? found : nearest(std::min(count - 1, row + page), -1);
        break;
    case MoveLeft:
    // Neither key leads anywhere in a single column.
    case MoveRight:
        break;
    }
    // With nowhere to go, the cursor stays where it is.
    return found.isValid() ? found : current;
}

void ItemList::keyPressEvent(QKeyEvent *event) {
    const QList<int> rows = selectedRows();
    // Without a selection the key counts as 0, which matches none of the branches that use `rows`,
    // so first() and last() never meet an empty list. Escape is read from the event itself, as it
    // needs no selection.
    const int key = rows.isEmpty() ? 0 : event->key();
    const bool withAlt = event->modifiers() & Qt::AltModifier;
    if (m_dropGap && event->key() == Qt::Key_Escape) {
        endDrag();
        m_isDragCancelled = true;
    } else if (onActivate && (key == Qt::Key_Return || key == Qt::Key_Enter))
        alertOnFailure(this, [&] { onActivate(rows.first()); });
    else if (onRemove && key == Qt::Key_Delete)
        alertOnFailure(this, onRemove);
    else if (onMove && withAlt && (key == Qt::Key_Up || key == Qt::Key_Down))
        moveSelection(key == Qt::Key_Up ? rows.first() - 1 : rows.last() + 2);
    else
        QListView::keyPressEvent(event);
}

void ItemList::focusInEvent(QFocusEvent *event) {
    QListView::focusInEvent(event);
    // Arriving by the Tab key, there should be something to act on.
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    const auto isSelectable = [this](int row) { return m_model->item(row).isSelectable(); };
    // Without a row to act on, the Tab key goes on to the list's buttons or past them.
    if (byKeyboard && std::ranges::none_of(std::views::iota(0, m_model->rowCount()), isSelectable)) {
        // Tab goes forward and Shift+Tab backward, so the direction of travel is kept.
        focusNextPrevChild(event->reason() == Qt::TabFocusReason);
        return;
    }
    if (byKeyboard && selectionMode() == ExtendedSelection && !selectionModel()->hasSelection() &&
        currentIndex().isValid())
        selectRows({currentIndex().row()});
}

void ItemList::contextMenuEvent(QContextMenuEvent *event) {
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // The menu key has no meaningful pointer position, so the current row stands in, and the menu
    // opens at its centre.
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    if (!buildMenu || !index.isValid() || !m_model->item(index).isSelectable())
        return;
    // The menu is for the selected rows, so a row outside the selection must become the selection
    // before the menu is built.
    if (!selectionModel()->isSelected(index))
        selectRows({index.row()});
    showMenu(this, byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).center()), buildMenu);
}
