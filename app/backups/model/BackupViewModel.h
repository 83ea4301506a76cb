#pragma once

#include "app/backups/model/BackupFolders.h"
#include "platform/observation/Observable.h"

/// One listed backup. Its texts come from the file's name alone.
class BackupViewModel : public Observable {
public:
    explicit BackupViewModel(BackupFile file);

    const BackupFile &file() const { return m_file; }
    /// After it has moved to the cloud or arrived from there.
    void setFile(const BackupFile &file);

    QString dateName;
    QString appVersionName;
    QString dbVersionName;
    QString dbHostname;

private:
    BackupFile m_file;
};

using BackupPtr = std::shared_ptr<BackupViewModel>;
