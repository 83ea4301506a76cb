/*
 * Keeps the newest stored items that fit the search as lines sorted newest first, with a heading
 * above each day's first item. Store changes are gathered for a moment, then applyChanges() reads
 * just the touched items and edits the lines through splice(), which records the edits for
 * takeSplices(). refresh() reads everything again and drops that record, so there are no splices
 * to take. The limit, the item count and the below-top fields decide how far down the lines reach
 * and whether new items get in.
 */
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
        // Further changes do not restart the timer, so a steady stream of writes still shows after
        // 100 ms.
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
    // In growing steps, so that a long way down takes few readings.
    const int step = std::max(pageSize, m_limit / 2);
    // With a limit of 400 the step is 200, so this reads the top 600 again.
    if (m_readsNewest || m_lines.empty()) {
        m_limit += step;
        return refresh();
    }
    // Below the top, from the last line on: reading from the top again would bring in every link that arrived.
    QList<HistoryRow> rows;
    try {
        rows = m_store.search(searchText(), m_lines.back().row, step);
    } catch (const std::exception &error) {
        logFailedFetch(error);
        return;
    }
    // A full step counts as more to come. If the store ends exactly there, the next call finds no
    // further row and clears this.
    m_hasMore = rows.size() == step;
    m_splices.emplace();
    QList<HistoryLine> lines;
    // Starts from the last loaded day, so that rows continuing it get no second heading.
    QString day = m_lines.back().row.day;
    for (const HistoryRow &row : std::as_const(rows)) {
        if (std::exchange(day, row.day) != row.day)
            lines.append({row, true});
        lines.append({row});
    }
    splice(qsizetype(m_lines.size()), 0, std::move(lines));
    m_limit = int(m_itemCount);
    Q_EMIT changed();
}

void HistoryList::setReadsNewest(bool isReading) {
    if (isReading == m_readsNewest)
        return;
    m_readsNewest = isReading;
    m_arrivedBelowTop = 0;
    // Not while the list view is still scrolling.
    if (isReading && std::exchange(m_missesNewest, false))
        QTimer::singleShot(0, this, &HistoryList::refresh);
}

void HistoryList::applyChanges() {
    // Past that, reading everything again is cheaper.
    constexpr int mostTouched = 500;
    HistoryChange changes = std::exchange(m_changes, {});
    // Before the size check below, so that new items which are left out anyway cannot force a full
    // reading.
    if (!changes.isEverything)
        leaveOutArrivals(changes.ids);
    if (changes.isEverything || changes.ids.size() > mostTouched)
        return refresh();
    QList<HistoryRow> written;
    try {
        written = m_store.search(searchText(), changes.ids);
    } catch (const std::exception &error) {
        logFailedFetch(error);
        return refresh();
    }
    m_splices.emplace();
    // The oldest come last, and comparing times is slow.
    qsizetype kept = qsizetype(m_lines.size());
    // The lines run from newest to oldest, so the cut takes the tail. A heading holds its newest
    // item's row and goes only when that item does.
    while (changes.removedBefore.isValid() && kept > 0 && m_lines[kept - 1].row.timestamp < changes.removedBefore)
        --kept;
    if (kept < qsizetype(m_lines.size()))
        splice(kept, qsizetype(m_lines.size()) - kept, {});
    // Starts with all touched items. Those the search still returns are taken out below, and the
    // rest must leave the list.
    QSet<qint64> gone(changes.ids.begin(), changes.ids.end());
    for (const HistoryRow &row : written) {
        gone.remove(row.id);
        // A day's first item shares its row with its heading, so placeOf() lands on the heading
        // and the item is one line further.
        qsizetype place = placeOf(row);
        if (place < qsizetype(m_lines.size()) && m_lines[place].isDay)
            ++place;
        if (place < qsizetype(m_lines.size()) && m_lines[place].row.id == row.id) {
            if (!m_lines[place].looksLike({row}))
                splice(place, 1, {{row}});
        } else if (!m_hasMore || place < qsizetype(m_lines.size())) {
            // Older ones than those loaded come with fetchMore().
            insertLine(row);
        }
    }
    // Removed, or no longer found by the search.
    for (const qint64 id : gone) {
        const auto line =
            std::ranges::find_if(m_lines, [id](const HistoryLine &line) { return !line.isDay && line.row.id == id; });
        if (line != m_lines.end())
            removeLine(line - m_lines.begin());
    }
    keepToLimit();
    Q_EMIT changed();
}

