#pragma once

#include "app/routing/OpenContext.h"
#include "core/catalogue/URLTypeScheme.h"
#include "core/store/ObjectContext.h"
#include "platform/process/Task.h"
#include "platform/text/Error.h"

// The actions for scripts and keyboard shortcuts. They hand a link straight to one entry, past rules, history and
// chooser. Failures are thrown and show no alert.

class URLValidationError : public Error {
public:
    using Error::Error;
};

URL validatedURL(const QString &text);

/// The applications of one handler, as targets of the actions.
class AppIntentEntityQuery {
public:
    /// `kind` is "browser", "mail" or "tel".
    AppIntentEntityQuery(ObjectContext &objects, const QString &kind);

    /// The identifier and the name of each entry, in order. Creates the handler when it is missing.
    QList<std::pair<QString, QString>> suggestedEntities() const;
    /// An entry of any handler will do.
    NadrixHandlerApp *resolve(const QString &id) const;

private:
    ObjectContext &m_objects;
    URLTypeScheme m_scheme;
};

/// `action` is a kind of entity, or "open-browser", which takes no URL.
Task<> performAppIntent(ObjectContext &objects, QString action, QString target, QString url, QString activationToken);
