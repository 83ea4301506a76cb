#include "app/entry/Deliveries.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

/// The first of the link's files, ".0"; the same link launched again in one request gets ".1", and so on.
QString markOf(const QString &folder, const URL &url, int occurrence) {
    const QByteArray hash = QCryptographicHash::hash(url.absoluteString().toUtf8(), QCryptographicHash::Sha256);
    return folder + '/' + hash.toHex() + '.' + QString::number(occurrence);
}

} // namespace

Deliveries::Deliveries(QString folder) : m_folder(std::move(folder)) {
    if (m_folder.isEmpty())
        return;
    QDir().mkpath(m_folder);
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QDateTime oldest = QDateTime::currentDateTimeUtc() - std::chrono::milliseconds(longestResend);
    for (const QFileInfo &request : QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (request.lastModified() < oldest)
            QDir(request.filePath()).removeRecursively();
    }
}

QString Deliveries::sessionFolder() {
    // Without XDG_RUNTIME_DIR this is a folder in /tmp that Qt makes for this user alone, and checks.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + "/app.tarvelin.Nadrix/deliveries";
}

QString Deliveries::folderOf(const QString &delivery) const {
    // The name comes from outside, so it may not lead anywhere else. Anchored whole: `$` lets a line break through.
    static const QRegularExpression name(QRegularExpression::anchoredPattern("[0-9a-f]{16,64}"));
    return m_folder.isEmpty() || !name.match(delivery).hasMatch() ? QString() : m_folder + '/' + delivery;
}

QList<URL> Deliveries::dropLaunched(const QString &delivery, QList<URL> &urls) const {
    const QString folder = folderOf(delivery);
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        return {};
    QHash<URL, int> seen;
    QList<URL> launched;
    urls.removeIf([&](const URL &url) {
        const bool wasLaunched = QFileInfo::exists(markOf(folder, url, seen[url]++));
        if (wasLaunched)
            launched.append(url);
        return wasLaunched;
    });
    return launched;
}

QByteArrayList Deliveries::marksFor(const QString &delivery, const QList<URL> &urls) const {
    const QString folder = folderOf(delivery);
    // One call, on the way of every link; the folder above is there since the start.
    if (folder.isEmpty() || (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST))
        return {};
    QByteArrayList marks;
    for (const URL &url : urls) {
        QString mark;
        for (int occurrence = 0;
             QFileInfo::exists(mark = markOf(folder, url, occurrence)) || marks.contains(QFile::encodeName(mark));
             ++occurrence) {
        }
        marks.append(QFile::encodeName(mark));
    }
    return marks;
}

void Deliveries::forget(const QString &delivery) const {
    if (const QString folder = folderOf(delivery); !folder.isEmpty())
        QDir(folder).removeRecursively();
}
