/*
 * Pairs the text for the user with a kind, so that refreshProfiles() can tell a denied folder from
 * other failures.
 */
#pragma once

#include "platform/text/Error.h"

/// A folder of a browser could not be listed.
class ProfileDiscoveryError : public Error {
public:
    enum class Kind { accessDenied, readFailed };

    static ProfileDiscoveryError accessDenied(const QString &path);
    static ProfileDiscoveryError readFailed(const QString &path, const QString &reason);

    Kind kind() const { return m_kind; }

private:
    ProfileDiscoveryError(Kind kind, const QString &text) : Error(text), m_kind(kind) {}

    Kind m_kind;
};
