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
    m_settling.callOnTimeout(this, &HistoryList::applyChanges);
    connect(&store, &Observable::changed, this, [this] {
        const HistoryChange &change = m_store.lastChange();
        m_changes.ids += change.ids;
        m_changes.isEverything |= change.isEverything;
        m_changes.removedBefore = std::max(m_changes.removedBefore, change.removedBefore);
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

void HistoryList::applyChanges() {
    // Past that, reading everything again is cheaper.
    constexpr int mostTouched = 500;
    const HistoryChange changes = std::exchange(m_changes, {});
    if (changes.isEverything || changes.ids.size() > mostTouched)
        return refresh();
    QList<HistoryRow> written;
    try {
        written = m_store.search(searchText(), changes.ids);
    } catch (const std::exception &error) {
        logFailedFetch(error);
        return refresh();
    }
    // The oldest come last, and comparing times is slow.
    qsizetype kept = m_lines.size();
    while (changes.removedBefore.isValid() && kept > 0 && m_lines[kept - 1].row.timestamp < changes.removedBefore)
        --kept;
    const QSet<qint64> touched(changes.ids.begin(), changes.ids.end());
    const auto isNewer = [](const HistoryRow &row, const HistoryRow &other) {
        return std::tie(row.timestamp, row.id) > std::tie(other.timestamp, other.id);
    };
    QList<HistoryLine> lines;
    lines.reserve(m_lines.size() + 2 * written.size());
    const auto append = [&lines](const HistoryRow &row) {
        if (lines.isEmpty() || lines.last().row.day != row.day)
            lines.append({row, true});
        lines.append({row});
    };
    auto next = written.cbegin();
    for (qsizetype index = 0; index < kept; ++index) {
        const HistoryLine &line = m_lines.at(index);
        if (line.isDay || touched.contains(line.row.id))
            continue;
        for (; next != written.cend() && isNewer(*next, line.row); ++next)
            append(*next);
        append(line.row);
    }
    // Older ones than those loaded come with fetchMore().
    for (; next != written.cend() && !m_hasMore; ++next)
        append(*next);
    m_lines = lines;
    Q_EMIT changed();
}

void HistoryList::refresh() {
    m_changes = {};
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
