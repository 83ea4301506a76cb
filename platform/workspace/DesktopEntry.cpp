/*
 * Wraps GIO's object for a desktop entry, and converts its strings and lists to Qt's types.
 * Entries are created through adopt(), which takes over one reference and turns null into none, so
 * an entry handed out holds an object. Copies of an entry share that object, and the last one
 * releases it. Most values come from GIO's parsed data, but the command of an action is read from
 * the file again.
 */
#include "platform/workspace/DesktopEntry.h"

#include "platform/workspace/GLibSupport.h"

#include <QFile>

#include <gio/gdesktopappinfo.h>

namespace {
const QString suffix = ".desktop";
}

std::optional<DesktopEntry> DesktopEntry::adopt(GDesktopAppInfo *info) {
    if (!info)
        return std::nullopt;
    DesktopEntry entry;
    // Takes over the caller's reference without adding one, so the caller must not release it as
    // well.
    entry.m_info.reset(info, g_object_unref);
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::fromPath(const QString &path) {
    if (!path.endsWith(suffix))
        return std::nullopt;
    return adopt(g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData()));
}

std::optional<DesktopEntry> DesktopEntry::fromIdentifier(const QString &identifier) {
    return adopt(g_desktop_app_info_new(QFile::encodeName(identifier + suffix).constData()));
}

QList<DesktopEntry> DesktopEntry::all() {
    return adoptAll(g_app_info_get_all());
}

QList<DesktopEntry> DesktopEntry::adoptAll(GList *list) {
    QList<DesktopEntry> entries;
    // Each element's reference passes to its entry, so afterwards only the list's own nodes are
    // freed. Freeing the elements too would release them twice.
    for (GList *item = list; item; item = item->next)
        entries.append(*adopt(G_DESKTOP_APP_INFO(item->data)));
    g_list_free(list);
    return entries;
}

QString DesktopEntry::path() const {
    return QFile::decodeName(g_desktop_app_info_get_filename(m_info.get()));
}

QString DesktopEntry::identifier() const {
    // An entry in a subfolder has that folder in its ID, which GIO leaves out for one that was read by its path.
    const QString folder = "/applications/";
    const QString file = path();
    // "/usr/share/applications/kde/foo.desktop" leaves "kde/foo.desktop" and becomes "kde-foo". A
    // file outside such a folder goes by its bare name.
    const qsizetype position = file.lastIndexOf(folder);
    QString name = position < 0 ? file.section('/', -1) : file.mid(position + folder.size());
    return name.replace('/', '-').chopped(suffix.size());
}

QString DesktopEntry::name() const {
    return g_app_info_get_name(G_APP_INFO(m_info.get()));
}

bool DesktopEntry::isVisible() const {
    return g_app_info_should_show(G_APP_INFO(m_info.get()));
}

QStringList DesktopEntry::categories() const {
    // The value usually ends with ";", which would otherwise add an empty category.
    return string("Categories").split(';', Qt::SkipEmptyParts);
}

QStringList DesktopEntry::schemes() const {
    QStringList schemes;
    for (const QString &type : toStringList(g_app_info_get_supported_types(G_APP_INFO(m_info.get())))) {
        // Schemes are declared among the MIME types: "x-scheme-handler/http" gives "http", and
        // "text/html" is passed over.
        if (type.startsWith("x-scheme-handler/"))
            schemes.append(type.section('/', 1).toLower());
    }
    return schemes;
}

QString DesktopEntry::string(const char *key) const {
    return takeString(g_desktop_app_info_get_string(m_info.get(), key));
}

bool DesktopEntry::boolean(const char *key) const {
    return g_desktop_app_info_get_boolean(m_info.get(), key);
}

QString DesktopEntry::actionExec(const QString &action) const {
    // Only actions that the entry lists count, even if the file has a group for another.
    if (!toStringList(g_desktop_app_info_list_actions(m_info.get())).contains(action))
        return {};
    // GIO's getters look in the group "Desktop Entry" only, so the action's group needs a key file
    // of its own. If loading fails, the lookup finds no key and the result is empty.
    g_autoptr(GKeyFile) file = g_key_file_new();
    g_key_file_load_from_file(file, g_desktop_app_info_get_filename(m_info.get()), G_KEY_FILE_NONE, nullptr);
    return takeString(g_key_file_get_string(file, ("Desktop Action " + action).toUtf8(), "Exec", nullptr));
}
