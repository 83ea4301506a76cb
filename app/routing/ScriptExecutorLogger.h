#pragma once

#include "platform/observation/Observable.h"

#include <QStringList>

/// The last script runs, in memory. For the main thread.
class ScriptExecutorLogger : public Observable {
public:
    static constexpr qsizetype capacity = 20;

    static ScriptExecutorLogger &shared();

    /// Oldest first.
    QStringList log() const { return m_log; }

    bool isEnabled() const { return m_isEnabled; }
    /// A change empties the log.
    void setEnabled(bool isEnabled);

    /// Does nothing unless enabled.
    void append(const QString &entry);

private:
    bool m_isEnabled = false;
    QStringList m_log;
};
