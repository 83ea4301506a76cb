#include "platform/workspace/Workspace.h"

#include "platform/text/Error.h"
#include "platform/text/Localized.h"

#include <gio/gdesktopappinfo.h>

QString Workspace::mimeTypeForScheme(const QString &scheme) {
    return "x-scheme-handler/" + scheme.toLower();
}

QList<DesktopEntry> Workspace::applications(const QString &mimeType) {
    return DesktopEntry::adoptAll(g_app_info_get_all_for_type(mimeType.toUtf8()));
}

std::optional<DesktopEntry> Workspace::defaultApplication(const QString &mimeType) {
    return DesktopEntry::adopt(G_DESKTOP_APP_INFO(g_app_info_get_default_for_type(mimeType.toUtf8(), false)));
}

void Workspace::setDefaultApplication(const QString &identifier, const QString &mimeType) {
    const auto entry = DesktopEntry::fromIdentifier(identifier);
    if (!entry)
        throw Error(localized("The desktop entry %@.desktop is not installed.", identifier));
    g_autoptr(GError) error = nullptr;
    if (!g_app_info_set_as_default_for_type(G_APP_INFO(entry->handle()), mimeType.toUtf8(), &error))
        throw Error(error->message);
    // The default alone leaves the list of added applications as it was, where the one before may stay first; that
    // list is what desktops read where they read no default.
    if (!g_app_info_set_as_last_used_for_type(G_APP_INFO(entry->handle()), mimeType.toUtf8(), &error))
        throw Error(error->message);
    // A list for one desktop, such as gnome-mimeapps.list, outranks the one that was just written.
    if (const auto chosen = defaultApplication(mimeType); chosen && chosen->identifier() != identifier)
        throw Error(localized("This desktop's own list of default applications still names %@.", chosen->name()));
}

void Workspace::removeApplication(const QString &identifier, const QString &mimeType) {
    const auto entry = DesktopEntry::fromIdentifier(identifier);
    // Removing alone leaves the user's choice of default in place.
    g_app_info_reset_type_associations(mimeType.toUtf8());
    if (!entry)
        return;
    g_autoptr(GError) error = nullptr;
    if (!g_app_info_remove_supports_type(G_APP_INFO(entry->handle()), mimeType.toUtf8(), &error))
        throw Error(error->message);
}
