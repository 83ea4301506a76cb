/*
 * Formats a message, with its private arguments hidden or hashed, and hands the result to the
 * shared LogStore.
 */
#include "platform/log/Logger.h"

#include "platform/bundle/Bundle.h"

#include <QCryptographicHash>
#include <QUuid>

namespace {

QString masked(const QString &text) {
    // Salted, or a short value could be found again by trying words.
    static const QByteArray salt = QUuid::createUuid().toRfc4122();
    // Twelve bytes of the hash give 16 Base64 characters without padding.
    const QByteArray hash = QCryptographicHash::hash(salt + text.toUtf8(), QCryptographicHash::Sha256);
    return "<mask.hash: '" + hash.left(12).toBase64() + "'>";
}

QString rendered(const FormatArgument &argument, QStringView marker) {
    if (marker.contains(u"mask.hash"))
        return masked(argument.text);
    if (marker == u"bool")
        return argument.text == "0" ? "false" : "true";
    // Numbers are public only by default: with a marker that lacks "public", a number that gets
    // here is hidden just as text is.
    const bool isPublic = marker.contains(u"public") || (argument.isNumber && marker.isEmpty());
    return isPublic ? argument.publicText.value_or(argument.text) : "<private>";
}

} // namespace

void Logger::log(LogLevel level, const char *format, FormatArguments arguments) const {
    LogStore::shared().append({QDateTime::currentDateTimeUtc(), level, m_subsystem ? m_subsystem : Bundle::identifier(),
                               m_category, formatted(format, arguments, rendered)});
}
