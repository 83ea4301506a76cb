#include "LogExport/LogExportSheet.h"

#include "platform/text/Localized.h"
#include "ui/sheet/FilePanels.h"

#include <QClipboard>

LogExportSheet::LogExportSheet(QWidget *parent) : Sheet(parent, "logExport", localized("Export logs"), {480, 0}) {
    Section &filter = form().section(localized("Filter"));
    filter.popUp(
        "interval", localized("Last"),
        {m_interval,
         {{86400, {localized("one day")}}, {3600, {localized("one hour")}}, {600, {localized("ten minutes")}}}});
    filter.toggle("includeSystemLogs", localized("Include system logs"), m_includeSystemLogs);

    addToBar(button(
        "copyLogs", localized("Copy to clipboard"), [this] { copyLogsToClipboard(); }, "arrow.up.doc.on.clipboard"));
    addToBar(button(
        "exportToFile", localized("Export to file..."), [this] { exportLogsToFile(); }, "arrow.up.doc"));
    addCancel();

    // A file that was collected under another filter must not be offered for this one.
    for (const Observable *choice : {&m_interval.source(), &m_includeSystemLogs.source()})
        connect(choice, &Observable::changed, this, [this] { m_logFileDocument.reset(); });
}

void LogExportSheet::keyPressEvent(QKeyEvent *event) {
    if (!event->matches(QKeySequence::Cancel))
        Sheet::keyPressEvent(event);
}

std::unique_ptr<LogFileDocument> LogExportSheet::createLogFile() const {
    return std::make_unique<LogFileDocument>(QDateTime::currentDateTimeUtc().addSecs(-m_interval()),
                                             m_includeSystemLogs());
}

void LogExportSheet::copyLogsToClipboard() {
    QGuiApplication::clipboard()->setText(createLogFile()->contents());
    accept();
}

void LogExportSheet::exportLogsToFile() {
    if (!m_logFileDocument)
        m_logFileDocument = createLogFile();
    const FilePanel panel{.mode = FilePanel::Mode::save,
                          .title = windowTitle(),
                          .path = LogFileDocument::fileName(),
                          .filters = {localized("Log files (*.log)")}};
    showFilePanel(this, panel, [this](const QStringList &paths) {
        std::exchange(m_logFileDocument, nullptr)->saveAs(paths.first());
        accept();
    });
}

QPushButton *logExportButton() {
    QPushButton *opener = button("exportLogs", localized("Export logs..."), {}, "square.and.arrow.up");
    QObject::connect(opener, &QPushButton::clicked, opener, [opener] { (new LogExportSheet(opener))->open(); });
    return opener;
}
