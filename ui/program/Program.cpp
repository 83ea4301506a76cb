#include "ui/program/Program.h"

#include "platform/bundle/Bundle.h"
#include "platform/bus/SingleInstance.h"
#include "platform/display/DisplayServer.h"
#include "platform/log/LogStore.h"
#include "platform/session/Termination.h"
#include "platform/text/Localized.h"
#include "ui/theme/Alerts.h"
#include "ui/theme/Theme.h"

#include <QSessionManager>

namespace {

int argumentCount = 3;

/// The platform is not chosen through the environment, which applications inherit.
char **prepareArguments(const char *executable) {
    LogStore::captureSystemLogs();
    static const char *arguments[] = {executable, "-platform", DisplayServer::preferredPlatform(), nullptr};
    return const_cast<char **>(arguments);
}

} // namespace

Program::Program(const char *executable, const QString &name, const QString &identifier)
    : QApplication(argumentCount, prepareArguments(executable)) {
    setApplicationName(name);
    setDesktopFileName(identifier);
    setQuitOnLastWindowClosed(false);
    // What starts at login is the user's setting, not the session manager's memory.
    connect(this, &QGuiApplication::saveStateRequest,
            [](QSessionManager &session) { session.setRestartHint(QSessionManager::RestartNever); });
    quitOnTerminationSignals();
    installTranslations(Bundle::contentsPath("Resources/translations"));
    if (!DisplayServer::isAvailable())
        return;
    setWindowIcon(QIcon(":/icons/" + Bundle::identifier() + ".svg"));
    installTheme();
    installAlertPresenter();
}

int runCompanion(const char *executable, const QString &name, const std::function<std::unique_ptr<Companion>()> &make) {
    const QString identifier = Bundle::identifier() + '.' + name;
    const Program program(executable, name, identifier);
    if (!DisplayServer::isAvailable()) {
        //: Written to standard error by the picker or a widget. The argument is the program's name.
        std::fprintf(stderr, "%s\n", qUtf8Printable(localized("%@ needs a display.", name)));
        return EXIT_FAILURE;
    }
    SingleInstance instance;
    if (!instance.claim(identifier))
        return EXIT_SUCCESS;
    const std::unique_ptr<Companion> companion = make();
    QObject::connect(&instance, &SingleInstance::reopened, [&companion] { companion->present(); });
    companion->present();
    return Program::exec();
}
