#include "app/watchdog/ConfigurationIssues.h"

#include "app/routing/DefaultApplication.h"
#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "platform/log/Logger.h"

namespace {

bool isOnlyForHtml(const NadrixHandler *handler) {
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(handler))
        return file->isHtmlFile();
    const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(handler);
    return group && std::ranges::all_of(group->utTypes(),
                                        [](const ContentType &type) { return type.conformsTo(ContentType::html()); });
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
