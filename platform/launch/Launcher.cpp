/*
 * Starts an application for a request, from a plain program or a desktop entry. launch() first
 * looks for a line among the requested actions, then tries the session bus if the entry offers it,
 * and last takes the entry's Exec line. commands() turns the chosen line into one process for all
 * links or one for each. The marks are made by launch() once the application has answered over the
 * bus; otherwise they go to startDetached() with each command.
 */
#include "platform/launch/Launcher.h"

#include "platform/launch/ExecLine.h"
#include "platform/log/Logger.h"
#include "platform/process/Environment.h"
#include "platform/text/Localized.h"
#include "platform/workspace/DesktopEntry.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr Logger logger{"Launcher"};

/// A terminal emulator with the option after which it takes a command.
QByteArrayList terminalCommand() {
    // The order is the preference: the first one found in the path is taken. An entry of a single
    // word takes the command directly after its name.
    static const QList<QByteArrayList> terminals{{"xdg-terminal-exec"},
                                                 {"x-terminal-emulator", "-e"},
                                                 {"ptyxis", "--"},
                                                 {"kgx", "--"},
                                                 {"gnome-terminal", "--"},
                                                 {"konsole", "-e"},
                                                 {"xfce4-terminal", "-x"},
                                                 {"mate-terminal", "-x"},
                                                 {"alacritty", "-e"},
                                                 {"kitty"},
                                                 {"foot"},
                                                 {"xterm", "-e"}};
    for (const QByteArrayList &terminal : terminals) {
        if (!QStandardPaths::findExecutable(terminal.first()).isEmpty())
            return terminal;
    }
    throw Error(localized("It runs in a terminal, and none is installed."));
}

std::optional<ExecLine> actionLine(const DesktopEntry &entry, const LaunchRequest &request) {
    for (const QString &action : request.actions) {
        if (const QString exec = entry.actionExec(action); !exec.isEmpty()) {
            // With links to open, an action whose line has no code for them is passed over and the
            // next one is tried. If none fits, the caller goes on to the bus or the Exec line.
            if (const auto line = ExecLine::parse(exec); line.takesLinks() || request.urls.isEmpty())
                return line;
        }
    }
    return std::nullopt;
}

/// One command for all links, or one for each.
QList<Command> commands(const ExecLine &line, const std::optional<DesktopEntry> &entry, const LaunchRequest &request) {
    ExecLine::Fields fields{.options = request.options, .linkOption = request.linkOption};
    Command base{.environment = launchEnvironment(request.activationToken)};
    if (entry) {
        fields.name = entry->name();
        fields.icon = entry->string("Icon");
        fields.entryPath = entry->path();
        // The terminal's words come first, and the line's own arguments are added behind them
        // below, as in xterm -e prog link.
        base.arguments = entry->boolean("Terminal") ? terminalCommand() : QByteArrayList();
        base.workingDirectory = entry->string("Path");
        // Checked while the commands are still being built, so nothing has been started when this
        // throws.
        if (!base.workingDirectory.isEmpty() && !QFileInfo(base.workingDirectory).isDir())
            throw Error::fromErrno(base.workingDirectory, ENOENT);
    }
    // Three links and a line with "%u" give three commands, since it asks for a single link; if
    // the request says that the program takes several, they give one. With "--url=%u" it is three
    // in both cases, because the word holds only one link. Without links there is one command.
    const bool together = request.urls.isEmpty() ||
                          (line.canRepeatLinks() && request.takesSeveralLinks.value_or(line.takesSeveralLinks()));
    QList<Command> result;
    for (qsizetype index = 0; index < (together ? 1 : request.urls.size()); ++index) {
        fields.urls = together ? request.urls : request.urls.mid(index, 1);
        Command &command = result.emplaceBack(base);
        command.arguments += line.arguments(fields);
        // Each process marks only the links that it got.
        command.marks = together ? request.allMarks() : request.marks.value(index);
    }
    return result;
}

/// https://specifications.freedesktop.org/desktop-entry-spec/latest/dbus.html
QDBusMessage activationCall(const QString &busName, const LaunchRequest &request) {
    // D-Bus derives the object path from the name: org.example.My-App is found at
    // /org/example/My_App. A path may not contain a hyphen.
    const QString path = '/' + QString(busName).replace('.', '/').replace('-', '_');
    auto call = QDBusMessage::createMethodCall(busName, path, "org.freedesktop.Application",
                                               request.urls.isEmpty() ? "Activate" : "Open");
    QStringList links;
    for (const URL &url : request.urls)
        links.append(url.absoluteString());
    // Open expects the links before the platform data, Activate the platform data alone, so the
    // order of these additions matters.
    if (!links.isEmpty())
        call << links;
    QVariantMap platformData;
    if (const QString token = request.activationToken; !token.isEmpty())
        platformData = {{"activation-token", token}, {"desktop-startup-id", token}};
    return call << platformData;
}

