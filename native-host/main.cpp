#include "native-host/host/BrowserNativeMessageHost.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

Task<> serve() {
    BrowserNativeMessageHost host(stdin, stdout);
    co_await host.run();
    QCoreApplication::exit();
}

} // namespace

int main(int, char **argv) {
    // The next file to be opened would take the place of a closed stream.
    if (fcntl(STDIN_FILENO, F_GETFD) < 0 || fcntl(STDOUT_FILENO, F_GETFD) < 0)
        return EXIT_SUCCESS;
    std::signal(SIGPIPE, SIG_IGN);

    // What the browser passes is not meant for Qt.
    int count = 1;
    const QCoreApplication application(count, argv);
    QTimer::singleShot(0, [] { startTask(serve()); });
    return QCoreApplication::exec();
}
