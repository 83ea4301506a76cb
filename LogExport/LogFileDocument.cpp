#include "LogExport/LogFileDocument.h"

#include "platform/bundle/Bundle.h"
#include "platform/log/LogStore.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace {

constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

QByteArray logLines(const QDateTime &since, bool includeSystemLogs) {
    QByteArray lines;
    for (const LogEntry &entry : LogStore::shared().entries(since)) {
        if (includeSystemLogs || entry.subsystem.startsWith(Bundle::identifier())) {
            lines += QString("%1 - [%2] - %3 - %4 - %5\n")
                         .arg(entry.date.toUTC().toString(Qt::ISODate), logLevelName(entry.level), entry.subsystem,
                              entry.category, entry.message)
                         .toUtf8();
        }
    }
    return lines;
}

} // namespace

LogFileDocument::LogFileDocument(const QDateTime &since, bool includeSystemLogs)
    : m_file(QDir::temp().filePath(fileName())) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        throw Error("failed to create a temporary file at " + m_file.fileName());
    if (m_file.write(logLines(since, includeSystemLogs)) < 0 || !m_file.flush()) {
        const QString reason = m_file.errorString();
        m_file.remove();
        throw Error(reason);
    }
}

LogFileDocument::~LogFileDocument() {
    m_file.remove();
}

QString LogFileDocument::fileName() {
    const double seconds = double(QDateTime::currentMSecsSinceEpoch()) / 1000;
    return QCoreApplication::applicationName() + '-' + QString::number(seconds, 'f', QLocale::FloatingPointShortest) +
           ".log";
}

QByteArray LogFileDocument::contents() const {
    QFile reader(m_file.fileName());
    if (!reader.open(QIODevice::ReadOnly))
        throw Error("cannot access logs");
    return reader.readAll();
}

void LogFileDocument::saveAs(const QString &path) const {
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly))
        throw Error(copy.errorString());
    // Some file systems have no permissions; that is no reason to refuse them.
    copy.setPermissions(ownerOnly);
    if (copy.write(contents()) < 0 || !copy.commit())
        throw Error(copy.errorString());
}
