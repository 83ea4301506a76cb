#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QtEndian>

inline QByteArray lengthPrefix(quint32 length) {
    QByteArray bytes(sizeof length, 0);
    qToLittleEndian(length, bytes.data());
    return bytes;
}

inline QByteArray frame(const QByteArray &payload) {
    return lengthPrefix(payload.size()) + payload;
}

/// The payloads of a stream. What is no whole frame is given as it is, length included.
inline QByteArrayList payloads(QByteArray stream) {
    QByteArrayList result;
    while (stream.size() >= 4) {
        const qsizetype length = qFromLittleEndian<quint32>(stream.constData());
        if (length > stream.size() - 4)
            break;
        result.append(stream.mid(4, length));
        stream.remove(0, 4 + length);
    }
    return stream.isEmpty() ? result : result << stream;
}
