/*
 * Builds the list with an optional bar of buttons below it, and fills the usual context menu from
 * the functions that the list has been given.
 */
#include "ui/list/ListEditor.h"

#include "platform/text/Localized.h"
#include "ui/controls/Stack.h"
#include "ui/theme/Symbols.h"

ListEditorFrame::ListEditorFrame(const QString &name, const QString &title, QWidget *addButton, QWidget *accessory)
    : m_list(named(new ItemList, name, title)) {
    QBoxLayout *column = layOut(this, Qt::Vertical, {expanding(m_list)}, 0);
    if (!addButton)
        return;
    // The function is looked up at the click, because ListEditor sets onRemove only after this
    // constructor has run.
    QToolButton *remove = symbolButton(
        name + ".remove", localized("Remove selected"), [this] { m_list->onRemove(); }, "minus");
    // Nothing is selected at first; from then on each selection change decides.
    remove->setEnabled(false);
    connect(m_list, &ItemList::selectedRowsChanged, remove,
            [this, remove] { remove->setEnabled(m_list->selectionModel()->hasSelection()); });
    const auto shortDivider = [] { return hstack({divider(Qt::Vertical)}, 0, {0, 5, 0, 5}); };
    column->addWidget(divider());
    column->addWidget(
        hstack({addButton, shortDivider(), remove, shortDivider(), flexibleSpace, accessory}, 3, {4, 3, 4, 3}));
}

void addUsualItems(QMenu &menu, ItemList &list) {
    // The selection is read when the entry is chosen, and of several rows the first is edited.
    const auto edit = [&list] {
        if (const QList<int> rows = list.selectedRows(); !rows.isEmpty())
            list.onActivate(rows.first());
    };
    if (list.onActivate)
        addItem(menu, localized("Edit…"), edit, symbol("pencil"));
    menu.addSeparator();
    if (list.onRemove)
        addItem(menu, localized("Remove"), list.onRemove, symbol("minus"));
}
