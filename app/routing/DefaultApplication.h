#pragma once

#include "core/model/NadrixHandler.h"
#include "platform/workspace/ContentType.h"

// Whether Nadrix is the system's default, and making it so.

/// `path` is that of a desktop entry or an executable.
bool isThisApplication(const std::optional<QString> &path);

/// Asks the system; the cache is neither read nor written.
bool checkIsDefault(const NadrixHandler &handler);

/// The handler's schemes, aliases included, whose links the system gives another application.
QStringList schemesTakenFrom(const NadrixSchemeHandler &handler);

/// Asks the system whether Nadrix takes web links, of both schemes.
bool isDefaultBrowser();

/// The cached answer, found at first use. The handler's changed() announces a new one.
bool isDefault(NadrixHandler &handler);

/// After half a second asks the system again, caches the answer and clears `notifiedUserNotDefault`.
void refreshIsDefault(ObjectContext &objects, ObjectID objectID);

/// Always starts refreshIsDefault(). A refusal throws an ApplicationError for the web handler and for a group, and
/// shows an alert for the others. False when the handler has nothing that could be asked for.
bool setAsDefault(NadrixHandler &handler);

/// After a handler was deleted: each of its types that no other handler has goes back to the application that opened
/// it before Nadrix took it, or to none. A refusal shows an alert.
void giveBackDefaults(const ObjectContext &objects, const NadrixHandler &removed);

/// The application that opens the handler's links or files now, or that did before Nadrix took them.
std::optional<QString> previousDefault(const NadrixHandler &handler);

bool isNadrixDefault(const ContentType &type);
/// A refusal shows an alert.
void setNadrixAsDefault(const ContentType &type);
