/*
 * Moves length-prefixed JSON messages over C streams. A read takes the length, then the payload,
 * then decodes it, and the kind of NativeReadError tells at which stage it failed. Writing goes
 * the other way and reports a failure only through the log and the stream's flag.
 */
#include "native-host/protocol/Frames.h"

#include <QtEndian>

using enum NativeReadError::Kind;

namespace {

constexpr quint32 longestPayload = 0xFFFFF;

QByteArray readExactly(qsizetype size, std::FILE *input) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype count = 0; count < size;) {
        // The flags stick, so an interrupted read would otherwise look like a failure on the next
        // pass.
        std::clearerr(input);
        count += qsizetype(std::fread(bytes.data() + count, 1, size - count, input));
        if (count == size)
            break;
        // Only an end before the first byte is a clean one. Two of the four length bytes give
        // "Short read 2/4 before EOF" instead.
        if (std::feof(input) && count == 0)
            throw NativeReadError(eof);
        if (std::feof(input))
            throw NativeReadError(malformed, formatted("Short read %lld/%lld before EOF", {count, size}));
        if (std::ferror(input) && errno != EINTR)
            throw NativeReadError(malformed, formatted("stdin error after %lld bytes", {count}));
    }
    return bytes;
}

QByteArray readPayload(std::FILE *input) {
    const auto length = qFromLittleEndian<quint32>(readExactly(sizeof(quint32), input).constData());
    if (length == 0 || length > longestPayload)
        throw NativeReadError(invalidFrame, formatted("Invalid message length: %lld", {length}));
    try {
        return readExactly(length, input);
    } catch (const NativeReadError &error) {
        // Once a length has been read, an end with no payload byte is a cut-off frame, so eof must
        // not reach the caller as such.
        if (error.kind != eof)
            throw;
        throw NativeReadError(malformed, formatted("Unexpected EOF mid-payload, expected %lld bytes", {length}));
    }
}

} // namespace

NativeMessage readMessage(std::FILE *input) {
    // The whole payload is consumed before decoding, so after bad JSON the stream stands at the
    // next frame.
    const QByteArray payload = readPayload(input);
    try {
        return NativeMessage::decode(payload);
    } catch (const Error &error) {
        throw NativeReadError(malformed, "Failed to decode message: " + error.localizedDescription());
    }
}

void sendResponse(const NativeResponse &response, std::FILE *output) {
    const QByteArray payload = response.encode();
    const quint32 length = qToLittleEndian(quint32(payload.size()));
    std::fwrite(&length, sizeof length, 1, output);
    std::fwrite(payload.constData(), 1, payload.size(), output);
    std::fflush(output);
    // The error flag sticks, so one check covers both writes and the flush.
    if (std::ferror(output))
        hostLogger.error("Failed to send response: %s", Error::fromErrno("stdout"));
    else
        hostLogger.info("Sent response: success=%{bool}d", response.success);
}
