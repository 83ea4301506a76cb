/*
 * Builds the AppleScript texts as plain strings and runs none of them. Menus are read and clicked,
 * and keys pressed, through System Events inside a block for the process, while raising and
 * closing windows is asked of the application itself. Scripts that press keys activate the
 * application first, because System Events sends keystrokes to whatever is in front.
 */
#include "app/safari/Scripts.h"

#include "platform/scripting/Scripting.h"

namespace Safari::Scripts {

namespace {

const QString systemEvents = R"(tell application "System Events")";
const QString pause = "delay 0.1";
const QString pressReturn = "keystroke return";
const QString pressNewWindow = R"(keystroke "n" using {command down})";
const QString pressNewPrivateWindow = R"(keystroke "n" using {shift down, command down})";
const QString pressNewTab = R"(keystroke "t" using {command down})";
const QString pressOpenLocation = R"(keystroke "l" using {command down})";

QString tell(const QString &app) {
    return "tell application " + scriptLiteral(app);
}

QString type(const QString &text) {
    return "keystroke " + scriptLiteral(text);
}

// Puts the commands, in their order, inside two nested tell blocks. The result has no final line
// break, so callers add their own before appending another block.
QString inProcess(const QString &app, const QStringList &commands) {
    QString block = systemEvents + "\n    tell process " + scriptLiteral(app) + '\n';
    for (const QString &command : commands)
        block += "        " + command + '\n';
    return block + "    end tell\nend tell";
}

QString activated(const QString &app, const QStringList &commands) {
    return tell(app) + " to activate\n\n" + inProcess(app, commands);
}

// The menu is addressed by its title, so the language has to be the one the running application
// shows, or the script finds no such menu.
QString fileMenu(const SafariLanguage &language) {
    return "menu 1 of menu bar item " + scriptLiteral(language.file) + " of menu bar 1";
}

QString newWindowItem(const SafariLanguage &language) {
    return "menu item " + scriptLiteral(language.newWindow) + " of " + fileMenu(language);
}

} // namespace

QString listMenuBarItems(const QString &app) {
    return systemEvents + " to get name of every menu bar item of menu bar 1 of process " + scriptLiteral(app);
}

QString listFileMenuItems(const QString &app, const SafariLanguage &language) {
    return systemEvents + " to get the name of every menu item of " + fileMenu(language) + " of process " +
           scriptLiteral(app);
}

QString listNewWindowSubmenuItems(const QString &app, const SafariLanguage &language) {
    return systemEvents + " to tell process " + scriptLiteral(app) + " to tell " + newWindowItem(language) +
           " to get the name of every menu item of menu 1";
}

// The first link goes into the window just opened, and each later one first makes its own tab or
// private window. For links a and b without separate windows, the keys are Shift-Command-N, a,
// Return, then Command-T, a short delay, b, Return. With no links, only the empty window is
// opened.
QString privateWindow(const QString &app, const QStringList &links, bool newWindowForEachURL) {
    QString script = activated(app, {pressNewPrivateWindow}) + '\n';
    if (!links.isEmpty())
        script += '\n' + inProcess(app, {type(links.first()), pressReturn}) + '\n';
    const QString &makeRoom = newWindowForEachURL ? pressNewPrivateWindow : pressNewTab;
    for (qsizetype i = 1; i < links.size(); ++i)
        script += '\n' + inProcess(app, {makeRoom, pause, type(links[i]), pressReturn});
    return script;
}

QString firstWindow(const QString &app) {
    return activated(app, {pressNewWindow}) + "\n\n" + pause;
}

// Number 3 presses Shift-Option-Command-3. Number 0 has no such shortcut here and presses plain
// Command-N instead.
QString profileKeystroke(const QString &app, int profileNumber) {
    if (profileNumber == 0)
        return firstWindow(app);
    const QString press = type(QString::number(profileNumber)) + " using {shift down, command down, option down}";
    return activated(app, {press}) + "\n\n" + pause;
}

// Item 2 with isNested set clicks "menu item 2 of menu 1 of" the New Window item, otherwise item 2
// of the File menu itself. Positions must come from a listing of that same menu.
QString clickMenuItem(const QString &app, const SafariLanguage &language, qint64 item, bool isNested) {
    const QString menu = isNested ? "menu 1 of " + newWindowItem(language) : fileMenu(language);
    const QString click = "click menu item " + QString::number(item) + " of " + menu;
    return tell(app) + "\n    activate\nend tell\n\n" + inProcess(app, {click}) + "\n\n" + pause;
}

// Command-L puts the cursor in the address field before the link is typed. The delays give the
// window time to react between the keys.
QString newWindow(const QString &app, const QString &link) {
    return activated(app, {pause, pressNewWindow, pause, pressOpenLocation, pause, type(link), pressReturn});
}

QString raiseWindow(const QString &app, qint64 windowID) {
    return tell(app) + " to set index of window id " + QString::number(windowID) + " to 1";
}

QString closeWindows(const QString &app, const QString &title) {
    return tell(app) + " to close (every window whose name is " + scriptLiteral(title) + ')';
}

} // namespace Safari::Scripts
