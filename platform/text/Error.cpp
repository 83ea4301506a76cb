#include "platform/text/Error.h"

Error::Error(const QString &description) : std::runtime_error(description.toStdString()), m_description(description) {}

Error Error::fromErrno(const QString &what, int errorNumber) {
    return Error(what + ": " + qt_error_string(errorNumber));
}

QString localizedDescription(const std::exception &error) {
    const auto *ours = dynamic_cast<const Error *>(&error);
    return ours ? ours->localizedDescription() : QString::fromUtf8(error.what());
}
