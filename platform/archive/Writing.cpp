/*
 * Packs a folder tree into one block stream, depth first: a folder's header comes before its
 * children, and a file's header, which carries its SHA-256 digest, comes directly before its
 * bytes. A file is therefore read twice, once for the digest and once for the content, in chunks
 * of the stream's block size. The stream is finished after the last entry.
 */
#include "platform/archive/Archive.h"
#include "platform/archive/BlockStream.h"
#include "platform/archive/EntryHeader.h"
#include "platform/files/Files.h"
#include "platform/text/Error.h"

#include <QCryptographicHash>

namespace {

File createArchive(const QString &path) {
    try {
        return File::create(path);
    } catch (const Error &error) {
        throw Error("Failed to create write file stream: " + error.localizedDescription());
    }
}

template <typename Use>
void readChunks(const QString &path, Use use) {
    File input = File::open(path);
    // An empty read ends the loop, so an empty file yields no chunk and its digest is that of no
    // data.
    for (QByteArray chunk; !(chunk = input.read(BlockStreamWriter::blockSize)).isEmpty();)
        use(chunk);
}

/// Read ahead, since the header that holds it comes first. The file is in the cache afterwards.
QByteArray digestOf(const QString &path) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    readChunks(path, [&](const QByteArray &chunk) { hash.addData(chunk); });
    return hash.result();
}

void writeEntry(BlockStreamWriter &output, const QDir &root, const QString &path) {
    const QFileInfo item(root.filePath(path));
    if (item.isDir()) {
        output.write(EntryHeader::describe(item, path));
        // The root's path is empty, so its children get bare names: "a", and below it "a/b",
        // without a leading slash.
        for (const QString &name : Files::names(item.filePath()))
            writeEntry(output, root, path.isEmpty() ? name : path + '/' + name);
        return;
    }
    output.write(EntryHeader::describe(item, path, digestOf(item.filePath())));
    readChunks(item.filePath(), [&](const QByteArray &chunk) { output.write(chunk); });
}

} // namespace

void Archive::write(const QString &archive, const QString &folder) {
    BlockStreamWriter output(createArchive(archive));
    writeEntry(output, folder, {});
    output.finish();
}
