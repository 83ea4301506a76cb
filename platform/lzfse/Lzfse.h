#pragma once

#include <QByteArray>

/// LZFSE compression: copies of earlier output and literal bytes, both entropy-coded.
namespace Lzfse {

/// For input of up to 2 GiB. The stream can be longer than input that does not repeat itself.
QByteArray encode(QByteArrayView input);

/// Throws an Error unless the stream is sound and decodes to exactly `size` bytes.
QByteArray decode(QByteArrayView stream, qsizetype size);

} // namespace Lzfse
