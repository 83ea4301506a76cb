/*
 * Builds requests from link strings and gives routing tests a store that already holds a web
 * handler, with alerts recorded.
 */
#pragma once

#include "app/routing/OpenContext.h"
#include "tests/core/StoreFixture.h"

inline OpenContextPtr request(const QStringList &links) {
    const OpenContextPtr context = OpenContext::make();
    for (const QString &link : links)
        context->urls.append(url(link));
    return context;
}

class RoutingFixture : public StoreFixture {
protected:
    NadrixSchemeHandler *handler = addSchemeHandler(context());
    AlertRecorder alerts;
};
