#include "app/backups/model/BackupFolders.h"
#include "app/backups/model/PendingRestore.h"
#include "app/main/NadrixApp.h"
#include "core/application/Application.h"
#include "platform/bundle/Bundle.h"
#include "platform/session/FolderLock.h"
#include "platform/text/Localized.h"
#include "ui/program/Program.h"

#include <QThread>

using namespace std::chrono_literals;

namespace {

/// Only one process may write the store. One that is just ending is waited for; false when another is here to stay.
bool becomeOnlyInstance(FolderLock &dataFolder) {
    for (const QDeadlineTimer deadline(10s); !BusService::isPublished(); QThread::msleep(20)) {
        if (dataFolder.tryLock())
            return true;
        if (deadline.hasExpired()) {
            //: Written to standard error when Nadrix cannot start.
            throw Error(localized("Nadrix is already running in another session of this user."));
        }
    }
    //: Written to standard error by a second Nadrix, which then ends.
    std::fprintf(stderr, "%s\n", qUtf8Printable(localized("Nadrix is already running.")));
    return false;
}

} // namespace

int main(int, char **argv) {
    const Program program(argv[0], "Nadrix", Bundle::identifier());
    try {
        const QString dataPath = Application::instanse().dataPath();
        // Static, so that it outlasts the shared store: closing that still writes to its files.
        static FolderLock dataFolder(dataPath);
        if (!becomeOnlyInstance(dataFolder))
            return EXIT_SUCCESS;
        removeBackupLeftovers(dataPath);
        const bool restoredBackup = PendingRestore(dataPath).finish(ConfigurationManager::shared());
        return NadrixApp(restoredBackup).run();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(localizedDescription(error)));
        return EXIT_FAILURE;
    }
}
