#pragma once

#include "ui/list/ItemList.h"
#include "ui/list/ListSplice.h"

/// The widgets of a ListEditor: the list, and under it the bar with its add and remove buttons.
class ListEditorFrame : public QWidget {
    Q_OBJECT

public:
    ItemList &list() const { return *m_list; }

protected:
    /// Without an add button there is no bar.
    ListEditorFrame(const QString &name, const QString &title, QWidget *addButton, QWidget *accessory);

private:
    ItemList *m_list;
};

/// "Edit…" and "Remove" for the selected rows, as far as the list offers them.
void addUsualItems(QMenu &menu, ItemList &list);

/// What is left of a list once every item that equals one of `removed` has gone.
template <typename T>
QList<T> without(QList<T> items, const QList<T> &removed) {
    items.removeIf([&](const T &item) { return removed.contains(item); });
    return items;
}

/// A list of values that follows its source and keeps the selection while it does. T needs only `==`.
///
/// The list bears the given object name, and the remove button "<name>.remove".
template <typename T>
class ListEditor : public ListEditorFrame {
public:
    /// A gesture is offered only while its function is set.
    struct Options {
        QString name;
        QString title;
        QString emptyText;
        std::function<QList<T>()> items;
        std::function<ListItem(const T &)> describe;
        /// Whether two items show alike. With it a change describes only the rows between those that stay alike at
        /// either end, which a long list needs.
        std::function<bool(const T &, const T &)> isAlike;
        /// What the source changed since it was last asked, in order. Without it, or when the source cannot tell, the
        /// items are read whole.
        std::function<std::optional<QList<ListSplice<T>>>()> takeSplices;
        QWidget *addButton = nullptr;
        /// At the trailing end of the bar.
        QWidget *accessory = nullptr;
        /// A double click or Return.
        std::function<void(const T &)> edit;
        /// For titles that are edited in place.
        std::function<void(const T &, const QString &)> rename;
        /// The minus button or Delete; it gets the selection.
        std::function<void(const QList<T> &)> remove;
        /// It gets all items in their new order.
        std::function<void(const QList<T> &)> reorder;
        /// For the selection. Without it the menu holds "Edit…" and "Remove", as far as they are offered.
        std::function<void(QMenu &, const QList<T> &)> menu;
        /// Beyond this many rows the list scrolls. With 0 it takes the room that it is given.
        int visibleRows = 10;
    };

    ListEditor(const Observable &source, Options options)
        : ListEditorFrame(options.name, options.title, options.addButton, options.accessory),
          m_options(std::move(options)) {
        list().setEmptyText(m_options.emptyText);
        list().fitRows(m_options.visibleRows);
        if (m_options.edit)
            list().onActivate = [this](int row) { m_options.edit(T(m_items[row])); };
        if (m_options.rename)
            list().onRename = [this](int row, const QString &title) { m_options.rename(m_items[row], title); };
        if (m_options.remove)
            list().onRemove = [this] { removeSelected(); };
        if (m_options.reorder)
            list().onMove = [this](int destination) { moveSelected(destination); };
        list().buildMenu = [this](QMenu &menu) {
            m_options.menu ? m_options.menu(menu, selection()) : addUsualItems(menu, list());
        };
        source.observe(this, [this] {
            if (const auto splices = m_options.takeSplices ? m_options.takeSplices() : std::nullopt)
                return apply(*splices);
            reload();
        });
    }

    QList<T> items() const { return {m_items.begin(), m_items.end()}; }

    QList<T> selection() const {
        QList<T> selected;
        for (const int row : list().selectedRows()) {
            // Midway through a change the list may have rows that are not here yet.
            if (row < qsizetype(m_items.size()))
                selected.append(m_items[row]);
        }
        return selected;
    }

    void select(const QList<T> &values) {
        if (values.isEmpty())
            return list().selectRows({});
        QList<int> rows;
        for (int row = 0; row < int(m_items.size()); ++row) {
            if (values.contains(m_items[row]))
                rows.append(row);
        }
        list().selectRows(rows);
    }

    /// For a change that the source does not announce.
    void reload() {
        const QList<T> selected = selection();
        const QList<T> items = m_options.items();
        // A title that is being typed belongs to the item that is in its row now.
        if (m_options.rename && !std::ranges::equal(items, m_items))
            list().finishRenaming();
        qsizetype first = 0, last = 0;
        if (m_options.isAlike) {
            const qsizetype common = std::min(items.size(), qsizetype(m_items.size()));
            while (first < common && m_options.isAlike(m_items[first], items[first]))
                ++first;
            while (last < common - first &&
                   m_options.isAlike(m_items[m_items.size() - 1 - last], items[items.size() - 1 - last]))
                ++last;
        }
        QList<ListItem> rows;
        rows.reserve(items.size() - first - last);
        for (qsizetype index = first; index < items.size() - last; ++index)
            rows.append(m_options.describe(items[index]));
        const qsizetype replaced = qsizetype(m_items.size()) - first - last;
        // Whoever asks for the selection meanwhile must find every row that the list still has.
        if (qsizetype(m_items.size()) > items.size())
            std::ranges::copy(items, m_items.begin());
        else
            m_items.assign(items.begin(), items.end());
        list().replaceItems(int(first), int(replaced), rows);
        m_items.assign(items.begin(), items.end());
        select(selected);
    }

private:
    void apply(const QList<ListSplice<T>> &splices) {
        const QList<T> selected = selection();
        if (m_options.rename && !splices.isEmpty())
            list().finishRenaming();
        for (const ListSplice<T> &splice : splices) {
            QList<ListItem> rows;
            rows.reserve(splice.inserted.size());
            for (const T &item : splice.inserted)
                rows.append(m_options.describe(item));
            const auto first = m_items.begin() + splice.first;
            m_items.insert(m_items.erase(first, first + splice.removed), splice.inserted.begin(),
                           splice.inserted.end());
            list().replaceItems(int(splice.first), int(splice.removed), rows);
        }
        select(selected);
    }

    void removeSelected() {
        m_options.remove(selection());
        list().selectRows({});
        reload();
    }

    void moveSelected(int destination) {
        const QList<int> rows = list().selectedRows();
        QList<T> before, after;
        for (int row = 0; row < int(m_items.size()); ++row) {
            if (!rows.contains(row))
                (row < destination ? before : after).append(m_items[row]);
        }
        if (const QList<T> order = before + selection() + after; !std::ranges::equal(order, m_items)) {
            m_options.reorder(order);
            reload();
        }
    }

    Options m_options;
    /// Kept apart in memory, like the list's rows.
    std::deque<T> m_items;
};
