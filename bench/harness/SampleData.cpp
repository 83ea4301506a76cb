#include "bench/harness/SampleData.h"

#include "core/store/Rows.h"
#include "core/store/Store.h"

#include <unistd.h>

void fillHistory(Store &store, int items) {
    prepare(store.database(), R"(
        WITH RECURSIVE numbers(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM numbers LIMIT ?),
             links(link, time) AS (SELECT 'https://news.example.org/articles/' || (n * 7919 & 1073741823),
                                          unixepoch() - 2000000 + n FROM numbers)
        INSERT INTO NadrixHistoryItem (url, urlRepresentation, timestamp, day, launchKind, targetAppName)
        SELECT link, link, time, date(time, 'unixepoch'), 'auto', 'Browser' FROM links)",
            {items})
        .exec();
    store.database().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // Else the disk takes these pages while the sides are measured, and every process start on both sides waits.
    sync();
}
