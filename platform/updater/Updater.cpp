/*
 * Downloads the release feed and picks from it the highest build that is above the running one and
 * in an allowed channel. checkForUpdates() starts check(), which awaits download() and hands the
 * bytes to newestUpdate(). A failure at any step travels out of the task as an exception, whereas
 * an empty result means that nothing newer was found.
 */
#include "platform/updater/Updater.h"

#include "platform/bundle/Bundle.h"
#include "platform/text/JsonReader.h"
#include "platform/text/Localized.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Limits the time without any data, not the length of the whole download.
constexpr int silenceLimitMilliseconds = 20'000;
constexpr qint64 largestFeed = 1 << 20;

Task<QByteArray> download(QString address) {
    // Deleted later, because this coroutine ends inside a signal of the manager's reply.
    const QScopedPointer<QNetworkAccessManager, QScopedPointerDeleteLater> network(new QNetworkAccessManager);
    network->setTransferTimeout(silenceLimitMilliseconds);
    QNetworkReply *reply = network->get(QNetworkRequest(QUrl(address)));
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        // Nothing is read before the end, so this counts all that has arrived. Aborting finishes
        // the reply with an error, which wakes the coroutine and makes it throw.
        if (reply->bytesAvailable() > largestFeed)
            reply->abort();
    });
    co_await qCoro(reply, &QNetworkReply::finished);
    if (reply->error() != QNetworkReply::NoError)
        throw Error(reply->errorString());
    co_return reply->readAll();
}

// The page, channel and build of each release are checked even if its channel is not allowed, so
// one bad entry fails the whole feed. The version is read only from a release that is taken.
std::optional<Update> newestUpdate(const QByteArray &feed, const QStringList &allowedChannels) {
    const QJsonValue releases = JsonReader::parse(feed);
    if (!releases.isArray())
        throw Error(localized("The update feed is not a list of releases."));

    std::optional<Update> newest;
    for (const QJsonValue element : releases.toArray()) {
        const JsonReader release(element);
        const auto page = URL::parse(release.required<QString>("page"));
        // A server must not make Nadrix open a file or a command.
        if (!page || !(page->hasScheme("https") || page->hasScheme("http")))
            throw Error(localized("The update feed names a download page that is no web address."));
        const auto channel = release.optional<QString>("channel");
        const auto build = release.required<qint64>("build");
        // The bar rises with each find: on build 440, a feed of 445, 450, 448 ends at 450. Of
        // equal builds the first stays.
        if ((!channel || allowedChannels.contains(*channel)) &&
            build > (newest ? newest->build : Bundle::build().toInt()))
            newest = Update{release.required<QString>("version"), build, *page};
    }
    return newest;
}

// Takes its parameters by value, because a reference could dangle once the coroutine is suspended.
Task<std::optional<Update>> check(QString feed, QStringList allowedChannels) {
    const QByteArray bytes = co_await download(feed);
    co_return newestUpdate(bytes, allowedChannels);
}

} // namespace

QString Updater::builtInFeed() {
    return NADRIX_UPDATE_FEED;
}

Task<std::optional<Update>> Updater::checkForUpdates() const {
    // check() gets copies of both fields, so the task does not need this object to stay alive.
    return check(m_feed, m_allowedChannels);
}
