#include "platform/client/NadrixClient.h"

#include "platform/bundle/Bundle.h"
#include "platform/process/Process.h"
#include "platform/text/Localized.h"

Task<> openWithNadrix(QList<URL> urls) {
    if (urls.isEmpty())
        co_return;

    // The command knows how to start Nadrix, whether or not the bus does.
    Command command{.arguments = {QFile::encodeName(Bundle::prefixPath("bin/nadrix")), "--"}};
    for (const URL &url : urls) {
        // It would read such a link as a path.
        if (url.scheme().isEmpty())
            throw Error(localized("Cannot parse '%@' as valid URL.", url.absoluteString()));
        command.arguments.append(url.absoluteString().toUtf8());
    }
    Task<ProcessResult> running = runProcess(command);
    const ProcessResult result = co_await running;
    if (result.exitCode != 0) {
        //: A companion program could not pass a link on. The argument is the reason.
        throw Error(localized("Nadrix did not accept the link. %@", QString::fromUtf8(result.standardError).trimmed()));
    }
}
