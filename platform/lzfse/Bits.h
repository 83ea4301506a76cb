#pragma once

#include "platform/lzfse/Bytes.h"

#include <QtEndian>

#include <cstring>

// A run of bytes counts as one long little-endian number. No field is wider than 32 bits.

namespace Lzfse {

constexpr quint64 lowBits(quint64 value, int count) {
    return value & ((quint64(1) << count) - 1);
}

/// The position must lie within the bytes or at their end; bits beyond it read as 0.
inline quint32 bitsAt(QByteArrayView bytes, qsizetype position, int count) {
    const qsizetype offset = position >> 3;
    quint64 word = 0;
    if (bytes.size() - offset >= 8) [[likely]]
        std::memcpy(&word, bytes.data() + offset, 8);
    else if (offset < bytes.size())
        std::memcpy(&word, bytes.data() + offset, bytes.size() - offset);
    return quint32(lowBits(qFromLittleEndian(word) >> (position & 7), count));
}

/// Reads from the top down, so it gives a BitWriter's fields in reverse.
class BackwardBitReader {
public:
    BackwardBitReader(QByteArrayView bytes, int pad) : m_bytes(bytes), m_position(8 * bytes.size()) {
        requireIntact(take(pad) == 0);
    }

    quint32 take(int count) {
        m_position -= count;
        requireIntact(m_position >= 0);
        return bitsAt(m_bytes, m_position, count);
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_position;
};

class BitWriter {
public:
    explicit BitWriter(QByteArray &output) : m_output(output) {}

    void put(quint32 value, int count) {
        m_pending |= lowBits(value, count) << m_count;
        m_count += count;
        if (m_count < 32)
            return;
        const quint32 word = qToLittleEndian(quint32(m_pending));
        m_output.append(reinterpret_cast<const char *>(&word), sizeof word);
        m_pending >>= 32;
        m_count -= 32;
    }

    /// Fills the last byte with zero bits and returns their number, the pad.
    int finish() {
        appendNumber(m_output, m_pending, (m_count + 7) / 8);
        return -m_count & 7;
    }

private:
    QByteArray &m_output;
    quint64 m_pending = 0;
    int m_count = 0;
};

} // namespace Lzfse
