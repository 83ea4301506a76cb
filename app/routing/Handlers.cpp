/*
 * Finds the handler that decides how a URL is opened and, where allowed, creates it on first use.
 * File URLs are matched by folder type, then by name, then by detected type; other URLs by scheme.
 * A new handler gets its key fields first, then the applications that the desktop offers and a
 * default rule, and is saved at once. The lookups with a const context create nothing, so they
 * suit mere questions.
 */
#include "app/routing/Handlers.h"

#include "core/application/ApplicationError.h"
#include "core/catalogue/KnownBundles.h"
#include "platform/bundle/Bundle.h"
#include "platform/text/Localized.h"
#include "platform/timeline/WidgetCenter.h"
#include "platform/workspace/Workspace.h"

namespace {

// The known browsers count even when their entry is hidden. Any other application must be visible
// and name the category.
bool isBrowser(const DesktopEntry &entry) {
    return KnownBundles::isChromium(entry.identifier()) || KnownBundles::isFirefox(entry.identifier()) ||
           (entry.isVisible() && entry.categories().contains("WebBrowser"));
}

bool contains(const QList<DesktopEntry> &entries, const DesktopEntry &entry) {
    return std::ranges::count(entries, entry.identifier(), &DesktopEntry::identifier) > 0;
}

// Keeps the applications that open every type, in the order of the first type. If one type offers
// A, B, C and the next C, A, the result is A, C. The check for an empty list guards types[0].
QList<DesktopEntry> entriesForAll(const QList<ContentType> &types) {
    QList<DesktopEntry> result = types.isEmpty() ? QList<DesktopEntry>() : Workspace::applications(types[0].mimeType());
    for (const ContentType &type : types.mid(1)) {
        const auto offered = Workspace::applications(type.mimeType());
        result.removeIf([&](const DesktopEntry &entry) { return !contains(offered, entry); });
    }
    return result;
}

QList<DesktopEntry> offeredEntries(const NadrixHandler &handler) {
    if (const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(&handler))
        return entriesForAll(group->utTypes());
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(&handler))
        return file->utType() ? entriesForAll({*file->utType()}) : QList<DesktopEntry>();
    const auto scheme = URLTypeScheme::fromRawValue(static_cast<const NadrixSchemeHandler &>(handler).scheme());
    return scheme ? Workspace::applications(Workspace::mimeTypeForScheme(scheme->rawValue())) : QList<DesktopEntry>();
}

// What the system offers for the scheme comes first, then the other visible entries. The filter
// runs last, over both.
QList<DesktopEntry> installedBrowsers(const NadrixHandler &webHandler) {
    QList<DesktopEntry> entries = offeredEntries(webHandler);
    for (const DesktopEntry &entry : DesktopEntry::all()) {
        if (entry.isVisible() && !contains(entries, entry))
            entries.append(entry);
    }
    entries.removeIf(std::not_fn(isBrowser));
    return entries;
}

QList<SystemDiscoveredApp> withoutOurOwn(const QList<DesktopEntry> &entries) {
    QList<SystemDiscoveredApp> apps;
    // The added dots make whole parts of the identifier compare. If ours were "a.b", then "a.b"
    // and "a.b.c" would be left out, but "a.bc" would stay.
    for (const DesktopEntry &entry : entries) {
        // The picker and the widgets have identifiers below ours.
        if (!(entry.identifier() + '.').startsWith(Bundle::identifier() + '.'))
            apps.append({.path = entry.path(), .bundleIdentifier = entry.identifier()});
    }
    return apps;
}

// The caller must have set the handler's own fields, as the choice of applications depends on
// them. If saving fails, the handler leaves the context again, so that later lookups do not find
// one that was never stored.
template <typename Handler>
Handler *completeAndSave(Handler *handler) {
    addInitialAppsAndRule(*handler);
    try {
        handler->context().save();
    } catch (...) {
        handler->context().remove(handler);
        throw;
    }
    return handler;
}

NadrixHandler *createFileHandler(ObjectContext &objects, const ContentType &type, const QString &filenameExtension) {
    auto *handler = objects.insert<NadrixFileHandler>();
    handler->identifier = type.identifier();
    handler->filenameExtension = filenameExtension;
    return completeAndSave(handler);
}

// The member is a content type or an extension. The first matching group is taken, and null is
// returned when there is none.
template <typename Member>
NadrixHandler *groupThatClaims(const ObjectContext &objects, const Member &member) {
    return objects.fetch<NadrixFileGroupHandler>([&](const auto *group) { return group->claims(member); }).value(0);
}

