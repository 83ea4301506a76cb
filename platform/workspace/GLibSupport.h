#pragma once

#include <QStringList>

#include <gio/gio.h>

/// Converts a string that GLib handed over, and frees it.
inline QString takeString(char *text) {
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

inline QStringList toStringList(const char *const *texts) {
    QStringList result;
    for (; texts && *texts; ++texts)
        result.append(QString::fromUtf8(*texts));
    return result;
}
