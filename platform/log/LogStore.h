#pragma once

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>

#include <deque>

enum class LogLevel { debug, info, notice, error, fault };

QString logLevelName(LogLevel level);

struct LogEntry {
    QDateTime date;
    LogLevel level;
    QString subsystem;
    QString category;
    QString message;
};

/// The newest log entries of this process. Safe to use from any thread.
class LogStore {
public:
    static constexpr size_t capacity = 5000;
    static constexpr qsizetype longestMessage = 4096;

    static LogStore &shared();

    /// Keeps the entry and, unless it is for debugging, also writes it to standard error.
    void append(LogEntry entry);
    /// Oldest first.
    QList<LogEntry> entries(const QDateTime &since = {}) const;

    /// For a program whose standard error is part of its contract.
    void silenceStandardError();
    /// Takes in Qt's own messages, under the subsystem "qt".
    static void captureSystemLogs();

private:
    mutable QMutex m_mutex;
    std::deque<LogEntry> m_entries;
    bool m_silent = false;
};
