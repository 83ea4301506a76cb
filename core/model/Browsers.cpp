/*
 * Picks the apps of the https handler, all or just those with native scheme support; without such
 * a handler both lists are empty.
 */
#include "core/model/Browsers.h"

QList<NadrixHandlerApp *> webHandlerApps(const ObjectContext &context) {
    const NadrixHandler *web = NadrixSchemeHandler::find(context, "https");
    return web ? web->apps() : QList<NadrixHandlerApp *>();
}

QList<NadrixHandlerApp *> nativeBrowsers(const ObjectContext &context) {
    QList<NadrixHandlerApp *> apps = webHandlerApps(context);
    apps.removeIf([](const NadrixHandlerApp *app) { return !app->nativeSchemeSupport(); });
    return apps;
}
