/*
 * Moves the selected rows by the mouse. A press notes its position, a move beyond the start
 * distance opens a gap between rows, a timer scrolls while the pointer is near an edge, and the
 * release hands the gap to moveSelection(), which the Alt and arrow keys use too. A press position
 * without a gap means that no drag has begun yet.
 */
#include "ui/list/ItemList.h"

#include "ui/list/ItemListModel.h"
#include "ui/theme/Alerts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

void ItemList::mousePressEvent(QMouseEvent *event) {
    const QModelIndex index = indexAt(event->pos());
    const bool mayDrag = onMove && index.isValid() && event->button() == Qt::LeftButton && !event->modifiers();
    m_pressPosition = mayDrag ? std::optional(event->pos()) : std::nullopt;
    m_isDragCancelled = false;
    // A press on one of several selected rows keeps them all, to drag them together.
    if (!mayDrag || !selectionModel()->isSelected(index) || selectedRows().size() == 1)
        QListView::mousePressEvent(event);
}

void ItemList::mouseMoveEvent(QMouseEvent *event) {
    if (!m_pressPosition)
        return QListView::mouseMoveEvent(event);
    // Once there is a gap the distance no longer counts, so the pointer may return to where it
    // started.
    if (!m_dropGap && (event->pos() - *m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragPosition = event->pos();
    m_dropGap = gapAt(m_dragPosition.y());
    viewport()->update();
    m_dragScroll->start();
}

void ItemList::mouseReleaseEvent(QMouseEvent *event) {
    if (std::exchange(m_isDragCancelled, false))
        return;
    const bool wasPressed = std::exchange(m_pressPosition, std::nullopt).has_value();
    if (m_dropGap) {
        // The drag ends before the move, since onMove may replace the rows that the gap refers to.
        endDrag();
        return moveSelection(gapAt(event->pos().y()));
    }
    // The press may have kept several rows selected; without a drag, the click narrows them to
    // this one.
    if (const QModelIndex index = indexAt(event->pos()); wasPressed && index.isValid())
        selectRows({index.row()});
    QListView::mouseReleaseEvent(event);
}

void ItemList::scrollWhileDragging() {
    // Faster the further the pointer is past the edge.
    const int margin = autoScrollMargin(), y = m_dragPosition.y();
    // With a margin of 16 and a viewport 300 high, y = 310 is 26 beyond and scrolls 13 pixels a
    // tick; y = 6 gives -10 and scrolls 5 back.
    const int beyond = y < margin ? y - margin : std::max(0, y - (viewport()->height() - margin));
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + std::clamp(beyond / 2, -40, 40));
    // The rows move under a resting pointer, so the gap changes without a mouse event.
    m_dropGap = gapAt(y);
    viewport()->update();
}

void ItemList::endDrag() {
    m_pressPosition.reset();
    m_dropGap.reset();
    m_dragScroll->stop();
    viewport()->update();
}

int ItemList::gapAt(int y) const {
    const int height = rowHeight();
    // Half a row is added to find the nearest boundary: at height 20 and offset 0, y = 29 gives
    // gap 1 and y = 30 gives gap 2.
    return std::clamp((y + verticalOffset() + height / 2) / height, 0, m_model->rowCount());
}

void ItemList::moveSelection(int destination) {
    alertOnFailure(this, [&] { onMove(std::clamp(destination, 0, m_model->rowCount())); });
}
