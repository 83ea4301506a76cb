#include "platform/log/LogStore.h"
#include "script-runner/App.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

/// The engine takes options from these variables. Some add globals, and some write to standard error.
void dropEngineOptions() {
    QByteArrayList names;
    for (char **entry = environ; *entry; ++entry) {
        if (QByteArrayView(*entry).startsWith("JSC_"))
            names.append(QByteArray(*entry).split('=').first());
    }
    for (const QByteArray &name : names)
        qunsetenv(name.constData());
}

} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    LogStore::shared().silenceStandardError();
    dropEngineOptions();

    int status = EXIT_SUCCESS;
    try {
        App().run();
    } catch (const std::exception &error) {
        const QByteArray text = "trindle failed.\n " + localizedDescription(error).toUtf8();
        std::fwrite(text.constData(), 1, text.size(), stderr);
        status = EXIT_FAILURE;
    }
    // A click is waiting, so the libraries are not torn down.
    std::_Exit(status);
}
