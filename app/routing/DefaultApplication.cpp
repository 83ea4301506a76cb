#include "app/routing/DefaultApplication.h"

#include "app/store/PersistentService.h"
#include "core/application/Application.h"
#include "core/application/ApplicationError.h"
#include "core/catalogue/URLTypeScheme.h"
#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "platform/bundle/Bundle.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Localized.h"
#include "platform/workspace/Workspace.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

namespace {

bool isDefaultFor(const QString &mimeType) {
    const auto entry = Workspace::defaultApplication(mimeType);
    return entry && isThisApplication(entry->path());
}

bool isDefaultForSchemes(const QStringList &schemes) {
    return !schemes.isEmpty() && std::ranges::all_of(schemes, isDefaultFor, Workspace::mimeTypeForScheme);
}

/// In the order of claiming. A browser that takes only one of them takes web links from Nadrix all the same.
const QStringList webSchemes{"http", "https"};

/// Where the application that opened a type before Nadrix took it is kept.
QString previousDefaultKey(const QString &mimeType) {
    return "previousDefault." + QString(mimeType).replace('/', '.');
}

/// The reason of a refusal, or none.
std::optional<QString> claim(const QString &mimeType) {
    try {
        // So that deleting the handler can give the type back.
        if (const auto entry = Workspace::defaultApplication(mimeType); entry && !isThisApplication(entry->path()))
            UserDefaults::standard().set(previousDefaultKey(mimeType), entry->identifier());
        Workspace::setDefaultApplication(Bundle::identifier(), mimeType);
        return std::nullopt;
    } catch (const Error &error) {
        return error.localizedDescription();
    }
}

/// The handler's scheme and the aliases that it stands for; empty for one that cannot be claimed.
QStringList schemesOf(const NadrixSchemeHandler &handler) {
    const auto known = URLTypeScheme::fromRawValue(handler.scheme());
    // One outside the catalogue is claimed as it is named, as its links are routed.
    if (!known)
        return handler.scheme().isEmpty() ? QStringList() : QStringList{handler.scheme().toLower()};
    if (*known == URLTypeScheme::file)
        return {};
    if (handler.isBrowserHandler())
        return webSchemes;
    if (handler.isMailHandler() && !handler.supportAdditionalScheme())
        return {known->rawValue()};
    return QStringList{known->rawValue()} + known->info().aliases;
}

QString schemeRefusal(const NadrixSchemeHandler &handler, const QString &scheme, const QString &reason) {
    if (handler.isTelHandler()) {
        //: Error alert when macOS refuses to make Nadrix the default app for phone calls (tel: links). The argument is
        //: the system error message.
        return localized("Failed to set as default call app. %@", reason);
    }
    if (handler.isMailHandler())
        return localized("Failed to set as default mail app. %@", reason);
    return localized("Failed to set as default app for %@:. %@", scheme, reason);
}

QString typeRefusal(const QString &reason) {
    //: Error alert when macOS refuses to make Nadrix the default app for a file type. The argument is the system error
    //: message.
    return localized("Failed to set as default application. %@", reason);
}

bool claimSchemes(const NadrixSchemeHandler &handler) {
    if (handler.isBrowserHandler()) {
        for (const QString &scheme : schemesOf(handler)) {
            if (const auto reason = claim(Workspace::mimeTypeForScheme(scheme)))
                throw ApplicationError::userError(localized("Failed to set as default browser. %@", *reason));
        }
        return true;
    }
    const QStringList schemes = schemesOf(handler);
    for (const QString &scheme : schemes) {
        if (const auto reason = claim(Workspace::mimeTypeForScheme(scheme)))
            Application::showError(schemeRefusal(handler, scheme, *reason));
    }
    return !schemes.isEmpty();
}

/// HTML files follow the browser, so a group leaves them out both when it is made the default and when it is tested.
QList<ContentType> claimedTypes(const NadrixFileGroupHandler &group) {
    QList<ContentType> types = group.utTypes();
    types.removeIf([](const ContentType &type) { return type.conformsTo(ContentType::html()); });
    return types;
}

void claimTypes(const NadrixFileGroupHandler &group) {
    for (const ContentType &type : claimedTypes(group)) {
        if (isNadrixDefault(type))
            continue;
        if (const auto reason = claim(type.mimeType()))
            throw ApplicationError::userError(typeRefusal(*reason));
    }
}

/// The types that the handler has Nadrix claim.
QStringList mimeTypesOf(const NadrixHandler &handler) {
    QStringList types;
    if (const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(&handler)) {
        for (const ContentType &type : group->utTypes())
            types.append(type.mimeType());
    } else if (const auto *file = dynamic_cast<const NadrixFileHandler *>(&handler)) {
        if (file->isFolder())
            types.append(ContentType::folder().mimeType());
        else if (const auto type = file->utType(); type && *type != ContentType::withoutExtension())
            types.append(type->mimeType());
    } else {
        for (const QString &scheme : schemesOf(static_cast<const NadrixSchemeHandler &>(handler)))
            types.append(Workspace::mimeTypeForScheme(scheme));
    }
    return types;
}

void refreshNow(ObjectContext &objects, ObjectID objectID) {
    auto *handler = objects.find<NadrixHandler>(objectID);
    if (!handler || handler->isDeleted())
        return;
    handler->setPrivateIsDefault(checkIsDefault(*handler));
    handler->notifiedUserNotDefault = QDateTime();
    // Alone: the user's edits that failed to save stay pending, and go with no save but the user's.
    try {
        objects.saveAlone(handler->notifiedUserNotDefault);
    } catch (const std::exception &error) {
        PersistentService::logger.error("failed to reset notifiedUserNotDefault field. %{public}s", error);
    }
}

} // namespace

