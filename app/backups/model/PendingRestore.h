#pragma once

#include <QDir>

class ConfigurationManager;

/// The names that are the database's own or those of its companion files.
QStringList storeRelatedFiles(const QStringList &names, const QString &storeName);

/// Logs why a restore failed, and gives the text for the user.
QString reportRestoreFailure(const std::exception &error);

/// A checked database that waits in the data folder for the next start, when no store is open.
///
/// One rename brings it there and one puts it in place. Between the two, whatever store files lie in the data folder
/// are the old ones and are moved aside, so a start after a crash simply goes on where the last one stopped.
class PendingRestore {
public:
    explicit PendingRestore(const QString &dataPath);

    /// Takes a database that has no companion files. Throws on failure.
    void stage(const QString &database);

    /// Call it before the store is opened; it does nothing unless a database waits. After a failure the old files are
    /// put back and the user is told. True when it put a restored database in place.
    bool finish(ConfigurationManager &settings);

private:
    void install(const QString &name, ConfigurationManager &settings);
    void rollBack(const QString &name);
    void keepRollbackCopy(const std::exception &error);

    QDir m_data;
    QDir m_pending;
    QDir m_rollback;
};
