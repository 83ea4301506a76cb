#pragma once

#include <QHash>
#include <QStringList>

/// An installed application that writes down how it was started.
class RecordingApp {
public:
    struct Options {
        /// Empty: the identifier.
        QString name;
        QStringList mimeTypes{"x-scheme-handler/http", "x-scheme-handler/https"};
        /// What follows the program in "Exec".
        QString arguments = "%U";
        /// Further lines of the desktop entry; "@PROGRAM@" stands for the program.
        QString extraLines = "Categories=Network;WebBrowser;";
    };

    struct Launch {
        /// Without the program itself.
        QStringList arguments;
        QHash<QString, QString> environment;
        QString workingDirectory;
        /// Of CLOCK_MONOTONIC, read when the program began.
        qint64 nanoseconds;
    };

    /// GIO notices new applications only after a while, so install them before anything lists applications.
    explicit RecordingApp(const QString &identifier) : RecordingApp(identifier, Options()) {}
    RecordingApp(const QString &identifier, const Options &options);

    const QString &identifier() const { return m_identifier; }
    QString desktopFile() const;
    QString program() const;

    /// A shell command that the application runs as its child after recording: "sleep 60" keeps it running, and
    /// "xdg-open …" makes it the sender of a link.
    void thenRun(const QString &command) const;

    /// Oldest first.
    QList<Launch> launches() const;

private:
    QString folder() const;

    QString m_identifier;
};
