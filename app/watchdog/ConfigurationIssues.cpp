#include "app/watchdog/ConfigurationIssues.h"

#include "app/routing/DefaultApplication.h"
#include "core/model/NadrixFileHandler.h"
#include "platform/log/Logger.h"

namespace {

/// HTML files follow the browser, and their page offers no fix. A group tests its other types alone.
bool isOnlyForHtml(const NadrixHandler *handler) {
    const auto *file = dynamic_cast<const NadrixFileHandler *>(handler);
    return file && file->isHtmlFile();
}

} // namespace

QList<NadrixHandler *> findConfigurationIssues(const ObjectContext &objects) {
    return objects.fetch<NadrixHandler>([](const NadrixHandler *handler) {
        return handler->enabled() && !checkIsDefault(*handler) && !isOnlyForHtml(handler);
    });
}

void fixAllIssues(const QList<NadrixHandler *> &handlers) {
    for (NadrixHandler *handler : handlers) {
        try {
            if (!handler->isDeleted())
                setAsDefault(*handler);
        } catch (const std::exception &error) {
            applicationLogger.error("failed to set as default application. %{public}s", error);
        }
    }
}
