/*
 * Stores the rows and reports their changes to Qt. replaceItems() overwrites as many rows as old
 * and new have in common and announces just the difference as inserted or removed, which lets the
 * selection and scroll position survive. A typed title is not stored here: setData() hands it to
 * onRename, and the row shows it once it is replaced.
 */
#include "ui/list/ItemListModel.h"

#include "ui/theme/Alerts.h"
#include "ui/theme/PlainText.h"

namespace {

QString joined(const ListItem &item, const QString &own, QString ListMark::*part, QChar separator) {
    QStringList texts{own.trimmed()};
    for (const ListMark &mark : item.leadingMarks + item.trailingMarks)
        texts.append(mark.*part);
    // A mark may have an icon but no text, which would otherwise leave doubled separators.
    texts.removeAll(QString());
    return texts.join(separator);
}

int withButtons(auto from, auto to) {
    return int(std::count_if(from, to, [](const ListItem &item) { return item.button.has_value(); }));
}

} // namespace

void ItemList::Model::replaceItems(int first, int count, const QList<ListItem> &items) {
    // The old rows are counted before the copy below overwrites them.
    m_withButtons +=
        withButtons(items.begin(), items.end()) - withButtons(m_items.begin() + first, m_items.begin() + first + count);
    // Three rows replaced by five keep 3 and insert 2; three replaced by one keep 1 and remove 2.
    const int kept = std::min(count, int(items.size()));
    std::copy_n(items.begin(), kept, m_items.begin() + first);
    if (items.size() > count) {
        // Qt takes the last row inclusively, hence the -1.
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

Qt::ItemFlags ItemList::Model::flags(const QModelIndex &index) const {
    // Without flags a row is not enabled, so the cursor skips it and it is painted as disabled.
    if (!index.isValid() || !item(index).isSelectable())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index).setFlag(Qt::ItemIsEditable, bool(m_list.onRename));
}

bool ItemList::Model::setData(const QModelIndex &index, const QVariant &title, int) {
    return alertOnFailure(&m_list, [&] { m_list.onRename(index.row(), title.toString()); });
}

QVariant ItemList::Model::data(const QModelIndex &index, int role) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return item(index).title;
    if (role == Qt::AccessibleTextRole)
        return joined(item(index), item(index).title + ' ' + item(index).subtitle, &ListMark::text, ' ');
    if (role == Qt::ToolTipRole)
        return plainToolTip(joined(item(index), item(index).help, &ListMark::help, '\n'));
    return {};
}
