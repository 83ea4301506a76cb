/*
 * Keeps two versions of an error's sentence, one whole and one with its private parts masked. The
 * free functions find them by a dynamic_cast, and fall back on what() for other exceptions.
 */
#include "platform/text/Error.h"

// what() carries the whole sentence, private parts included, so a log has to use
// publicDescription().
Error::Error(const QString &description, const QStringList &privateParts)
    : std::runtime_error(description.toStdString()), m_description(description), m_publicDescription(description) {
    for (const QString &part : privateParts) {
        // An empty part would match between all characters and scatter the mask through the
        // sentence.
        if (!part.isEmpty())
            m_publicDescription.replace(part, "<private>");
    }
}

Error Error::fromErrno(const QString &what, int errorNumber) {
    Error error(what + ": " + qt_error_string(errorNumber));
    error.m_errorNumber = errorNumber;
    return error;
}

QString localizedDescription(const std::exception &error) {
    const auto *ours = dynamic_cast<const Error *>(&error);
    return ours ? ours->localizedDescription() : QString::fromUtf8(error.what());
}

QString publicDescription(const std::exception &error) {
    const auto *ours = dynamic_cast<const Error *>(&error);
    return ours ? ours->publicDescription() : QString::fromUtf8(error.what());
}
