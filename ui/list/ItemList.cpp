#include "ui/list/ItemList.h"

#include "ui/list/ItemDelegate.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/PlainText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <ranges>

namespace {

constexpr int padding = 4;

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
    control->show();
    return control;
}

} // namespace

class ItemList::Model : public QAbstractListModel {
public:
    explicit Model(ItemList &list) : QAbstractListModel(&list), m_list(list) {}

    const ListItem &item(const QModelIndex &index) const { return m_items[index.row()]; }

    const QList<ListItem> &items() const { return m_items; }

    /// Not a reset, which would cost the scroll position and the current row.
    void setItems(const QList<ListItem> &items) {
        const int before = rowCount(), after = int(items.size());
        if (after > before)
            beginInsertRows({}, before, after - 1);
        else if (after < before)
            beginRemoveRows({}, after, before - 1);
        m_items = items;
        if (after != before)
            after > before ? endInsertRows() : endRemoveRows();
        if (after > 0)
            Q_EMIT dataChanged(index(0), index(after - 1));
    }

    /// Rows outside the range stay as they are, so a long list pays only for what changed.
    void replaceItems(int first, int count, const QList<ListItem> &items) {
        if (first == 0 && count == rowCount())
            return setItems(items);
        const int kept = std::min(count, int(items.size()));
        std::copy_n(items.begin(), kept, m_items.begin() + first);
        if (items.size() > count) {
            beginInsertRows({}, first + kept, first + int(items.size()) - 1);
            m_items.insert(first + kept, items.size() - kept, ListItem());
            std::copy(items.begin() + kept, items.end(), m_items.begin() + first + kept);
            endInsertRows();
        } else if (items.size() < count) {
            beginRemoveRows({}, first + kept, first + count - 1);
            m_items.remove(first + kept, count - kept);
            endRemoveRows();
        }
        if (kept > 0)
            Q_EMIT dataChanged(index(first), index(first + kept - 1));
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    Qt::ItemFlags flags(const QModelIndex &index) const override {
        if (!index.isValid() || !item(index).isSelectable())
            return Qt::NoItemFlags;
        return QAbstractListModel::flags(index).setFlag(Qt::ItemIsEditable, bool(m_list.onRename));
    }

    bool setData(const QModelIndex &index, const QVariant &title, int) override {
        return alertOnFailure(&m_list, [&] { m_list.onRename(index.row(), title.toString()); });
    }

    QVariant data(const QModelIndex &index, int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return item(index).title;
        if (role == Qt::AccessibleTextRole)
            return joined(item(index), item(index).title + ' ' + item(index).subtitle, &ListMark::text, ' ');
        if (role == Qt::ToolTipRole)
            return plainToolTip(joined(item(index), item(index).help, &ListMark::help, '\n'));
        return {};
    }

private:
    static QString joined(const ListItem &item, const QString &own, QString ListMark::*part, QChar separator) {
        QStringList texts{own.trimmed()};
        for (const ListMark &mark : item.leadingMarks + item.trailingMarks)
            texts.append(mark.*part);
        texts.removeAll(QString());
        return texts.join(separator);
    }

    ItemList &m_list;
    QList<ListItem> m_items;
};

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
    m_model->replaceItems(first, count, items);
    updateHeight();
    updateButtons(m_model->items());
    viewport()->update();
}

void ItemList::updateButtons(const QList<ListItem> &items) {
    QHash<QString, QAbstractButton *> unused;
    for (QAbstractButton *control : std::exchange(m_buttons, {}))
        unused.insert(control->objectName(), control);
    QWidget *previous = this;
    for (int row = 0; row < items.size(); ++row) {
        if (const std::optional<ListButton> &wanted = items[row].button) {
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
        if (control->hasFocus())
            setFocus();
        control->hide();
        control->deleteLater();
    }
    placeButtons();
}

void ItemList::placeButtons() {
    const int height = ItemDelegate::rowHeight(fontMetrics());
    for (const auto &[row, control] : m_buttons.asKeyValueRange()) {
        const QRect room(2, row * height - verticalOffset() + 2, viewport()->width() - 4, height - 4);
        const Qt::Alignment side = qobject_cast<QToolButton *>(control) ? Qt::AlignLeft : Qt::AlignRight;
        control->setGeometry(
            QStyle::alignedRect(layoutDirection(), side, {control->sizeHint().width(), room.height()}, room));
    }
}

void ItemList::updateGeometries() {
    QListView::updateGeometries();
    placeButtons();
}

void ItemList::beginRenaming(int row) {
    setCurrentIndex(m_model->index(row));
    scrollTo(currentIndex());
    edit(currentIndex());
}

void ItemList::finishRenaming() {
    if (QWidget *field = indexWidget(currentIndex())) {
        commitData(field);
        closeEditor(field, QAbstractItemDelegate::NoHint);
    }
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
    setFixedHeight(int(rows * ItemDelegate::rowHeight(fontMetrics())) + 2 * padding);
}

QList<int> ItemList::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::ranges::sort(rows);
    return rows;
}

