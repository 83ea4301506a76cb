#pragma once

#include "LogExport/LogFileDocument.h"
#include "ui/sheet/Sheet.h"

/// Puts the recent log on the clipboard or into a file.
class LogExportSheet : public Sheet {
    Q_OBJECT

public:
    explicit LogExportSheet(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<LogFileDocument> createLogFile() const;
    void copyLogsToClipboard();
    void exportLogsToFile();

    /// In seconds.
    State<int> m_interval{600};
    State<bool> m_includeSystemLogs;
    /// Kept when the save panel is cancelled, and offered again.
    std::unique_ptr<LogFileDocument> m_logFileDocument;
};

QPushButton *logExportButton();
