/*
 * Installs a copy of the recorder program with a desktop entry, and reads back the files it leaves
 * in the launches folder, one for each start.
 */
#include "tests/support/desktop/RecordingApp.h"

#include "platform/bundle/Bundle.h"
#include "platform/text/Error.h"
#include "tests/support/desktop/Files.h"

#include <QDir>
#include <QProcess>

RecordingApp::RecordingApp(const QString &identifier, const Options &options) : m_identifier(identifier) {
    // A copy of its own, so that a process can be told from that of another application.
    QDir().mkpath(folder() + "/launches");
    // QFile::copy does not overwrite, so a second application of the same identifier in one home
    // folder throws.
    if (!QFile::copy(Bundle::contentsPath("Tests/recorder"), program()))
        throw Error("Cannot install " + program());

    const QStringList lines{"[Desktop Entry]",
                            "Type=Application",
                            "Name=" + (options.name.isEmpty() ? identifier : options.name),
                            "Exec=" + program() + ' ' + options.arguments,
                            "MimeType=" + options.mimeTypes.join(';'),
                            QString(options.extraLines).replace("@PROGRAM@", program()),
                            ""};
    writeFile(desktopFile(), lines.join('\n').toUtf8());
    // Refreshes the cache through which desktops find applications by MIME type.
    QProcess::execute("update-desktop-database", {"--quiet", QFileInfo(desktopFile()).path()});
}

QString RecordingApp::folder() const {
    return homePath("apps/" + m_identifier);
}

QString RecordingApp::desktopFile() const {
    return homePath(".local/share/applications/" + m_identifier + ".desktop");
}

QString RecordingApp::program() const {
    return folder() + '/' + m_identifier;
}

void RecordingApp::thenRun(const QString &command) const {
    writeFile(folder() + "/then.sh", command.toUtf8());
}

QList<RecordingApp::Launch> RecordingApp::launches() const {
    QList<Launch> launches;
    // The file names are the start times in nanoseconds, so sorting by name gives the order in
    // time while they have equally many digits.
    for (const QFileInfo &file : QDir(folder() + "/launches").entryInfoList(QDir::Files, QDir::Name)) {
        // The fields end in NUL: the working directory, the number of arguments, the arguments,
        // then the environment. With a count of 2, fields 2 and 3 are arguments and the variables
        // begin at field 4. The last NUL leaves an empty field, which is dropped.
        QStringList fields = QString::fromUtf8(QByteArrayView(readFile(file.filePath()))).split(QChar(0));
        fields.removeLast();
        Launch launch{.workingDirectory = fields[0], .nanoseconds = file.baseName().toLongLong()};
        launch.arguments = fields.mid(2, fields[1].toInt());
        // Only the first equals sign divides, so A=b=c gives A the value b=c.
        for (const QString &variable : fields.mid(2 + launch.arguments.size()))
            launch.environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        launches.append(launch);
    }
    return launches;
}
