#include "platform/session/Termination.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace {

int signalEvent = -1;
std::function<void()> saveAtExit;

} // namespace

void quitOnTerminationSignals() {
    signalEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto *notifier = new QSocketNotifier(signalEvent, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        // quit() would first ask the windows, and one with a sheet refuses.
        QCoreApplication::exit();
    });

    struct sigaction action {};
    action.sa_handler = [](int) { eventfd_write(signalEvent, 1); };
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
    // Whoever read our standard error may have gone.
    std::signal(SIGPIPE, SIG_IGN);
}

SuddenExitGuard::SuddenExitGuard(std::function<void()> save) {
    saveAtExit = std::move(save);
    std::atexit([] {
        if (!saveAtExit)
            return;
        saveAtExit();
        // The destructors that would follow expect the windows to be gone.
        std::_Exit(EXIT_SUCCESS);
    });
}

SuddenExitGuard::~SuddenExitGuard() {
    saveAtExit = nullptr;
}
