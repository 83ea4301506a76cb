#include "platform/client/NadrixClient.h"

#include "platform/bundle/Bundle.h"
#include "platform/bus/BusNames.h"
#include "platform/process/Process.h"
#include "platform/text/Localized.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace {

RefusedError refusal(const QString &reason) {
    //: A companion program could not pass a link on. The argument is the reason.
    return RefusedError(localized("Nadrix did not accept the link. %@", reason));
}

} // namespace

Task<> openWithNadrix(QList<URL> urls, std::chrono::milliseconds timeLimit) {
    if (urls.isEmpty())
        co_return;

    // The command knows how to start Nadrix, whether or not the bus does.
    Command command{.arguments = {QFile::encodeName(Bundle::prefixPath("bin/nadrix")), "--"}};
    for (const URL &url : urls) {
        // It would read such a link as a path.
        if (url.scheme().isEmpty())
            throw Error(localized("Cannot parse '%@' as valid URL.", url.absoluteString()));
        command.arguments.append(url.absoluteString().toUtf8());
    }
    Task<ProcessResult> running = runProcess(command, {.timeLimit = timeLimit});
    const ProcessResult result = co_await running;
    if (result.timedOut) {
        //: A companion program could not pass a link on.
        throw NoAnswerError(localized("Nadrix did not answer in time."));
    }
    if (result.exitCode != 0)
        throw refusal(QString::fromUtf8(result.standardError).trimmed());
}

Task<> openWithRegisteredNadrix(URL url, std::chrono::milliseconds timeLimit) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(BusNames::service, BusNames::objectPath, BusNames::applicationInterface, "Open");
    call << QStringList(url.absoluteString()) << QVariantMap();
    const QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, int(timeLimit.count()));
    const QDBusMessage reply = co_await pending;
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw refusal(reply.errorMessage());
}
