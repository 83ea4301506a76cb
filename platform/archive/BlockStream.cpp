/*
 * Writes and reads a "pbze" stream: a magic and a block size, then blocks that each carry their
 * raw size, their stored size and their payload. The writer gathers bytes until a block is full,
 * so finish() has to follow the last write or the remainder is lost. The reader holds one decoded
 * block with a position in it, and nextBlock replaces it when it is used up.
 */
#include "platform/archive/BlockStream.h"

#include "platform/lzfse/Bytes.h"
#include "platform/lzfse/Lzfse.h"

#include <QtEndian>

namespace {

constexpr char magic[] = "pbze";
constexpr quint64 largestBlockSize = 128 << 20;

QByteArray packSize(quint64 size) {
    QByteArray bytes(sizeof size, Qt::Uninitialized);
    qToBigEndian(size, bytes.data());
    return bytes;
}

quint64 readSize(ByteReader &input, quint64 largest) {
    const auto size = qFromBigEndian<quint64>(input.bytes(8).data());
    // Refusing zero means that each block moves the reader on, and leaves 0 free as nextBlock's
    // sign that nothing was passed over.
    requireIntact(size >= 1 && size <= largest);
    return size;
}

} // namespace

BlockStreamWriter::BlockStreamWriter(File file) : m_file(std::move(file)) {
    m_file.write(magic + packSize(blockSize));
}

void BlockStreamWriter::write(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        // With 1,000,000 bytes gathered, a write of 100,000 first adds 48,576 to fill the block of
        // 1,048,576, and the other 51,424 start the next.
        const qsizetype count = std::min(bytes.size(), blockSize - m_block.size());
        m_block.append(bytes.first(count));
        bytes = bytes.sliced(count);
        if (m_block.size() == blockSize)
            writeBlock();
    }
}

void BlockStreamWriter::finish() {
    if (!m_block.isEmpty())
        writeBlock();
    m_file.sync();
}

void BlockStreamWriter::writeBlock() {
    const QByteArray block = std::exchange(m_block, {});
    const QByteArray packed = Lzfse::encode(block);
    // Equal sizes mean that the block is stored as it is.
    const QByteArray &payload = packed.size() < block.size() ? packed : block;
    m_file.write(packSize(block.size()) + packSize(payload.size()) + payload);
}

BlockStreamReader::BlockStreamReader(File file) : m_file(std::move(file)) {
    const QByteArray bytes = m_file.read(12);
    m_consumed = bytes.size();
    ByteReader header(bytes);
    requireIntact(header.bytes(4) == magic);
    m_blockSize = readSize(header, largestBlockSize);
}

// Not a mere query: when the current block is used up, this loads the next one, and only finding
// none means the end.
bool BlockStreamReader::atEnd() {
    if (m_position < m_block.size())
        return false;
    nextBlock(0);
    return m_block.isEmpty();
}

quint64 BlockStreamReader::nextBlock(quint64 skipped) {
    // Emptied first, because an empty block after a return of 0 is how callers recognise the end
    // of the file.
    m_block.clear();
    m_position = 0;
    const QByteArray bytes = m_file.read(16);
    if (bytes.isEmpty())
        return 0;
    ByteReader header(bytes);
    const auto rawSize = qsizetype(readSize(header, m_blockSize));
    // A writer might keep a stream that came out a little longer than its input.
    const auto payloadSize = qsizetype(readSize(header, m_blockSize + m_blockSize / 8 + 1024));
    m_consumed += bytes.size() + payloadSize;
    if (quint64(rawSize) <= skipped) {
        requireIntact(m_file.skip(payloadSize));
        return rawSize;
    }
    const QByteArray payload = m_file.read(payloadSize);
    requireIntact(payload.size() == payloadSize);
    m_block = payloadSize == rawSize ? payload : Lzfse::decode(payload, rawSize);
    return 0;
}

QByteArrayView BlockStreamReader::readSome(quint64 most) {
    // The check also loads a block when needed, so at least one byte is ready below.
    requireIntact(!atEnd());
    const auto count = qsizetype(std::min<quint64>(most, m_block.size() - m_position));
    m_position += count;
    return QByteArrayView(m_block).sliced(m_position - count, count);
}

void BlockStreamReader::skip(quint64 count) {
    while (count > 0) {
        // In blocks of 1 MiB, skipping 2.5 MiB from 0.75 MiB into a block uses up the remaining
        // 0.25, passes over two whole blocks and decodes a third for the last 0.25.
        if (m_position == m_block.size()) {
            const quint64 passed = nextBlock(count);
            count -= passed;
            // Nothing passed over and nothing loaded means that the file ended too early; without
            // this the loop would not stop.
            requireIntact(passed > 0 || !m_block.isEmpty() || count == 0);
            continue;
        }
        count -= readSome(count).size();
    }
}

QByteArray BlockStreamReader::read(qsizetype count) {
    QByteArray bytes;
    while (bytes.size() < count)
        bytes.append(readSome(count - bytes.size()));
    return bytes;
}
