/*
 * Keeps the latest script entries in memory while logging is on, and tells observers of each
 * change.
 */
#include "app/routing/ScriptExecutorLogger.h"

namespace {
/// A script can write megabytes, and the viewer shows every entry.
constexpr qsizetype longestEntry = 100'000;
} // namespace

ScriptExecutorLogger &ScriptExecutorLogger::shared() {
    static ScriptExecutorLogger logger;
    return logger;
}

void ScriptExecutorLogger::setEnabled(bool isEnabled) {
    // Setting the same value again keeps the log and signals nothing.
    if (std::exchange(m_isEnabled, isEnabled) == isEnabled)
        return;
    m_log.clear();
    Q_EMIT changed();
}

void ScriptExecutorLogger::append(const QString &entry) {
    if (!m_isEnabled)
        return;
    m_log.append(entry.size() > longestEntry ? entry.left(longestEntry) + "…" : entry);
    // One removal is enough, since each call adds one entry.
    if (m_log.size() > capacity)
        m_log.removeFirst();
    Q_EMIT changed();
}
