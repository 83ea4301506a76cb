/*
 * Opens the database at launch and puts it into the container that the service hands out. The
 * constructor opens the store, lets importOnce fill it from the older file, and only then wraps it
 * in the container. A failure to import stays inside importOnce, while a failure to open ends in a
 * container in memory, so a constructed service has a container either way.
 */
#include "app/store/PersistentService.h"

#include "app/store/ConfigurationManager.h"
#include "app/store/LegacyImport.h"
#include "core/application/Application.h"
#include "platform/text/Localized.h"

#include <QFileInfo>

namespace {

void importOnce(Store &store, const QString &path, ConfigurationManager &settings) {
    if (settings.v3MigrationCompleted() || !QFileInfo::exists(path))
        return;
    try {
        LegacyImport::run(path, store);
        // Reached only when run has returned, so a failed import is tried again at the next launch
        // that still finds the file.
        settings.v3MigrationCompleted = true;
    } catch (const std::exception &error) {
        PersistentService::logger.error("failed to import the previous database. %{public}s", error);
        //: Alert at launch. The arguments are the path of a file and the reason.
        Application::showError(localized("Nadrix could not import %@ and left it as it is.\n\n%@", path, error));
    }
}

} // namespace

PersistentService::PersistentService(const QString &dataPath, ConfigurationManager &settings) {
    const QString path = dataPath + '/' + PersistentContainer::storeFileName;
    try {
        auto store = Store::open(path, PersistentContainer::model(), Store::Access::readWrite);
        importOnce(*store, dataPath + '/' + LegacyImport::fileName, settings);
        m_container = std::make_unique<PersistentContainer>(std::move(store));
    } catch (const std::exception &error) {
        logger.fault("failed to open the store, running in recovery mode. %{public}s", error);
        //: Alert at launch. The arguments are the path of the database and the reason.
        Application::showError(localized(
            "Nadrix could not open its database %@.\n\n%@\n\nThe file was left as it is. Links still open, but changes will not be kept. You can restore a backup in Settings.",
            path, error));
        m_container = PersistentContainer::inMemory();
    }
}

PersistentService &PersistentService::shared() {
    // The first call opens the store and may raise the alerts above; later calls return the same
    // service.
    static PersistentService service(Application::instanse().dataPath(), ConfigurationManager::shared());
    return service;
}
