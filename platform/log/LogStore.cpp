/*
 * Keeps the recent log entries in one queue for the whole process and echoes them to standard
 * error. Entries come in through append(), from callers or from the handler that
 * captureSystemLogs() installs, and entries() hands out copies. One mutex guards the queue and the
 * silent flag, so nothing that runs under it may emit a Qt message: the installed handler would
 * call append() again and wait for the same lock.
 */
#include "platform/log/LogStore.h"

#include <cstdio>

QString logLevelName(LogLevel level) {
    static constexpr const char *names[] = {"debug", "info", "notice", "error", "fault"};
    return names[static_cast<int>(level)];
}

LogStore &LogStore::shared() {
    // Never destroyed: destructors of other statics still log.
    static auto *store = new LogStore;
    return *store;
}

void LogStore::append(LogEntry entry) {
    // Counts UTF-16 units, so a message that was cut has 4097 with the ellipsis.
    if (entry.message.size() > longestMessage)
        entry.message = entry.message.left(longestMessage) + "…";

    const QMutexLocker lock(&m_mutex);
    if (!m_silent && entry.level != LogLevel::debug) {
        // All three go in with one call, so a "%1" inside a message is not replaced.
        const QString line = QString("[%1] %2: %3\n").arg(logLevelName(entry.level), entry.category, entry.message);
        std::fputs(line.toUtf8().constData(), stderr);
    }
    if (m_entries.size() == capacity)
        m_entries.pop_front();
    m_entries.push_back(std::move(entry));
}

QList<LogEntry> LogStore::entries(const QDateTime &since) const {
    const QMutexLocker lock(&m_mutex);
    QList<LogEntry> result;
    for (const LogEntry &entry : m_entries) {
        // The default is an invalid date, which lets every entry through.
        if (!since.isValid() || entry.date >= since)
            result.append(entry);
    }
    return result;
}

void LogStore::silenceStandardError() {
    const QMutexLocker lock(&m_mutex);
    m_silent = true;
}

void LogStore::captureSystemLogs() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        const LogLevel level = type == QtDebugMsg      ? LogLevel::debug
                               : type == QtInfoMsg     ? LogLevel::info
                               : type == QtWarningMsg  ? LogLevel::notice
                               : type == QtCriticalMsg ? LogLevel::error
                                                       : LogLevel::fault;
        shared().append({QDateTime::currentDateTimeUtc(), level, "qt", context.category, message});
    });
}
