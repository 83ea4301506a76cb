#include "tests/support/NotificationServer.h"

#include "tests/support/Testing.h"

NotificationServer::NotificationServer() {
    // Dunst offers the buttons of its notices as lines to a menu program, which prints the chosen one.
    writeFile(homePath(".config/dunst/dunstrc"),
              "[global]\ndmenu = grep -m1 -f " + homePath("dunst-choice").toUtf8() + '\n');
    startDetached({{"sh", "-c", "exec dunst -print >~/dunst-log"}});
    if (!waitUntil([] { return run({"dunstctl", "count"}).exitCode == 0; }))
        throw Error("dunst did not start");
}

QStringList NotificationServer::titles() const {
    // An answer from dunst means that it has printed what came before.
    run({"dunstctl", "count"});
    QStringList titles;
    for (const auto &match : QRegularExpression("summary: '(.*)'").globalMatch(readFile(homePath("dunst-log"))))
        titles.append(match.captured(1));
    return titles;
}

int NotificationServer::shownCount() const {
    int count = 0;
    for (const char *kind : {"displayed", "waiting"})
        count += run({"dunstctl", "count", kind}).standardOutput.trimmed().toInt();
    return count;
}

void NotificationServer::press(const QString &button, const QString &word) const {
    writeFile(homePath("dunst-choice"), (button + ".*" + word + '\n').toUtf8());
    run({"dunstctl", "context"});
}
