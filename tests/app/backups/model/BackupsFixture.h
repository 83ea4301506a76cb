#pragma once

#include "app/backups/model/BackupsViewModel.h"
#include "app/store/ConfigurationManager.h"
#include "app/store/PersistentService.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/files/Files.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"

#include <QDir>

/// The data folder, the settings and the backups model of one user.
struct Home {
    explicit Home(const QString &name = "home") : dataPath(homePath(name)), defaults(homePath(name + ".ini")) {
        QDir().mkpath(dataPath);
        open();
    }

    void open() {
        store.emplace(dataPath, settings);
        model = std::make_shared<BackupsViewModel>(store->container(), dataPath, defaults);
        model->restart = [this] { ++restarts; };
        model->downloadCheckInterval = std::chrono::milliseconds(1);
    }

    /// Returns the folder that its backups go to.
    QString setCloudFolder() {
        QDir().mkpath(homePath("cloud"));
        defaults.set(CloudFolder::defaultsKey, "~/cloud");
        return homePath("cloud/Documents/backups.noindex/");
    }

    /// The alert that an operation ends with.
    QString alertOf(Task<> operation) const {
        await(std::move(operation));
        const QString text = model->error() + model->notice();
        model->error = QString();
        model->notice = QString();
        return text;
    }

    BackupPtr row(int position = 0) const { return model->backupFiles().value(position); }

    QStringList paths() const {
        QStringList paths;
        for (const BackupPtr &backup : model->backupFiles())
            paths.append(backup->file().path);
        return paths;
    }

    /// What the operations have left in their work folders or in the system's temporary folder.
    QStringList leftovers() const {
        QStringList names = Files::names(QDir::tempPath());
        if (const QString work = backupWorkDirectory(dataPath); QFileInfo::exists(work))
            names += Files::names(work);
        return names;
    }

    const QString dataPath;
    const QString local = dataPath + "/backups.noindex/";
    UserDefaults defaults;
    ConfigurationManager settings{defaults};
    std::optional<PersistentService> store;
    std::shared_ptr<BackupsViewModel> model;
    int restarts = 0;
};
