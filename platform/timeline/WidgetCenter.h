#pragma once

#include <QObject>
#include <QString>
#include <functional>

/// Tells the desktop widgets, which are processes of their own, that what they show is out of date.
namespace WidgetCenter {

inline const QString historyWidget = "HistoryWidget";
inline const QString browserWidget = "BrowserWidget";

/// Returns at once. The signal goes out a moment later, once for any number of calls.
void reloadTimelines(const QString &kind);

/// Calls `reload` whenever any process asks for this kind, for as long as `context` lives.
void onReload(const QString &kind, QObject *context, std::function<void()> reload);

} // namespace WidgetCenter
