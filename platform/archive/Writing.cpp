#include "platform/archive/Archive.h"
#include "platform/archive/BlockStream.h"
#include "platform/archive/EntryHeader.h"
#include "platform/files/Files.h"
#include "platform/text/Error.h"

namespace {

File createArchive(const QString &path) {
    try {
        return File::create(path);
    } catch (const Error &error) {
        throw Error("Failed to create write file stream: " + error.localizedDescription());
    }
}

void writeEntry(BlockStreamWriter &output, const QDir &root, const QString &path) {
    const QFileInfo item(root.filePath(path));
    output.write(EntryHeader::describe(item, path));
    if (item.isDir()) {
        for (const QString &name : Files::names(item.filePath()))
            writeEntry(output, root, path.isEmpty() ? name : path + '/' + name);
        return;
    }
    File input = File::open(item.filePath());
    for (QByteArray chunk; !(chunk = input.read(BlockStreamWriter::blockSize)).isEmpty();)
        output.write(chunk);
}

} // namespace

void Archive::write(const QString &archive, const QString &folder) {
    BlockStreamWriter output(createArchive(archive));
    writeEntry(output, folder, {});
    output.finish();
}