void HistoryList::leaveOutArrivals(QList<qint64> &ids) {
    if (m_readsNewest || m_lines.empty())
        return;
    // New items have the highest identifiers.
    qint64 newest = 0;
    // Looks at all lines, because they are sorted by time and the highest identifier need not come
    // first.
    for (const HistoryLine &line : m_lines)
        newest = std::max(newest, line.row.id);
    QSet<qint64> arrivals;
    for (const qint64 id : std::as_const(ids)) {
        if (id > newest)
            arrivals.insert(id);
    }
    // All of them or none, and none once some were left out, so that the list has no gap.
    if (m_missesNewest || m_arrivedBelowTop + arrivals.size() > mostArrivingBelowTop) {
        // With 990 taken in, 15 more would make 1005, over the 1000 allowed: all 15 stay out, and
        // so do later ones until refresh().
        m_missesNewest = !arrivals.isEmpty() || m_missesNewest;
        ids.removeIf([&arrivals](qint64 id) { return arrivals.contains(id); });
    } else {
        m_arrivedBelowTop += int(arrivals.size());
    }
}

qsizetype HistoryList::placeOf(const HistoryRow &row) const {
    // The binary search needs the lines sorted by time, then identifier, headings included. That
    // is why a heading is rewritten whenever its day gets another first item.
    return std::ranges::partition_point(m_lines,
                                        [&row](const HistoryLine &line) {
                                            return std::tie(line.row.timestamp, line.row.id) >
                                                   std::tie(row.timestamp, row.id);
                                        }) -
           m_lines.begin();
}

void HistoryList::insertLine(const HistoryRow &row) {
    const qsizetype place = placeOf(row);
    const bool hasNext = place < qsizetype(m_lines.size());
    if (place > 0 && m_lines[place - 1].row.day == row.day)
        return splice(place, 0, {{row}});
    if (hasNext && m_lines[place].isDay && m_lines[place].row.day == row.day)
        return splice(place, 1, {{row, true}, {row}});
    QList<HistoryLine> lines{{row, true}, {row}};
    // Between two items of another day, which then needs its heading again.
    if (hasNext && !m_lines[place].isDay)
        lines.append({m_lines[place].row, true});
    splice(place, 0, lines);
}

// The index must be that of an item. The first line is a heading, so there is a line before it.
void HistoryList::removeLine(qsizetype index) {
    if (!m_lines[index - 1].isDay)
        return splice(index, 1, {});
    // The next item becomes the day's first, so the heading is replaced by one with that item's
    // row.
    if (index + 1 < qsizetype(m_lines.size()) && !m_lines[index + 1].isDay)
        return splice(index - 1, 2, {{m_lines[index + 1].row, true}});
    splice(index - 1, 2, {});
    // The days on either side may be one.
    if (index - 1 < qsizetype(m_lines.size()) && index > 1 && m_lines[index - 2].row.day == m_lines[index - 1].row.day)
        splice(index - 1, 1, {});
}

void HistoryList::keepToLimit() {
    if (m_itemCount <= m_limit)
        return;
    // Below the top nothing is cut. The limit grows instead, so that returning to the top does not
    // drop these lines.
    if (!m_readsNewest) {
        m_limit = int(m_itemCount);
        return;
    }
    qsizetype first = qsizetype(m_lines.size()), items = m_itemCount;
    // With 103 items and a limit of 100, this steps back over three items and does not count
    // headings.
    while (items > m_limit)
        items -= m_lines[--first].isDay ? 0 : 1;
    // With a heading that would be left without items.
    if (m_lines[first - 1].isDay)
        --first;
    splice(first, qsizetype(m_lines.size()) - first, {});
    m_hasMore = true;
}

// Callers must put a list into m_splices first. Each position refers to the lines as the earlier
// splices left them, so the splices fit only when applied in order.
void HistoryList::splice(qsizetype first, qsizetype removed, QList<HistoryLine> inserted) {
    const auto from = m_lines.begin() + first;
    const auto isItem = [](const HistoryLine &line) { return !line.isDay; };
    m_itemCount += std::ranges::count_if(inserted, isItem) - std::count_if(from, from + removed, isItem);
    m_lines.insert(m_lines.erase(from, from + removed), inserted.begin(), inserted.end());
    m_splices->append({first, removed, std::move(inserted)});
}

void HistoryList::refresh() {
    // The full reading covers the changes still waiting for the timer.
    m_changes = {};
    m_arrivedBelowTop = 0;
    m_missesNewest = false;
    m_splices.reset();
    QList<HistoryRow> rows;
    try {
        rows = m_store.search(searchText(), m_limit);
    } catch (const std::exception &error) {
        logFailedFetch(error);
    }
    // After a failure there are no rows, so this is false and fetchMore() does nothing.
    m_hasMore = rows.size() == m_limit;
    m_itemCount = rows.size();
    m_lines.clear();
    for (const HistoryRow &row : rows) {
        if (m_lines.empty() || m_lines.back().row.day != row.day)
            m_lines.push_back({row, true});
        m_lines.push_back({row});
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
    // Comes first because it may throw, and then neither the widget nor the list is touched.
    m_store.remove(items);
    WidgetCenter::reloadTimelines(WidgetCenter::historyWidget);
    refresh();
}
