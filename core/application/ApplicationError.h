#pragma once

#include "platform/text/Error.h"

/// The error that alerts show.
class ApplicationError : public Error {
public:
    enum class Kind { internalError, userError };

    /// Something failed that should have worked.
    static ApplicationError internalError(const QString &text, const QStringList &privateParts = {}) {
        return {Kind::internalError, text, privateParts};
    }
    /// What the user asked for is refused.
    static ApplicationError userError(const QString &text) { return {Kind::userError, text}; }

    Kind kind() const { return m_kind; }

private:
    ApplicationError(Kind kind, const QString &text, const QStringList &privateParts = {})
        : Error(text, privateParts), m_kind(kind) {}

    Kind m_kind;
};