// Several handlers can share a type under different extensions. Taking the smallest makes the
// choice independent of the fetch order: "jpeg" comes before "jpg". An empty list is caught first
// because min() must not be given one.
NadrixHandler *fileHandlerOfType(const ObjectContext &objects, const ContentType &type) {
    const auto handlers = objects.fetch<NadrixFileHandler>(
        [&](const auto *handler) { return handler->identifier() == type.identifier(); });
    const auto extension = [](const NadrixFileHandler *handler) { return handler->filenameExtension(); };
    return handlers.isEmpty() ? nullptr : std::ranges::min(handlers, {}, extension);
}

// A handler for the single extension goes before a group that contains it.
NadrixHandler *handlerThatNames(const ObjectContext &objects, const QString &extension) {
    const auto hasExtension = [&](const auto *handler) {
        return handler->filenameExtension().compare(extension, Qt::CaseInsensitive) == 0;
    };
    NadrixHandler *handler = objects.fetch<NadrixFileHandler>(hasExtension).value(0);
    return handler ? handler : groupThatClaims(objects, extension);
}

/// The last extension of the file's name; none for a name that only starts with a dot.
QString extensionOf(const URL &url) {
    const QString name = url.path().section('/', -1);
    // A dot at position 0 gives no extension, so ".profile" has none, and neither has "name." with
    // nothing after the dot.
    const qsizetype dot = name.lastIndexOf('.');
    const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
    return extension.trimmed().isEmpty() ? QString() : extension;
}

NadrixHandler *handlerForName(const ObjectContext &objects, const URL &url) {
    const QString name = url.path().section('/', -1);
    // For "x.tar.gz" the dots are at 1 and 5. The loop tries "tar.gz" and stops at 5, and "gz" is
    // left to the lookup below. The longer extensions match only handlers that name them; the last
    // one may also match through its type. Starting the search at 1 skips the dot of a hidden
    // file.
    const qsizetype dot = name.lastIndexOf('.');
    // "tar.gz" comes before "gz".
    for (qsizetype inner = name.indexOf('.', 1); inner > 0 && inner < dot; inner = name.indexOf('.', inner + 1)) {
        if (NadrixHandler *handler = handlerThatNames(objects, name.mid(inner + 1)))
            return handler;
    }
    const QString extension = extensionOf(url);
    // An empty extension must not reach findFileHandler(), which would answer with the handler for
    // files without extension before the file's own type was looked at.
    return extension.isEmpty() ? nullptr : findFileHandler(objects, extension);
}

NadrixHandler *handlerForFile(ObjectContext &objects, const URL &url) {
    const QByteArray path = url.fileSystemPath();
    // A link can name any file, and only one that is there may add a file type to the settings.
    const bool mayCreate = QFileInfo::exists(QFile::decodeName(path));
    const auto forType = [&](const ContentType &type) {
        return mayCreate ? findOrCreateFileHandler(objects, type) : findFileHandler(objects, type);
    };
    const auto type = ContentType::ofFile(path);
    // Folders are settled before names, so a dot in a folder's name is not read as an extension.
    if (type == ContentType::folder())
        return forType(*type);
    if (NadrixHandler *handler = handlerForName(objects, url))
        return handler;
    // The type is tested first because findOrCreateFileHandler() throws for an unknown extension,
    // and here the file's own type is still to be tried.
    if (const QString extension = extensionOf(url); mayCreate && ContentType::getTypeForNadrix(extension))
        return findOrCreateFileHandler(objects, extension);
    return type ? forType(*type) : nullptr;
}

NadrixHandler *handlerForScheme(ObjectContext &objects, const QString &scheme) {
    // A scheme of the catalogue gets its handler on first use. Any other is only looked up, in
    // lower case.
    if (const auto known = URLTypeScheme::fromRawValue(scheme))
        return findOrCreate(objects, *known);
    return NadrixSchemeHandler::find(objects, scheme.toLower());
}

} // namespace

NadrixHandler *findHandler(ObjectContext &objects, const OpenContext &context) {
    if (context.urls.isEmpty())
        throw ApplicationError::internalError("No URLs in context");
    // The first URL alone decides for all that are opened together.
    const URL &url = context.urls.first();
    if (url.scheme().isEmpty())
        throw ApplicationError::internalError("scheme is nil");
    if (NadrixHandler *handler =
            url.isFileURL() ? handlerForFile(objects, url) : handlerForScheme(objects, url.scheme()))
        return handler;
    throw ApplicationError::internalError("could not find handler for " + url.absoluteString(), {url.absoluteString()});
}

