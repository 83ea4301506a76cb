#pragma once

#include "app/routing/History.h"
#include "core/model/PersistentContainer.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"

/// A web handler with three applications that record their launches.
class ChooserFixture : public testing::Test {
protected:
    /// As routing leaves it: recorded in the history, with `offered` visible, or else every application.
    OpenContextPtr request(const QStringList &links, const QList<NadrixHandlerApp *> &offered = {}) {
        const OpenContextPtr context = OpenContext::make();
        for (const QString &link : links)
            context->urls.append(url(link));
        for (NadrixHandlerApp *app : offered.isEmpty() ? web->apps() : offered)
            context->apps.append({app, true});
        History::record(container->history(), *context, StoreHistoryPeriod::forever);
        return context;
    }

    /// What the stored history says of a link: its launch kind and its target.
    QString outcome(const QString &link) {
        for (const HistoryItemPtr &item : container->history().newest(1000)) {
            if (item->url() == url(link))
                return (item->launchKind() + ' ' + item->targetAppName() + ' ' + item->targetAppBundleId()).trimmed();
        }
        return "not recorded";
    }

    const RecordingApp amber{"amber"}, birch{"birch"}, cedar{"cedar"};
    const std::unique_ptr<PersistentContainer> container = PersistentContainer::inMemory();
    NadrixSchemeHandler *const web = addSchemeHandler(container->viewContext());
    const QList<NadrixHandlerApp *> apps{addApp(web, amber), addApp(web, birch), addApp(web, cedar)};
};
