/*
 * Reads and writes whole files for the tests, with paths taken from the current HOME.
 */
#include "tests/support/desktop/Files.h"

#include "platform/text/Error.h"

#include <QDir>

QString homePath(const QString &relativePath) {
    return QDir::home().filePath(relativePath);
}

QString writeFile(const QString &path, const QByteArray &contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Opening for writing empties an existing file first, and a short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw Error(path + ": " + file.errorString());
    return path;
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
