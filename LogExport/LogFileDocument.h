#pragma once

#include <QDateTime>
#include <QFile>

/// The recent log of this process in a temporary file that only its owner can read. The file goes with this object.
/// Failures are thrown as an Error.
class LogFileDocument {
public:
    LogFileDocument(const QDateTime &since, bool includeSystemLogs);
    ~LogFileDocument();

    /// "<program>-<seconds since 1970>.log"
    static QString fileName();

    QByteArray contents() const;
    /// The copy is as private as the original.
    void saveAs(const QString &path) const;

private:
    QFile m_file;
};
