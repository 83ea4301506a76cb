#include "app/history/model/HistoryList.h"

#include "platform/log/Logger.h"
#include "platform/timeline/WidgetCenter.h"

using namespace std::chrono_literals;

namespace {

void logFailedFetch(const std::exception &error) {
    applicationLogger.error("failed to fetch history items. %{public}s", error);
}

} // namespace

HistoryList::HistoryList(HistoryStore &store) : m_store(store) {
    // A link writes its item several times on its way, and must not wait for this list.
    m_settling.setSingleShot(true);
    m_settling.setInterval(100ms);
    m_settling.callOnTimeout(this, &HistoryList::refresh);
    connect(&store, &Observable::changed, this, [this] {
        if (!m_settling.isActive())
            m_settling.start();
    });
    searchText.observe(this, [this] {
        m_limit = pageSize;
        refresh();
    });
}

void HistoryList::fetchMore() {
    if (!m_hasMore)
        return;
    // In growing steps, since each reading starts from the top.
    m_limit += std::max(pageSize, m_limit / 2);
    refresh();
}

void HistoryList::refresh() {
    QList<HistoryRow> rows;
    try {
        rows = m_store.search(searchText(), m_limit);
    } catch (const std::exception &error) {
        logFailedFetch(error);
    }
    m_hasMore = rows.size() == m_limit;
    m_lines.clear();
    for (const HistoryRow &row : rows) {
        if (m_lines.isEmpty() || m_lines.last().row.day != row.day)
            m_lines.append({row, true});
        m_lines.append({row});
    }
    Q_EMIT changed();
}

QList<HistoryItemPtr> HistoryList::itemsOf(const QList<HistoryLine> &lines) const {
    QList<HistoryItemPtr> items;
    try {
        for (const HistoryLine &line : lines) {
            if (const HistoryItemPtr item = m_store.find(line.row.id))
                items.append(item);
        }
    } catch (const std::exception &error) {
        logFailedFetch(error);
    }
    return items;
}

void HistoryList::remove(const QList<HistoryItemPtr> &items) {
    m_store.remove(items);
    WidgetCenter::reloadTimelines(WidgetCenter::historyWidget);
    refresh();
}
