#include "app/entry/AppIntents.h"

#include "app/routing/Handlers.h"
#include "app/routing/Open.h"
#include "core/application/ApplicationError.h"
#include "core/store/Store.h"
#include "platform/text/Localized.h"

namespace {

URLTypeScheme schemeOfKind(const QString &kind) {
    if (kind == "browser")
        return URLTypeScheme::browser;
    if (kind == "mail")
        return URLTypeScheme::mail;
    if (kind == "tel")
        return URLTypeScheme::tel;
    //: Error of an action. The argument is the word that was given.
    throw ApplicationError::userError(localized("Unknown kind of application: %@", kind));
}

QString notFoundText(URLTypeScheme scheme) {
    if (scheme == URLTypeScheme::browser) {
        //: Error of an action whose target is no application.
        return localized("Browser not found");
    }
    //: Error of an action whose target is no application.
    return scheme == URLTypeScheme::mail ? localized("Mail App not found") : localized("Tel App not found");
}

} // namespace

URL validatedURL(const QString &text) {
    if (text.trimmed().isEmpty()) {
        //: Error of an action.
        throw URLValidationError(localized("URL cannot be empty"));
    }
    const auto url = URL::parse(text);
    if (!url) {
        //: Error of an action. The argument is the text that was given.
        throw URLValidationError(localized("Invalid URL format: %@", text));
    }
    if (url->scheme().isEmpty()) {
        //: Error of an action.
        throw URLValidationError(localized("URL must include a scheme (http://, https://, mailto:, etc.)"));
    }
    return *url;
}

AppIntentEntityQuery::AppIntentEntityQuery(ObjectContext &objects, const QString &kind)
    : m_objects(objects), m_scheme(schemeOfKind(kind)) {}

QList<std::pair<QString, QString>> AppIntentEntityQuery::suggestedEntities() const {
    QList<std::pair<QString, QString>> entities;
    for (const NadrixHandlerApp *app : findOrCreate(m_objects, m_scheme)->apps())
        entities.append({app->uriRepresentation(), app->displayName()});
    return entities;
}

NadrixHandlerApp *AppIntentEntityQuery::resolve(const QString &id) const {
    if (!URL::parse(id)) {
        //: Error of an action whose target is unreadable.
        throw ApplicationError::internalError(localized("cannot construct URL from ID"));
    }
    const auto objectID = m_objects.store().objectIDForURI(id);
    if (!objectID) {
        //: Error of an action whose target is not from this database.
        throw ApplicationError::internalError(localized("Invalid object ID"));
    }
    if (!m_objects.find(*objectID)) {
        //: Error of an action whose target was removed. The argument is its identifier.
        throw Error(localized("The object %@ no longer exists.", id));
    }
    if (auto *app = m_objects.find<NadrixHandlerApp>(*objectID))
        return app;
    throw ApplicationError::internalError(notFoundText(m_scheme));
}

Task<> performAppIntent(ObjectContext &objects, QString action, QString target, QString url, QString activationToken) {
    const bool takesURL = action != "open-browser";
    const AppIntentEntityQuery query(objects, takesURL ? action : "browser");
    const OpenContextPtr context = OpenContext::make();
    context->activationToken = activationToken;
    if (takesURL)
        context->urls.append(validatedURL(url));
    co_await open(query.resolve(target), context);
}
