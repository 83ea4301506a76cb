#pragma once

#include "core/model/NadrixHistoryItem.h"

#include <QWidget>

/// Explains why Nadrix handled the selected link the way it did.
class HistoryDetailView : public QWidget {
public:
    HistoryDetailView();

    /// `item` is the selected one when `count` is 1.
    void setSelection(qsizetype count, const HistoryItemPtr &item);

private:
    QWidget *m_content = nullptr;
};
