/*
 * Opens and closes the editor for a title in place, working on the current row.
 */
#include "ui/list/ItemList.h"

#include "ui/list/ItemListModel.h"

void ItemList::beginRenaming(int row) {
    setCurrentIndex(m_model->index(row));
    scrollTo(currentIndex());
    edit(currentIndex());
}

void ItemList::finishRenaming() {
    if (QWidget *field = indexWidget(currentIndex())) {
        // Closing alone would drop the typed text.
        commitData(field);
        closeEditor(field, QAbstractItemDelegate::NoHint);
    }
}
