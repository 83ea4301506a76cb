/*
 * Splits a backup's file name into the texts of its row, without opening the archive.
 */
#include "app/backups/model/BackupViewModel.h"

#include "app/backups/model/BackupInfo.h"
#include "platform/text/Numbers.h"

namespace {

// Text that is no number, or a number out of range, is shown as it stands.
QString shownTime(const QString &field) {
    // Beyond this QDateTime overflows.
    constexpr qint64 latest = qint64(1) << 48;
    const std::optional<qint64> seconds = decimalInteger(field);
    const QString time = seconds && *seconds < latest
                             ? QDateTime::fromSecsSinceEpoch(*seconds).toString("yyyy-MM-dd HH:mm:ss")
                             : QString();
    return time.isEmpty() ? field : time;
}

} // namespace

BackupViewModel::BackupViewModel(BackupFile file) : m_file(std::move(file)) {
    // The host name keeps any further "-".
    static const QRegularExpression fourFields("^-*([^-]+)-+([^-]+)-+([^-]+)-(.+)$");
    // Cuts the last extension and keeps earlier dots, as in "2.1". From "1700000000-2.1-45-my-mac"
    // the host is then "my-mac". A name that does not match stays whole in dateName, and the other
    // texts stay empty.
    dateName = m_file.name().section('.', 0, -2);
    if (const QRegularExpressionMatch fields = fourFields.match(dateName); fields.hasMatch()) {
        dateName = shownTime(fields.captured(1));
        appVersionName = fields.captured(2);
        dbVersionName = fields.captured(3);
        dbHostname = fields.captured(4);
    }
}

// The texts are not derived again, which holds as long as the new file has the old name, as after
// moveInto.
void BackupViewModel::setFile(const BackupFile &file) {
    m_file = file;
    Q_EMIT changed();
}
