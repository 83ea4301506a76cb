#pragma once

#include <QList>

class BlockStreamReader;
class QFileInfo;

/// What extraction needs of an entry's header ("AA01"). Owners, modes and times are never applied, so they are not
/// kept.
struct EntryHeader {
    enum Type : quint64 { file = 'F', folder = 'D', metadata = 'M' };

    struct Blob {
        quint64 size;
        /// Else it is something like extended attributes.
        bool isContent;
    };

    Type type{};
    /// As the archive gives it, unchecked. Empty for the root.
    QByteArray path;
    /// Their bytes follow the header in this order.
    QList<Blob> blobs;
    /// The SHA-256 of the content. Nadrix writes one for every file; other writers and older versions may not.
    QByteArray digest;

    static EntryHeader read(BlockStreamReader &input);
    /// The header for a file, with the digest of its content, or for a folder, which bears `path` in the archive.
    static QByteArray describe(const QFileInfo &item, const QString &path, const QByteArray &digest = {});
};
