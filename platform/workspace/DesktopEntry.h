#pragma once

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

using GDesktopAppInfo = struct _GDesktopAppInfo;
using GList = struct _GList;

/// An installed application, as the desktop reads it: https://specifications.freedesktop.org/desktop-entry-spec/latest/
class DesktopEntry {
public:
    /// None when the file is no desktop entry, or its program is not installed.
    static std::optional<DesktopEntry> fromPath(const QString &path);
    static std::optional<DesktopEntry> fromIdentifier(const QString &identifier);
    static QList<DesktopEntry> all();

    QString path() const;
    /// The desktop file ID without ".desktop".
    QString identifier() const;
    QString name() const;
    /// Whether the desktop's menus list it.
    bool isVisible() const;
    QStringList categories() const;
    /// The URL schemes that it declares, in lower case.
    QStringList schemes() const;

    /// Any key of the group "Desktop Entry".
    QString string(const char *key) const;
    bool boolean(const char *key) const;
    /// The command of one of its desktop actions; empty when it has no such action.
    QString actionExec(const QString &action) const;

    /// For the platform layer's own calls into GIO. These two take over what they are given.
    static std::optional<DesktopEntry> adopt(GDesktopAppInfo *info);
    static QList<DesktopEntry> adoptAll(GList *list);
    GDesktopAppInfo *handle() const { return m_info.get(); }

private:
    std::shared_ptr<GDesktopAppInfo> m_info;
};
