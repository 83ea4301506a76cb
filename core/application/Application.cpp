/*
 * Resolves and creates the data folder, restarts the program and carries alerts from logic to the
 * display. The folder methods build on each other: dataPath wraps getApplicationSupportURL, which
 * creates what groupContainerPath names. Both static alert methods end in requestAlert on the
 * shared object, which delivers from the event loop.
 */
#include "core/application/Application.h"

#include "platform/bundle/Bundle.h"
#include "platform/bundle/UserFolders.h"
#include "platform/log/Logger.h"
#include "platform/process/Process.h"

#include <QDir>
#include <QMetaMethod>

#include <cstdio>
#include <sys/stat.h>

Application &Application::instanse() {
    static Application application;
    return application;
}

QString Application::groupContainerID() {
    return Bundle::identifier();
}

QString Application::groupContainerPath() {
    return UserFolders::data() + '/' + groupContainerID();
}

QString Application::getApplicationSupportURL() {
    const QString path = groupContainerPath();
    // An existing folder is returned as it is, its permissions untouched.
    if (QFileInfo(path).isDir())
        return path;
    QDir().mkpath(UserFolders::data());
    // The history is nobody else's business.
    if (mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0)
        throw Error::fromErrno(path);
    return path;
}

QString Application::dataPath() const {
    try {
        return getApplicationSupportURL();
    } catch (const Error &error) {
        applicationLogger.error("failed to create the data folder. %{public}s", error);
        return groupContainerPath();
    }
}

void Application::restart() {
    // Only once the bus name is free, or the new process would take itself for a second instance.
    qAddPostRoutine([] {
        const Command command{{QFile::encodeName(Bundle::contentsPath("bin/Nadrix"))}};
        try {
            startDetached(command);
        } catch (const Error &error) {
            applicationLogger.error("failed to restart. %{public}s", error);
        }
    });
    // This only asks the event loop to return. The post routine above runs later, when the
    // application object is destroyed.
    QCoreApplication::exit();
}

void Application::showError(const QString &errorMsg) {
    instanse().requestAlert("Nadrix", errorMsg);
}

void Application::presentError(const std::exception &error) {
    instanse().requestAlert(localizedDescription(error), {});
}

void Application::requestAlert(const QString &title, const QString &informativeText) {
    // Captures copies, because the lambda runs when the caller's strings may be gone.
    const auto deliver = [this, title, informativeText] {
        // Checked at delivery rather than at the request, so a display that connects in between
        // still gets the alert.
        if (isSignalConnected(QMetaMethod::fromSignal(&Application::alertRequested)))
            Q_EMIT alertRequested(title, informativeText);
        else
            std::fprintf(stderr, "%s\n", qUtf8Printable(informativeText.isEmpty() ? title : informativeText));
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}