void ItemList::selectRows(const QList<int> &rows) {
    if (rows == selectedRows())
        return;
    // Neighbours make one range, since Qt compares every range with every other.
    QItemSelection selection;
    for (const int row : rows) {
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

void ItemList::moveSelection(int destination) {
    alertOnFailure(this, [&] { onMove(std::clamp(destination, 0, m_model->rowCount())); });
}

void ItemList::keyPressEvent(QKeyEvent *event) {
    const QList<int> rows = selectedRows();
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
    if (!m_dropGap && (event->pos() - *m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragPosition = event->pos();
    m_dropGap = gapAt(m_dragPosition.y());
    viewport()->update();
    m_dragScroll->start();
}

void ItemList::scrollWhileDragging() {
    // Faster the further the pointer is past the edge.
    const int margin = autoScrollMargin(), y = m_dragPosition.y();
    const int beyond = y < margin ? y - margin : std::max(0, y - (viewport()->height() - margin));
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + std::clamp(beyond / 2, -40, 40));
    m_dropGap = gapAt(y);
    viewport()->update();
}

void ItemList::endDrag() {
    m_pressPosition.reset();
    m_dropGap.reset();
    m_dragScroll->stop();
    viewport()->update();
}

void ItemList::mouseReleaseEvent(QMouseEvent *event) {
    if (std::exchange(m_isDragCancelled, false))
        return;
    const bool wasPressed = std::exchange(m_pressPosition, std::nullopt).has_value();
    if (m_dropGap) {
        endDrag();
        return moveSelection(gapAt(event->pos().y()));
    }
    if (const QModelIndex index = indexAt(event->pos()); wasPressed && index.isValid())
        selectRows({index.row()});
    QListView::mouseReleaseEvent(event);
}

int ItemList::gapAt(int y) const {
    const int height = ItemDelegate::rowHeight(fontMetrics());
    return std::clamp((y + verticalOffset() + height / 2) / height, 0, m_model->rowCount());
}

void ItemList::focusInEvent(QFocusEvent *event) {
    QListView::focusInEvent(event);
    // Arriving by the Tab key, there should be something to act on.
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    const auto isSelectable = [this](int row) { return m_model->item(m_model->index(row)).isSelectable(); };
    // Without a row to act on, the Tab key goes on to the list's buttons or past them.
    if (byKeyboard && std::ranges::none_of(std::views::iota(0, m_model->rowCount()), isSelectable)) {
        focusNextPrevChild(event->reason() == Qt::TabFocusReason);
        return;
    }
    if (byKeyboard && selectionMode() == ExtendedSelection && !selectionModel()->hasSelection() &&
        currentIndex().isValid())
        selectRows({currentIndex().row()});
}

void ItemList::contextMenuEvent(QContextMenuEvent *event) {
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    if (!buildMenu || !index.isValid() || !m_model->item(index).isSelectable())
        return;
    if (!selectionModel()->isSelected(index))
        selectRows({index.row()});
    showMenu(this, byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).center()), buildMenu);
}

void ItemList::paintEvent(QPaintEvent *event) {
    QListView::paintEvent(event);
    QPainter painter(viewport());
    if (m_model->rowCount() == 0) {
        painter.setFont(Theme::font(TextStyle::callout));
        painter.setPen(Theme::color(Tone::secondary, palette()));
        painter.drawText(QRect(7, 0, viewport()->width() - 14, ItemDelegate::rowHeight(fontMetrics())),
                         Qt::AlignVCenter, m_emptyText);
    }
    if (m_dropGap) {
        const int y = *m_dropGap * ItemDelegate::rowHeight(fontMetrics()) - verticalOffset();
        Theme::drawPanel(painter, QRect(0, std::clamp(y - 1, 0, viewport()->height() - 2), viewport()->width(), 2), 1,
                         Theme::color(Tone::accent, palette()));
    }
}
