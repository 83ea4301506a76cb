/*
 * Draws the rows that the event's rectangle touches, each through the item delegate, and over them
 * the line where dragged rows would land; a list without rows shows its empty text. A single
 * option object serves all rows, so whatever differs from row to row is set anew in each round.
 */
#include "ui/list/ItemList.h"

#include "ui/list/ItemListModel.h"

#include <QPaintEvent>
#include <QPainter>

void ItemList::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool isFocused = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const auto [first, last] = rowsWithin(event->rect().top(), event->rect().bottom());
    // Without rows `last` is -1 and the loop does not run.
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row);
        option.rect = visualRect(index);
        option.state = state;
        option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(index));
        // In a disabled list each row keeps the disabled state and colours that the view supplied.
        if (state & QStyle::State_Enabled) {
            const bool isEnabled = m_model->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, isEnabled);
            option.palette.setCurrentColorGroup(isEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        option.state.setFlag(QStyle::State_HasFocus, isFocused && index == current);
        option.state.setFlag(QStyle::State_Editing, isFocused && index == current && this->state() == EditingState);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    if (m_model->rowCount() == 0) {
        painter.setFont(Theme::font(TextStyle::callout));
        painter.setPen(Theme::color(Tone::secondary, palette()));
        painter.drawText(QRect(7, 0, viewport()->width() - 14, rowHeight()), Qt::AlignVCenter, m_emptyText);
    }
    if (m_dropGap) {
        const int y = *m_dropGap * rowHeight() - verticalOffset();
        // The line is 2 pixels high, centred on the boundary and held inside the viewport: gap 0
        // at the top gives -1, drawn at 0.
        Theme::drawPanel(painter, QRect(0, std::clamp(y - 1, 0, viewport()->height() - 2), viewport()->width(), 2), 1,
                         Theme::color(Tone::accent, palette()));
    }
}
