#pragma once

#include "platform/process/Task.h"
#include "platform/url/URL.h"

#include <QStringList>

struct Update {
    QString version;
    qint64 build;
    URL downloadPage;
};

/// Reads a feed of releases. It never fetches or runs a release; the user is sent to its page.
///
/// The feed is a JSON array of {"version": "4.5.0", "build": 450, "page": "https://…", "channel": "beta"}, in which a
/// release without a channel is for everyone.
class Updater {
public:
    Updater(QString feed, QStringList allowedChannels)
        : m_feed(std::move(feed)), m_allowedChannels(std::move(allowedChannels)) {}

    /// The address that the build was given; empty when it was given none.
    static QString builtInFeed();

    bool canCheckForUpdates() const { return !m_feed.isEmpty(); }
    /// The newest release that is newer than this build. Throws an Error when the feed is unreachable or malformed.
    Task<std::optional<Update>> checkForUpdates() const;

private:
    QString m_feed;
    QStringList m_allowedChannels;
};
