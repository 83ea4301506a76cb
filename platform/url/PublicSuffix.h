#pragma once

#include <QString>

/// An IPv4 address, or any host with a colon.
bool isIPAddress(const QString &host);

/// The shortest parent of the host, or the host itself, that somebody can own: the public suffix with one more label,
/// by the system's public suffix list. Empty for a host that is a public suffix or an IP address.
QString registrableDomain(const QString &host);
