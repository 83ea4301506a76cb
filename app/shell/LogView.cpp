#include "app/shell/LogView.h"

#include "platform/text/Localized.h"
#include "ui/controls/TextBlock.h"

LogView::LogView(QWidget *parent, const ScriptExecutorLogger &logger)
    : Sheet(parent, "scriptLog", localized("Logs from Trindle"), {640, 600}),
      m_logger(logger),
      m_entries(form().section(localized("Logs from Trindle"))) {
    addConfirm(localized("Close"), [this] { accept(); });
    reloadLog(logger.log());
}

// An override rather than an event filter: a dialog that is being destroyed still changes its activation.
void LogView::changeEvent(QEvent *event) {
    Sheet::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        reloadLog(m_logger.log());
}

void LogView::reloadLog(const QStringList &log) {
    if (std::exchange(m_log, log) == log)
        return;
    m_entries.clearRows();
    for (const QString &entry : log)
        m_entries.row(new TextBlock(entry, TextStyle::monospaced));
}
