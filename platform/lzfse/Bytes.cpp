/*
 * Converts numbers to and from little-endian bytes, and throws the common error for damaged input.
 */
#include "platform/lzfse/Bytes.h"

#include "platform/text/Localized.h"

void failDamaged() {
    throw Error(localized("The file is damaged."));
}

quint64 ByteReader::number(int size) {
    // Throws before the loop when fewer than `size` bytes are left.
    const QByteArrayView taken = bytes(size);
    quint64 value = 0;
    for (int index = 0; index < size; ++index)
        value |= quint64(quint8(taken[index])) << 8 * index;
    return value;
}

void appendNumber(QByteArray &bytes, quint64 value, int size) {
    for (int index = 0; index < size; ++index)
        bytes.append(char(value >> 8 * index));
}
