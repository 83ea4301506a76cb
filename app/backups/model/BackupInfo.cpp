/*
 * Turns the description of a backup into the JSON that is stored with it and back, and into the
 * name of its file. Encoding and decoding must keep the same four keys.
 */
#include "app/backups/model/BackupInfo.h"

#include "platform/bundle/Bundle.h"
#include "platform/text/JsonReader.h"
#include "platform/text/Numbers.h"

BackupInfo BackupInfo::current() {
    return {Bundle::version(), QDateTime::currentSecsSinceEpoch(), currentDatabaseVersion(),
            QSysInfo::machineHostName()};
}

BackupInfo BackupInfo::decode(const QByteArray &json) {
    const JsonReader reader(JsonReader::parse(json));
    BackupInfo info;
    info.appVersion = reader.required<QString>("appVersion");
    info.timestamp = reader.required<qint64>("timestamp");
    info.databaseVersion = reader.required<qint64>("databaseVersion");
    info.hostname = reader.required<QString>("hostname");
    return info;
}

QByteArray BackupInfo::encode() const {
    const QJsonObject object{{"appVersion", appVersion},
                             {"timestamp", timestamp},
                             {"databaseVersion", databaseVersion},
                             {"hostname", hostname}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

qint64 currentDatabaseVersion() {
    return decimalInteger(Bundle::build()).value_or(0);
}

// The order of the fields matters: lists are sorted by this name, and BackupViewModel splits it
// again. Time 1700000000, version 2.1, build 45 and host "a/b" give
// "1700000000-2.1-45-a_b.nadrix-backup".
QString backupFileName(const BackupInfo &info) {
    QString name = formatted("%lld-%@-%lld-%@", {info.timestamp, info.appVersion, info.databaseVersion, info.hostname});
    // A "/" would turn the name into a path, so it becomes "_", as do the control characters below
    // the space.
    std::ranges::replace_if(
        name, [](QChar character) { return character == '/' || character < ' '; }, QChar('_'));
    return name + backupExtension;
}
