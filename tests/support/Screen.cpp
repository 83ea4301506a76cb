#include "tests/support/Screen.h"

#include "tests/support/Testing.h"

QString xdotool(const QStringList &arguments) {
    return QString(run(QStringList("xdotool") + arguments).standardOutput).trimmed();
}

QStringList windowsOf(qint64 processID) {
    QStringList titles;
    const QString windows = xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(processID)});
    for (const QString &window : windows.split('\n', Qt::SkipEmptyParts))
        titles.append(xdotool({"getwindowname", window}));
    return titles;
}

bool waitForActiveWindow(const QString &title) {
    return waitUntil([&] { return xdotool({"getwindowfocus", "getwindowname"}) == title; });
}

QString windowProperties(qulonglong window) {
    return QString(run({"xprop", "-id", QString::number(window)}).standardOutput);
}
