#include "ui/browsers/Launch.h"

#include "core/application/Application.h"
#include "platform/client/NadrixClient.h"
#include "platform/text/Localized.h"

namespace {

Task<> launch(QList<URL> urls) {
    try {
        co_await openWithNadrix(urls);
    } catch (const std::exception &error) {
        //: Error alert in Plindor when Nadrix cannot be asked to open the browser; the argument is the system error
        //: message.
        const QString text = localized("Failed to open an application with Nadrix. %@", error);
        Application::presentError(ApplicationError::internalError(text));
    }
}

} // namespace

void launchWithNadrix(const URL &launchURL) {
    startTask(launch({launchURL}));
}
