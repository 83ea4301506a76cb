#include "app/shell/LogView.h"

#include "platform/text/Localized.h"
#include "ui/controls/TextBlock.h"

LogView::LogView(QWidget *parent, const ScriptExecutorLogger &logger)
    : Sheet(parent, "scriptLog", localized("Logs from Trindle"), {640, 600}),
      m_entries(form().section(localized("Logs from Trindle"))) {
    addConfirm(localized("Close"), [this] { accept(); });
    reloadLog(logger.log());
    onEvent(this, QEvent::ActivationChange, this, [this, &logger] { reloadLog(logger.log()); });
}

void LogView::reloadLog(const QStringList &log) {
    if (std::exchange(m_log, log) == log)
        return;
    m_entries.clearRows();
    for (const QString &entry : log)
        m_entries.row(new TextBlock(entry, TextStyle::monospaced));
}
