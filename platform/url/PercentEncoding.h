#pragma once

#include <QByteArray>
#include <QString>

/// The places in a URL, which differ in the characters they allow: https://www.rfc-editor.org/rfc/rfc3986#section-3
enum class URLPart { user, password, host, path, query, queryName, queryValue, fragment };

/// Whether a "%" and two hexadecimal digits stand there.
bool isEscapeAt(const QByteArray &bytes, qsizetype index);
/// Encodes plain bytes for a part; a "%" is data like any other.
QString percentEncoded(const QByteArray &bytes, URLPart part);
/// Encodes only what is not yet correctly encoded; existing escapes stay as they are.
QString percentRepaired(const QString &text, URLPart part);

QByteArray percentDecodedBytes(const QString &text);
QString percentDecoded(const QString &text);