QDBusMessage startCall(const QString &busName) {
    auto call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                               "StartServiceByName");
    // The flags must be unsigned to match the method's signature; a plain 0 would be sent as a
    // signed number.
    return call << busName << 0u;
}

/// False when the application was not reached and its command line is worth a try.
Task<bool> activate(DesktopEntry entry, LaunchRequest request) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = activationCall(entry.identifier(), request);
    // The bus would hold the links while it starts the application, and hand them over even after Nadrix ended;
    // started first, the application gets them only in a call that Nadrix is there to see returned.
    call.setAutoStartService(false);
    QDBusMessage reply = co_await bus.asyncCall(call);
    // Both errors mean that the application is not running. It is then started and the same call
    // is sent again; if the start fails, that error takes the place of the first.
    if (const QDBusError error(reply);
        error.type() == QDBusError::ServiceUnknown || error.name() == "org.freedesktop.DBus.Error.NameHasNoOwner") {
        if (const QDBusMessage started = co_await bus.asyncCall(startCall(entry.identifier()));
            started.type() == QDBusMessage::ErrorMessage)
            reply = started;
        else
            reply = co_await bus.asyncCall(call);
    }
    const QDBusError error(reply);
    if (!error.isValid())
        co_return true;
    // One that merely did not answer may have the links already.
    if (error.type() == QDBusError::NoReply || entry.string("Exec").isEmpty())
        throw Error(error.message());
    // Reached only when the bus reported a definite failure and the entry has an Exec line to fall
    // back on.
    logger.info("bus activation of %{public}s failed. %{public}s", entry.identifier(), error.name());
    co_return false;
}

bool isPlainExecutable(const QString &path) {
    const QFileInfo file(path);
    // A desktop entry may have the executable bit as well, yet it has to be read, not run.
    return !path.endsWith(".desktop") && file.isAbsolute() && file.isFile() && file.isExecutable();
}

DesktopEntry entryFor(const LaunchRequest &request) {
    auto entry = DesktopEntry::fromPath(request.path);
    // The path goes first. The identifier helps when no entry can be read at the path, for
    // instance because it has moved.
    if (!entry && !request.identifier.isEmpty())
        entry = DesktopEntry::fromIdentifier(request.identifier);
    if (entry)
        return *entry;
    if (QFileInfo::exists(request.path))
        throw Error(localized("%@ is not an application, or its program is no longer installed.", request.path));
    throw Error(localized("%@ no longer exists.", request.path));
}

} // namespace

// The outer list runs parallel to the links, which is why commands() can pick the marks of one
// link by its index.
QByteArrayList LaunchRequest::allMarks() const {
    QByteArrayList all;
    for (const QByteArrayList &link : marks)
        all += link;
    return all;
}

QProcessEnvironment launchEnvironment(const QString &activationToken) {
    QProcessEnvironment environment = sessionEnvironment();
    if (!activationToken.isEmpty()) {
        // The same token under two names, as programs look for one or the other.
        environment.insert("XDG_ACTIVATION_TOKEN", activationToken);
        environment.insert("DESKTOP_STARTUP_ID", activationToken);
    }
    return environment;
}

Task<> launch(LaunchRequest request) {
    // Empty only for a plain executable, and then the line is set right away. So wherever the line
    // is still missing below, there is an entry to read from.
    std::optional<DesktopEntry> entry;
    std::optional<ExecLine> line;
    if (isPlainExecutable(request.path)) {
        line = ExecLine::ofProgram(request.path);
    } else {
        entry = entryFor(request);
        line = actionLine(*entry, request);
    }
    // The bus has no place for options.
    if (!line && entry->boolean("DBusActivatable") && request.options.isEmpty() && request.linkOption.isEmpty()) {
        // Only an answer says that the application has the links; a Nadrix killed before it sends them again.
        if (co_await activate(*entry, request)) {
            makeMarks(request.allMarks());
            co_return;
        }
    }
    if (!line)
        line = ExecLine::parse(entry->string("Exec"));
    // One command that cannot start keeps none of the others from it.
    const QList<Command> all = commands(*line, entry, request);
    QStringList failures;
    for (const Command &command : all) {
        try {
            startDetached(command);
        } catch (const std::exception &error) {
            // Goes on with the next command and keeps the reason for the end.
            failures.append(localizedDescription(error));
        }
    }
    // A single failure is reported by its reason alone, even if other commands did start. When two
    // of three fail, the message gives both numbers and the first reason.
    if (failures.size() == 1)
        throw Error(failures.first());
    if (!failures.isEmpty()) {
        //: Why links were not opened. The arguments are two numbers and the first reason.
        throw Error(localized("%lld of %lld starts failed. %@", failures.size(), all.size(), failures.first()));
    }
}
