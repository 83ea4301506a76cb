#pragma once

#include "core/model/NadrixHandlerApp.h"

/// The entries of the web handler, in their order.
QList<NadrixHandlerApp *> webHandlerApps(const ObjectContext &context);
/// Those of them that are browsers themselves, which is what the picker and the widget offer.
QList<NadrixHandlerApp *> nativeBrowsers(const ObjectContext &context);
