/*
 * Finds Firefox profiles in one of two places. The database of the profile groups is asked first,
 * through a sqlite3 process that prints JSON; an empty answer, whatever its cause, leads on to
 * "profiles.ini". Both ways end in profileAt(), which settles the name. Failures of the database
 * stay inside its reader, but a folder that cannot be listed throws.
 */
#include "app/profiles/ProfileReader.h"
#include "platform/process/Process.h"
#include "platform/text/Error.h"
#include "platform/text/JsonReader.h"

#include <QDir>
#include <QStringDecoder>

using namespace ProfileReader;
using namespace std::chrono_literals;

namespace {

constexpr auto queryTimeLimit = 5s;

// The folder is a full path here. Without a name its last part serves: "/x/ab12.work" becomes
// "ab12.work".
BrowserProfile profileAt(const QString &folder, const QString &name) {
    return {.name = name.isEmpty() ? QDir(folder).dirName() : name, .folder = folder};
}

/// How sqlite3 is told the file. Neither form can be taken for an option.
QByteArray databaseArgument(const QString &folder, const QString &name) {
    // A write-ahead log can hold rows that are not in the main file yet, and an immutable database
    // is read without it. So the plain form is used while a log exists.
    if (QFileInfo::exists(folder + '/' + name + "-wal"))
        return "./" + QFile::encodeName(name);
    // Even a reader would leave a new log and its index beside a database that is not in use.
    return "file:" + QFile::encodeName(name).toPercentEncoding() + "?immutable=1";
}

Task<QList<BrowserProfile>> readFirefoxProfileGroups(QString root) {
    const QString groups = root + "/Profile Groups";
    QStringList databases = listDirectory(groups).value_or(QStringList());
    // This also drops companions such as "a.sqlite-wal". The list is sorted, so first() below is
    // the first by name.
    databases.removeIf([](const QString &name) { return !name.endsWith(".sqlite", Qt::CaseInsensitive); });
    if (databases.isEmpty())
        co_return {};

    // The database argument is relative and resolves only from this working directory.
    Command command{.workingDirectory = groups};
    command.arguments << "/usr/bin/sqlite3"
                      << "-readonly"
                      << "-json" << databaseArgument(groups, databases.first()) << "select path, name from Profiles";
    const ProcessOptions options{.timeLimit = queryTimeLimit};
    try {
        const ProcessResult result = co_await runProcess(command, options);
        if (result.exitCode != 0)
            co_return {};
        QList<BrowserProfile> profiles;
        for (const QJsonValue value : JsonReader::parse(result.standardOutput).toArray()) {
            // One row without a path throws, which discards the rows read so far and leaves the
            // answer to "profiles.ini".
            const JsonReader row(value);
            profiles.append(
                profileAt(root + '/' + row.required<QString>("path"), row.optional<QString>("name").value_or("")));
        }
        co_return profiles;
    } catch (const Error &) {
        co_return {};
    }
}

/// The keys of each section that describes a profile.
QList<QHash<QString, QString>> profileSections(const QString &text) {
    QList<QHash<QString, QString>> sections;
    bool isInProfile = false;
    for (const QString &rawLine : text.split(QRegularExpression("[\r\n]"))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            // Any other section header switches collecting off. The flag becomes true only
            // together with a new map, so last() below has one to write to.
            isInProfile = line.startsWith("[Profile");
            if (isInProfile)
                sections.emplaceBack();
        } else if (const qsizetype sign = line.indexOf('='); isInProfile && sign >= 0) {
            // The sign that opens a comment becomes part of a key that nobody asks for.
            sections.last()[line.left(sign).trimmed()] = line.mid(sign + 1).trimmed();
        }
    }
    return sections;
}

QList<BrowserProfile> parseProfilesIni(const QString &text, const QString &root) {
    QList<BrowserProfile> profiles;
    for (const QHash<QString, QString> &keys : profileSections(text)) {
        if (!keys.contains("Path"))
            continue;
        // A section without this key counts as relative. With "IsRelative=0" the path is taken as
        // it stands.
        const bool isRelative = keys.value("IsRelative", "1") == "1";
        profiles.append(profileAt(isRelative ? root + '/' + keys["Path"] : keys["Path"], keys["Name"]));
    }
    return profiles;
}

} // namespace

Task<QList<BrowserProfile>> ProfileReader::readFirefoxProfiles(QString root) {
    // Listed only to tell a missing folder, which has no profiles, from an unreadable one, which
    // throws.
    if (!listDirectory(root))
        co_return {};
    const QList<BrowserProfile> grouped = co_await readFirefoxProfileGroups(root);
    if (!grouped.isEmpty())
        co_return grouped;
    // Stateless makes a sequence cut off at the end of the file an error, where the decoder would
    // otherwise wait for more bytes. Decoding happens in the conversion to QString, so hasError()
    // has to come after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(contentsOf(root + "/profiles.ini"));
    co_return decoder.hasError() ? QList<BrowserProfile>() : parseProfilesIni(text, root);
}
