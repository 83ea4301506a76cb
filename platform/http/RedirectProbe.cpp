/*
 * Finds out where a link redirects, one hop at a time, from the headers of the answer alone.
 * probeRedirect() builds one request and sends it as HEAD, then as GET if the server answers with
 * an error status. readHeaders() ends each transfer early, and locationText() makes the header's
 * bytes a string to resolve against the link asked for. The time limit applies to each attempt, so
 * both together can take twice as long.
 */
#include "platform/http/RedirectProbe.h"

#include "platform/bundle/Bundle.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

struct Answer {
    // Stays 0 until an HTTP answer has come.
    int status = 0;
    QByteArray location;
};

QNetworkAccessManager &network() {
    // Created on first use, when the application object must exist. As its child, the manager is
    // destroyed with the application and not later among the statics.
    static auto *manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QNetworkRequest requestFor(const URL &url) {
    QNetworkRequest request(QUrl::fromEncoded(url.absoluteString().toUtf8()));
    request.setHeader(QNetworkRequest::UserAgentHeader, "Nadrix/" + Bundle::version());
    // Otherwise Qt would follow the redirect itself and the Location header would not be seen
    // here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto attribute :
         {QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::CookieSaveControlAttribute,
          QNetworkRequest::AuthenticationReuseAttribute})
        request.setAttribute(attribute, QNetworkRequest::Manual);
    return request;
}

/// Hangs up as soon as the headers are there.
Task<Answer> readHeaders(QNetworkReply *reply, std::chrono::milliseconds timeLimit) {
    Answer answer;
    const auto takeHeaders = [&answer, reply] {
        answer = {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("Location")};
    };
    QTimer deadline;
    deadline.callOnTimeout(reply, &QNetworkReply::abort);
    deadline.start(timeLimit);
    // The timer is the context, so the connection ends with it. It is declared after the answer
    // and therefore destroyed first, which keeps the handler from writing to an answer that is
    // gone.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &deadline, takeHeaders);
    // Queued, so that the abort waits until the signal's direct handlers, takeHeaders among them,
    // have run.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, &QNetworkReply::abort, Qt::QueuedConnection);
    co_await qCoro(reply, &QNetworkReply::finished);
    reply->deleteLater();
    if (answer.status == 0)
        takeHeaders();
    // Checked before the error, because the abort above leaves a cancellation error on a good
    // answer too. Only without a status does that error mean that the deadline struck.
    if (answer.status != 0)
        co_return answer;
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw Error("The request timed out.");
    // Qt's sentence can quote the link, which does not belong in the log.
    throw Error(QVariant::fromValue(reply->error()).toString());
}

/// Servers send UTF-8 unescaped, and now and then another encoding.
QString locationText(const QByteArray &bytes) {
    // Bytes that are not valid UTF-8 turn into replacement characters and do not survive the way
    // back.
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        return QString::fromUtf8(bytes);
    QByteArray text;
    // Escapes single bytes without deciding on an encoding: "/caf" followed by the byte E9 becomes
    // "/caf%E9".
    for (const char byte : bytes)
        text += byte & 0x80 ? QByteArray(1, byte).toPercentEncoding() : QByteArray(1, byte);
    return QString::fromLatin1(text);
}

} // namespace

Task<std::optional<URL>> probeRedirect(URL url, std::chrono::milliseconds timeLimit) {
    const QNetworkRequest request = requestFor(url);
    // HEAD does not use up a link that works only once, but some servers refuse it.
    Answer answer = co_await readHeaders(network().head(request), timeLimit);
    if (answer.status >= 400)
        answer = co_await readHeaders(network().get(request), timeLimit);
    // The division keeps the first digit: 302 gives 3 and goes on, 200 gives 2 and means no
    // redirect.
    if (answer.status / 100 != 3 || answer.location.isEmpty())
        co_return std::nullopt;

    QString location = locationText(answer.location);
    // As in a browser: https://www.rfc-editor.org/rfc/rfc9110#section-10.2.2
    if (const auto &fragment = url.components().percentEncodedFragment(); fragment && !location.contains('#'))
        location += '#' + *fragment;
    // The header may hold a relative reference; "/login" keeps the scheme and host of the link
    // asked for.
    const auto target = url.resolving(location);
    if (!target)
        throw Error("The redirect names no URL.");
    co_return target;
}
