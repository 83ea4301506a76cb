#pragma once

#include <QString>

#include <optional>

/// The host that a browser reads in the host part of a link, as it would write it: https://url.spec.whatwg.org/#hosts
/// In a special scheme a name in lower-case Punycode and an address in its one form; in any other the text itself,
/// percent-encoded. None for a host that a browser refuses.
std::optional<QString> browsersHost(const QString &host, bool isSpecialScheme);

/// A name with each Punycode label decoded.
QString unicodeHost(const QString &host);
/// A name as an address bar shows it: a label in Unicode unless its scripts could pass for another name.
QString displayedHost(const QString &host);
