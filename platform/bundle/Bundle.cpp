/*
 * Gives the program's identity and its place on disk, from which the other paths are derived.
 */
#include "platform/bundle/Bundle.h"

#include <QDir>
#include <QFileInfo>

namespace Bundle {

QString identifier() {
    return NADRIX_ID;
}

QString version() {
    return NADRIX_VERSION;
}

QString build() {
    return NADRIX_BUILD;
}

QString path() {
    static const QString bundle = [] {
        const QString name = "/Nadrix.app";
        const QString executable = QFile::symLinkTarget("/proc/self/exe");
        // The last match counts: "/usr/lib/x/Nadrix.app/Contents/y" gives "/usr/lib/x/Nadrix.app".
        // Without such a folder, the executable's own folder stands in.
        const qsizetype position = executable.lastIndexOf(name + '/');
        return position < 0 ? QFileInfo(executable).path() : executable.left(position) + name;
    }();
    return bundle;
}

QString contentsPath(const QString &relativePath) {
    return path() + "/Contents/" + relativePath;
}

QString prefixPath(const QString &relativePath) {
    // Goes up three levels, so "/usr/lib/x/Nadrix.app" and "bin/nadrix" give "/usr/bin/nadrix".
    return QDir::cleanPath(path() + "/../../../" + relativePath);
}

} // namespace Bundle
