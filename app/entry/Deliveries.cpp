#include "app/entry/Deliveries.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

/// The command sends again as soon as it finds Nadrix gone, and waits two minutes at most for an answer.
constexpr auto longestResend = 10min;

QByteArray line(const URL &url) {
    return url.absoluteString().toUtf8().replace('\n', "%0A") + '\n';
}

} // namespace

Deliveries::Deliveries(QString folder) : m_folder(std::move(folder)) {
    if (m_folder.isEmpty())
        return;
    QDir().mkpath(m_folder);
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QDateTime oldest = QDateTime::currentDateTimeUtc() - longestResend;
    for (const QFileInfo &note : QDir(m_folder).entryInfoList(QDir::Files)) {
        if (note.lastModified() < oldest)
            QFile::remove(note.filePath());
    }
}

QString Deliveries::sessionFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + "/app.tarvelin.Nadrix/deliveries";
}

QString Deliveries::pathOf(const QString &delivery) const {
    // The name comes from outside, so it may not lead anywhere else.
    static const QRegularExpression name("^[0-9a-f]{16,64}$");
    return m_folder.isEmpty() || !name.match(delivery).hasMatch() ? QString() : m_folder + '/' + delivery;
}

void Deliveries::dropLaunched(const QString &delivery, QList<URL> &urls) const {
    QFile file(pathOf(delivery));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArrayList launched = file.readAll().split('\n');
    // Each note stands for one launch, so a link given twice and launched once opens once more.
    urls.removeIf([&](const URL &url) { return launched.removeOne(line(url).chopped(1)); });
}

void Deliveries::noteLaunching(const QString &delivery, const QList<URL> &urls) const {
    const QString path = pathOf(delivery);
    if (path.isEmpty())
        return;
    QByteArray lines;
    for (const URL &url : urls)
        lines += line(url);
    // One write that appends: a note is never seen half written.
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(file, lines.constData(), size_t(lines.size()));
    ::close(file);
}

void Deliveries::forget(const QString &delivery) const {
    if (const QString path = pathOf(delivery); !path.isEmpty())
        ::unlink(QFile::encodeName(path).constData());
}
