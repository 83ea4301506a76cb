/*
 * Keeps real button widgets above the drawn rows. updateButtons() matches the buttons of the last
 * round to the new rows by name, makes those that are missing and drops those left over;
 * placeButtons() then sets each over its row, and runs again whenever the geometry is updated.
 */
#include "ui/list/ItemList.h"

#include "ui/list/ItemListModel.h"

namespace {

QAbstractButton *makeButton(const ListButton &wanted, const QString &rowTitle, QWidget *parent) {
    QAbstractButton *control = nullptr;
    if (wanted.isWholeRow()) {
        control = plainButton(wanted.name, wanted.title, wanted.action, wanted.symbolName);
    } else {
        control = button(wanted.name, wanted.title, wanted.action);
        control->setFont(Theme::font(TextStyle::callout));
        control->setAccessibleDescription(rowTitle);
    }
    control->setParent(parent);
    // Changing the parent hides a widget, so it has to be shown again.
    control->show();
    return control;
}

} // namespace

void ItemList::updateButtons(const std::deque<ListItem> &items) {
    QHash<QString, QAbstractButton *> unused;
    for (QAbstractButton *control : std::exchange(m_buttons, {}))
        unused.insert(control->objectName(), control);
    QWidget *previous = this;
    for (int row = 0; row < int(items.size()); ++row) {
        if (const std::optional<ListButton> &wanted = items[row].button) {
            // A name that turns up on another row takes its widget along, and with it the focus.
            QAbstractButton *kept = unused.take(wanted->name);
            m_buttons.insert(row, kept ? kept : makeButton(*wanted, items[row].title, viewport()));
            // The order of the children is that of the Tab key, for the window's ordering by layout. Buttons made
            // after that come right after the list all the same.
            m_buttons[row]->raise();
            QWidget::setTabOrder(previous, m_buttons[row]);
            previous = m_buttons[row];
        }
    }
    for (QAbstractButton *control : unused) {
        // The list takes the focus before the button hides, or Qt would pass it to some other
        // widget.
        if (control->hasFocus())
            setFocus();
        control->hide();
        // The button's own click may have led here, so it must outlive the current event.
        control->deleteLater();
    }
    placeButtons();
}

void ItemList::placeButtons() {
    const int height = rowHeight();
    for (const auto &[row, control] : m_buttons.asKeyValueRange()) {
        // Row 3 with a height of 24 and an offset of 50 gives a top of 72 - 50 + 2 = 24 and a
        // height of 20.
        const QRect room(2, row * height - verticalOffset() + 2, viewport()->width() - 4, height - 4);
        const Qt::Alignment side = qobject_cast<QToolButton *>(control) ? Qt::AlignLeft : Qt::AlignRight;
        control->setGeometry(
            QStyle::alignedRect(layoutDirection(), side, {control->sizeHint().width(), room.height()}, room));
    }
}
