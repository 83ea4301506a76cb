#pragma once

#include "app/routing/ScriptExecutorLogger.h"
#include "ui/sheet/Sheet.h"

/// The last script runs. It reads the log again when it gains or loses the keyboard, and not while it is being read.
class LogView : public Sheet {
public:
    LogView(QWidget *parent, const ScriptExecutorLogger &logger);

private:
    void changeEvent(QEvent *event) override;
    void reloadLog(const QStringList &log);

    const ScriptExecutorLogger &m_logger;
    Section &m_entries;
    QStringList m_log;
};
