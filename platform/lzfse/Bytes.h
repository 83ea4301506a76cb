#pragma once

#include <QByteArray>

/// Throws the Error for input that breaks its format.
[[noreturn]] void failDamaged();

inline void requireIntact(bool condition) {
    if (!condition) [[unlikely]]
        failDamaged();
}

/// Takes bytes from the front of a buffer. Running past its end throws.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : m_rest(bytes) {}

    bool atEnd() const { return m_rest.isEmpty(); }

    QByteArrayView bytes(quint64 count) {
        requireIntact(count <= quint64(m_rest.size()));
        const QByteArrayView taken = m_rest.first(qsizetype(count));
        m_rest = m_rest.sliced(qsizetype(count));
        return taken;
    }

    /// Little-endian, of up to 8 bytes.
    quint64 number(int size);

private:
    QByteArrayView m_rest;
};

/// Little-endian, of up to 8 bytes.
void appendNumber(QByteArray &bytes, quint64 value, int size);
