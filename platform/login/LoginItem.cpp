#include "platform/login/LoginItem.h"

#include "platform/bundle/Bundle.h"
#include "platform/bundle/UserFolders.h"
#include "platform/text/Error.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

QString entryPath() {
    return UserFolders::config() + "/autostart/" + Bundle::identifier() + ".desktop";
}

/// First as an argument of "Exec", then as a string of the file.
QString quoted(QString program) {
    program.replace(QRegularExpression(R"((["`$\\]))"), R"(\\1)").replace('%', "%%");
    return '"' + program.replace('\\', R"(\\)") + '"';
}

} // namespace

void LoginItem::enable() {
    // The program itself: the command would open Settings when a link had started Nadrix first.
    const QStringList lines{"[Desktop Entry]",
                            "Type=Application",
                            "Name=Nadrix",
                            "Icon=" + Bundle::identifier(),
                            "Exec=" + quoted(Bundle::contentsPath("bin/Nadrix")),
                            ""};
    QDir().mkpath(QFileInfo(entryPath()).path());
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join('\n').toUtf8()) < 0 || !file.commit())
        throw Error(entryPath() + ": " + file.errorString());
}

void LoginItem::disable() {
    if (QFile file(entryPath()); file.exists() && !file.remove())
        throw Error(entryPath() + ": " + file.errorString());
}