bool isThisApplication(const std::optional<QString> &path) {
    if (!path || path->endsWith(".desktop"))
        return path && path->endsWith('/' + Bundle::identifier() + ".desktop");
    const QString program = QFileInfo(*path).canonicalFilePath();
    return !program.isEmpty() && program == QFileInfo(Bundle::prefixPath("bin/nadrix")).canonicalFilePath();
}

bool checkIsDefault(const NadrixHandler &handler) {
    if (const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(&handler))
        return std::ranges::all_of(claimedTypes(*group), isNadrixDefault);
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(&handler))
        return file->isFolder() || (file->utType() && isNadrixDefault(*file->utType()));
    return isDefaultForSchemes(schemesOf(static_cast<const NadrixSchemeHandler &>(handler)));
}

QStringList schemesTakenFrom(const NadrixSchemeHandler &handler) {
    QStringList taken = schemesOf(handler);
    taken.removeIf([](const QString &scheme) { return isDefaultFor(Workspace::mimeTypeForScheme(scheme)); });
    return taken;
}

bool isDefaultBrowser() {
    return isDefaultForSchemes(webSchemes);
}

bool isDefault(NadrixHandler &handler) {
    if (!handler.privateIsDefault())
        handler.setPrivateIsDefault(checkIsDefault(handler));
    return *handler.privateIsDefault();
}

void refreshIsDefault(ObjectContext &objects, ObjectID objectID) {
    // A timer of the context's own, so that a context that goes away takes the refresh with it.
    QTimer::singleShot(500, &objects, [&objects, objectID] { refreshNow(objects, objectID); });
}

bool setAsDefault(NadrixHandler &handler) {
    const auto refresh = qScopeGuard([&] { refreshIsDefault(handler.context(), handler.objectID()); });
    if (const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(&handler)) {
        claimTypes(*group);
        return true;
    }
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(&handler)) {
        const auto type = file->utType();
        if (type)
            setNadrixAsDefault(*type);
        return type.has_value();
    }
    return claimSchemes(static_cast<const NadrixSchemeHandler &>(handler));
}

void giveBackDefaults(const ObjectContext &objects, const NadrixHandler &removed) {
    QStringList kept;
    for (const NadrixHandler *handler : objects.fetch<NadrixHandler>()) {
        if (handler != &removed)
            kept += mimeTypesOf(*handler);
    }
    UserDefaults &defaults = UserDefaults::standard();
    defaults.synchronize();
    for (const QString &mimeType : mimeTypesOf(removed)) {
        if (kept.contains(mimeType) || !isDefaultFor(mimeType))
            continue;
        try {
            const auto previous = defaults.string(previousDefaultKey(mimeType));
            if (previous && DesktopEntry::fromIdentifier(*previous))
                Workspace::setDefaultApplication(*previous, mimeType);
            else
                Workspace::removeApplication(Bundle::identifier(), mimeType);
        } catch (const Error &error) {
            //: Alert when the system keeps Nadrix as the default for a deleted handler's type. The arguments are the
            //: type and the system's reason.
            Application::showError(
                localized("Nadrix is still the default for %@. %@", mimeType, error.localizedDescription()));
        }
    }
}

std::optional<QString> previousDefault(const NadrixHandler &handler) {
    UserDefaults &defaults = UserDefaults::standard();
    for (const QString &mimeType : mimeTypesOf(handler)) {
        if (const auto entry = Workspace::defaultApplication(mimeType); entry && !isThisApplication(entry->path()))
            return entry->identifier();
        if (const auto previous = defaults.string(previousDefaultKey(mimeType)))
            return previous;
    }
    return std::nullopt;
}

bool isNadrixDefault(const ContentType &type) {
    return type == ContentType::withoutExtension() || isDefaultFor(type.mimeType());
}

void setNadrixAsDefault(const ContentType &type) {
    // The desktop has no type for these; claiming theirs would take every text file.
    if (type == ContentType::withoutExtension())
        return;
    if (const auto reason = claim(type.mimeType()))
        Application::showError(typeRefusal(*reason));
}
