#pragma once

#include "app/routing/OpenContext.h"
#include "core/catalogue/BrowserProfile.h"
#include "core/catalogue/URLTypeScheme.h"
#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "core/store/ObjectContext.h"

// Finding handlers. A new one gets the system's applications and the rule "Default", and the context is saved; when
// that fails, the error is thrown and the handler is gone again.

/// The handler of the request's first URL. Throws an ApplicationError when there is none.
NadrixHandler *findHandler(ObjectContext &objects, const OpenContext &context);

/// Whether routing hands this file to the handler, as far as its name decides: a handler of extensions is reached only
/// by names that end in one of its own, and one of folders or of a type by what is on disk.
bool reachesByName(const ObjectContext &objects, const URL &file, const NadrixHandler &handler);

bool hasHandlers(const ObjectContext &objects);

/// A scheme that Nadrix has a handler for in `objects`, or that an application on the desktop opens.
bool isOpenableScheme(const QString &scheme, const ObjectContext *objects = nullptr);

NadrixSchemeHandler *findOrCreate(ObjectContext &objects, URLTypeScheme scheme);

/// The file handler or group that already covers these files, or null.
NadrixHandler *findFileHandler(const ObjectContext &objects, const ContentType &utType);
NadrixHandler *findFileHandler(const ObjectContext &objects, const QString &filenameExtension);

NadrixHandler *findOrCreateFileHandler(ObjectContext &objects, const ContentType &utType);
/// Throws an ApplicationError for an extension that the system does not know.
NadrixHandler *findOrCreateFileHandler(ObjectContext &objects, const QString &filenameExtension);

/// What the system offers for the handler's scheme or for all of its types. Nadrix is never among them.
QList<SystemDiscoveredApp> systemApplications(const NadrixHandler &handler);

/// Gives a handler that has just been inserted its applications and the rule "Default". Does not save.
void addInitialAppsAndRule(NadrixHandler &handler);
