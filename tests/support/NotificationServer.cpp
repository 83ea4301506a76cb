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

namespace {

QStringList fieldOfAll(const QString &name) {
    // An answer from dunst means that it has printed what came before.
    run({"dunstctl", "count"});
    QStringList values;
    for (const auto &match : QRegularExpression(name + ": '(.*)'").globalMatch(readFile(homePath("dunst-log"))))
        values.append(match.captured(1));
    return values;
}

} // namespace

QStringList NotificationServer::titles() const {
    return fieldOfAll("summary");
}

QStringList NotificationServer::bodies() const {
    return fieldOfAll("body");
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
