#pragma once

#include "platform/lzfse/Bytes.h"

#include <cstring>

namespace Lzfse {

/// What a stream has decoded to so far. It refuses to grow beyond its buffer or to copy from before its start.
class Output {
public:
    explicit Output(QByteArray &buffer) : m_data(buffer.data()), m_capacity(buffer.size()) {}

    qsizetype size() const { return m_size; }

    void append(QByteArrayView bytes) {
        if (!bytes.isEmpty())
            std::memcpy(grow(bytes.size()), bytes.data(), bytes.size());
    }

    void appendMatch(int length, int distance) {
        requireIntact(distance >= 1 && distance <= m_size);
        char *target = grow(length);
        // Byte by byte: a match that is longer than its distance repeats itself.
        for (int index = 0; index < length; ++index)
            target[index] = target[index - distance];
    }

private:
    char *grow(qsizetype count) {
        requireIntact(count <= m_capacity - m_size);
        m_size += count;
        return m_data + m_size - count;
    }

    char *m_data;
    qsizetype m_capacity;
    qsizetype m_size = 0;
};

} // namespace Lzfse
