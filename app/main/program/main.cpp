#include "app/backups/model/PendingRestore.h"
#include "app/main/NadrixApp.h"
#include "core/application/Application.h"
#include "platform/bundle/Bundle.h"
#include "platform/display/DisplayServer.h"
#include "platform/session/FolderLock.h"
#include "platform/session/Termination.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Theme.h"

#include <QSessionManager>
#include <QThread>

using namespace std::chrono_literals;

namespace {

void setUpApplication() {
    QApplication::setApplicationName("Nadrix");
    QApplication::setDesktopFileName(Bundle::identifier());
    QApplication::setQuitOnLastWindowClosed(false);
    // Whether Nadrix starts at login is the user's setting, not the session manager's memory.
    QObject::connect(qApp, &QGuiApplication::saveStateRequest,
                     [](QSessionManager &session) { session.setRestartHint(QSessionManager::RestartNever); });
    quitOnTerminationSignals();
    installTranslations(Bundle::contentsPath("Resources/translations"));
    if (!DisplayServer::isAvailable())
        return;
    QApplication::setWindowIcon(QIcon(":/icons/" + Bundle::identifier() + ".svg"));
    installTheme();
    installAlertPresenter();
}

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
    LogStore::captureSystemLogs();
    // Our own arguments are ignored. The platform is not chosen through the environment, which applications inherit.
    const char *arguments[] = {argv[0], "-platform", DisplayServer::preferredPlatform(), nullptr};
    int count = 3;
    const QApplication application(count, const_cast<char **>(arguments));
    setUpApplication();
    try {
        const QString dataPath = Application::instanse().dataPath();
        // Static, so that it outlasts the shared store: closing that still writes to its files.
        static FolderLock dataFolder(dataPath);
        if (!becomeOnlyInstance(dataFolder))
            return EXIT_SUCCESS;
        PendingRestore(dataPath).finish(ConfigurationManager::shared());
        return NadrixApp().run();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(localizedDescription(error)));
        return EXIT_FAILURE;
    }
}
