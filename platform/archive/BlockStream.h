#pragma once

#include "platform/files/File.h"

// The outer layer of an archive ("pbze"): bytes cut into blocks that are each compressed on their own, so that no more
// than one block is ever in memory.

class BlockStreamWriter {
public:
    static constexpr qsizetype blockSize = 1 << 20;

    explicit BlockStreamWriter(File file);

    void write(QByteArrayView bytes);
    /// Writes the last block and waits for the disk.
    void finish();

private:
    void writeBlock();

    File m_file;
    QByteArray m_block;
};

/// Throws an Error for a stream that is foreign, damaged or cut off.
class BlockStreamReader {
public:
    explicit BlockStreamReader(File file);

    bool atEnd();
    /// Between one byte and `most`. They are valid until the next call.
    QByteArrayView readSome(quint64 most);
    QByteArray read(qsizetype count);
    /// Blocks that lie wholly inside are passed over without being decoded.
    void skip(quint64 count);
    /// Of the file, not of what it holds.
    qint64 size() const { return m_file.size(); }
    /// How much of the file has been read.
    qint64 consumed() const { return m_consumed; }

private:
    /// Reads the next block's header, and its payload unless the block lies wholly within `skipped` bytes. Returns the
    /// size of a block passed over, else 0.
    quint64 nextBlock(quint64 skipped);

    File m_file;
    quint64 m_blockSize = 0;
    QByteArray m_block;
    qsizetype m_position = 0;
    qint64 m_consumed = 0;
};