// Without a context only the applications on the desktop decide.
bool isOpenableScheme(const QString &scheme, const ObjectContext *objects) {
    // A scheme that the catalogue merely knows opens nothing, and neither does one that only Nadrix claims on the
    // desktop: "Message:" or "Tel:home" in prose is no link.
    return (objects && NadrixSchemeHandler::find(*objects, scheme.toLower())) ||
           !withoutOurOwn(Workspace::applications(Workspace::mimeTypeForScheme(scheme.toLower()))).isEmpty();
}

// A handler that is not based on an extension is reached through the file's type, so the name does
// not matter. Any other must be the very object that the name leads to, not merely one for the
// same extension.
bool reachesByName(const ObjectContext &objects, const URL &file, const NadrixHandler &handler) {
    const auto *single = dynamic_cast<const NadrixFileHandler *>(&handler);
    if (single && !single->isExtensionBased())
        return true;
    return handlerForName(objects, file) == &handler;
}

bool hasHandlers(const ObjectContext &objects) {
    return !objects.fetch<NadrixHandler>().isEmpty();
}

NadrixSchemeHandler *findOrCreate(ObjectContext &objects, URLTypeScheme scheme) {
    if (NadrixSchemeHandler *handler = NadrixSchemeHandler::find(objects, scheme.rawValue()))
        return handler;
    auto *handler = objects.insert<NadrixSchemeHandler>();
    // The scheme has to be set before completeAndSave(), which picks the applications by it.
    handler->scheme = scheme.rawValue();
    handler->enabled = scheme == URLTypeScheme::browser;
    // The signal goes out later, when the handler has been saved.
    if (scheme == URLTypeScheme::browser)
        WidgetCenter::reloadTimelines(WidgetCenter::browserWidget);
    return completeAndSave(handler);
}

// For a type, a group goes before a single handler, the reverse of the order for extensions in
// handlerThatNames().
NadrixHandler *findFileHandler(const ObjectContext &objects, const ContentType &utType) {
    NadrixHandler *group = groupThatClaims(objects, utType);
    return group ? group : fileHandlerOfType(objects, utType);
}

NadrixHandler *findFileHandler(const ObjectContext &objects, const QString &filenameExtension) {
    const QString extension = ContentType::normalizeFilenameExtension(filenameExtension);
    // Folders and other types without an extension have the empty one too.
    if (extension.isEmpty())
        return findFileHandler(objects, ContentType::withoutExtension());
    if (NadrixHandler *handler = handlerThatNames(objects, extension))
        return handler;
    // No handler names the extension, but one made for another extension of the same type may
    // still serve.
    const auto type = ContentType::getTypeForNadrix(extension);
    return type ? fileHandlerOfType(objects, *type) : nullptr;
}

NadrixHandler *findOrCreateFileHandler(ObjectContext &objects, const ContentType &utType) {
    NadrixHandler *handler = findFileHandler(objects, utType);
    return handler ? handler : createFileHandler(objects, utType, utType.preferredFilenameExtension());
}

NadrixHandler *findOrCreateFileHandler(ObjectContext &objects, const QString &filenameExtension) {
    // The lookup comes before the test of the type, so an extension that a handler already names
    // works even if it has no known type.
    if (NadrixHandler *handler = findFileHandler(objects, filenameExtension))
        return handler;
    const auto type = ContentType::getTypeForNadrix(filenameExtension);
    if (!type) {
        throw ApplicationError::userError(
            //: Error in the add file handler sheet. The argument is the extension the user typed.
            localized("macOS does not recognize \"%@\" as a file extension.", filenameExtension));
    }
    // The extension is stored as it was passed. handlerThatNames() ignores case, so "JPG" is found
    // again for "jpg".
    return createFileHandler(objects, *type, filenameExtension);
}

QList<SystemDiscoveredApp> systemApplications(const NadrixHandler &handler) {
    return withoutOurOwn(offeredEntries(handler));
}

// Only inserts into the handler's context; saving is left to the caller.
void addInitialAppsAndRule(NadrixHandler &handler) {
    const auto found = withoutOurOwn(handler.isBrowserHandler() ? installedBrowsers(handler) : offeredEntries(handler));
    // Numbers run from 0 in the order found, so applications that the system offers for web links
    // precede the other browsers.
    for (int order = 0; const SystemDiscoveredApp &discovered : found) {
        auto *app = handler.context().insert<NadrixHandlerApp>();
        app->handler = &handler;
        app->appOrder = order++;
        app->path = discovered.path;
        app->bundleIdentifier = discovered.bundleIdentifier;
    }
    auto *rule = handler.context().insert<NadrixHandlerRule>();
    rule->handler = &handler;
    rule->name = localized("Default");
}
