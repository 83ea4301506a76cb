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

    /// Kept apart in memory, so that a row goes in or out near either end of a long list without moving the rest.
    const std::deque<ListItem> &items() const { return m_items; }
    bool hasButtons() const { return m_withButtons > 0; }

    /// Rows outside the range stay as they are, so a long list pays only for what changed. Not a reset, which would
    /// cost the scroll position and the current row.
    void replaceItems(int first, int count, const QList<ListItem> &items) {
        const auto withButtons = [](auto from, auto to) {
            return int(std::count_if(from, to, [](const ListItem &item) { return item.button.has_value(); }));
        };
        m_withButtons += withButtons(items.begin(), items.end()) -
                         withButtons(m_items.begin() + first, m_items.begin() + first + count);
        const int kept = std::min(count, int(items.size()));
        std::copy_n(items.begin(), kept, m_items.begin() + first);
        if (items.size() > count) {
            beginInsertRows({}, first + kept, first + int(items.size()) - 1);
            m_items.insert(m_items.begin() + first + kept, items.begin() + kept, items.end());
            endInsertRows();
        } else if (items.size() < count) {
            beginRemoveRows({}, first + kept, first + count - 1);
            m_items.erase(m_items.begin() + first + kept, m_items.begin() + first + count);
            endRemoveRows();
        }
        if (kept > 0)
            Q_EMIT dataChanged(index(first), index(first + kept - 1));
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    // Without asking rowCount() and columnCount() each time, since views ask for every row.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override {
        const bool exists = !parent.isValid() && column == 0 && row >= 0 && row < int(m_items.size());
        return exists ? createIndex(row, column) : QModelIndex();
    }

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
    std::deque<ListItem> m_items;
    int m_withButtons = 0;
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
    if (m_model->hasButtons() || !m_buttons.isEmpty())
        updateButtons(m_model->items());
    viewport()->update();
}

void ItemList::updateButtons(const std::deque<ListItem> &items) {
    QHash<QString, QAbstractButton *> unused;
    for (QAbstractButton *control : std::exchange(m_buttons, {}))
        unused.insert(control->objectName(), control);
    QWidget *previous = this;
    for (int row = 0; row < int(items.size()); ++row) {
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
    const int height = rowHeight();
    for (const auto &[row, control] : m_buttons.asKeyValueRange()) {
        const QRect room(2, row * height - verticalOffset() + 2, viewport()->width() - 4, height - 4);
        const Qt::Alignment side = qobject_cast<QToolButton *>(control) ? Qt::AlignLeft : Qt::AlignRight;
        control->setGeometry(
            QStyle::alignedRect(layoutDirection(), side, {control->sizeHint().width(), room.height()}, room));
    }
}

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
    const int top = index.row() * rowHeight(), bottom = top + rowHeight(), page = viewport()->height();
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
        found = found.isValid() ? found : nearest(std::max(0, row - page), 1);
        break;
    case MovePageDown:
        found = nearest(std::min(count - 1, row + page), 1);
        found = found.isValid() ? found : nearest(std::min(count - 1, row + page), -1);
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return found.isValid() ? found : current;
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
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool isFocused = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const auto [first, last] = rowsWithin(event->rect().top(), event->rect().bottom());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row);
        option.rect = visualRect(index);
        option.state = state;
        option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(index));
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
        painter.drawText(QRect(7, 0, viewport()->width() - 14, ItemDelegate::rowHeight(fontMetrics())),
                         Qt::AlignVCenter, m_emptyText);
    }
    if (m_dropGap) {
        const int y = *m_dropGap * ItemDelegate::rowHeight(fontMetrics()) - verticalOffset();
        Theme::drawPanel(painter, QRect(0, std::clamp(y - 1, 0, viewport()->height() - 2), viewport()->width(), 2), 1,
                         Theme::color(Tone::accent, palette()));
    }
}
