#pragma once

#include "platform/process/Process.h"
#include "platform/url/URL.h"

/// What to start, and how.
struct LaunchRequest {
    /// Of a desktop entry or a plain executable.
    QString path;
    /// Finds the entry when it is no longer at `path`.
    QString identifier;
    QList<URL> urls;
    /// These go before the links.
    QByteArrayList options;
    /// Empty, or an option that goes before each link.
    QByteArray linkOption;
    /// Whether one command line may carry several links, for a program that is known better than its entry says.
    std::optional<bool> takesSeveralLinks;
    /// Desktop actions in order of preference. The first that the entry has and that can take the links is run.
    QStringList actions;
    /// Lets the application take the focus; empty when it should not.
    QString activationToken;
    /// By link: the files that exist once the program that got that link has started, or the bus has handed it on;
    /// see `Command::marks`. Empty, or as long as `urls`.
    QList<QByteArrayList> marks;

    QByteArrayList allMarks() const;
};

/// The environment of a launched program.
QProcessEnvironment launchEnvironment(const QString &activationToken);

/// Starts the application, detached and with no shell in between; one that is activated over the bus is asked there.
/// Throws an Error with the reason when that fails.
Task<> launch(LaunchRequest request);
