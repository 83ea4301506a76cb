#pragma once

#include "platform/lzfse/Bytes.h"
#include "platform/lzfse/Lzfse.h"
#include "tests/support/Testing.h"

// Archives put together by hand, so that they can hold what Archive::write() never writes.

inline QByteArray sample(const QString &name) {
    return readFile(sourcePath("tests/platform/archive/samples/" + name));
}

inline QByteArray littleEndian(quint64 value, int size) {
    QByteArray bytes;
    appendNumber(bytes, value, size);
    return bytes;
}

inline QByteArray bigEndian(quint64 value) {
    QByteArray bytes = littleEndian(value, 8);
    std::ranges::reverse(bytes);
    return bytes;
}

inline QByteArray entry(char type, const QByteArray &path, const QByteArray &otherFields = {}) {
    const QByteArray fields = QByteArray("TYP1") + type + "PATP" + littleEndian(path.size(), 2) + path + otherFields;
    return "AA01" + littleEndian(fields.size() + 6, 2) + fields;
}

inline QByteArray fileEntry(const QByteArray &path, const QByteArray &content, const QByteArray &otherFields = {}) {
    return entry('F', path, otherFields + "DATB" + littleEndian(content.size(), 4)) + content;
}

/// The entries in one block that is not compressed.
inline QByteArray storedArchive(const QByteArray &entries) {
    return "pbze" + bigEndian(4 << 20) + bigEndian(entries.size()) + bigEndian(entries.size()) + entries;
}

/// A backup as another writer would pack it: the root folder, then each member.
inline QByteArray forgedBackup(const QMap<QString, QByteArray> &members) {
    QByteArray entries = entry('D', "");
    for (const QString &name : members.keys())
        entries += fileEntry(name.toUtf8(), members[name]);
    return storedArchive(entries);
}

/// The entries, followed by `mebibytes` of zeros that the last of them declares as its content. Every block of zeros
/// is the same few hundred bytes.
inline QByteArray zeroBomb(const QByteArray &entries, int mebibytes) {
    constexpr int block = 1 << 20;
    const QByteArray zeros = Lzfse::encode(QByteArray(block, '\0'));
    QByteArray archive = "pbze" + bigEndian(block) + bigEndian(entries.size()) + bigEndian(entries.size()) + entries;
    for (int count = 0; count < mebibytes; ++count)
        archive += bigEndian(block) + bigEndian(zeros.size()) + zeros;
    return archive;
}

/// A file entry whose content follows, `size` bytes of it.
inline QByteArray declaredFile(const QByteArray &path, quint64 size) {
    return entry('F', path, "DATC" + littleEndian(size, 8));
}

/// The entries of an archive whose blocks are all whole, decoded: the inverse of storedArchive().
inline QByteArray entryStream(const QByteArray &archive) {
    const auto sizeAt = [&](qsizetype offset) {
        QByteArray bytes = archive.mid(offset, 8);
        std::ranges::reverse(bytes);
        ByteReader reader(bytes);
        return qsizetype(reader.number(8));
    };
    QByteArray entries;
    for (qsizetype offset = 12; offset < archive.size();) {
        const qsizetype rawSize = sizeAt(offset), payloadSize = sizeAt(offset + 8);
        const QByteArray payload = archive.mid(offset + 16, payloadSize);
        entries += rawSize == payloadSize ? payload : Lzfse::decode(payload, rawSize);
        offset += 16 + payloadSize;
    }
    return entries;
}
