#include "platform/archive/Archive.h"
#include "platform/archive/BlockStream.h"
#include "platform/archive/EntryHeader.h"
#include "platform/files/Files.h"
#include "platform/text/Localized.h"

namespace {

// Empty files and folders take up the disk too.
constexpr int mostEntries = 1000;
constexpr int deepestPath = 16;
// A store compresses to a tenth at best, apart from its empty pages.
constexpr quint64 compressionRatio = 100;
constexpr quint64 smallestLimit = 64 << 20;
constexpr quint64 largestLimit = 4ULL << 30;

/// Takes the content of an entry; none passes it over.
using Sink = std::function<void(QByteArrayView)>;

/// Reports any failure of an opening step by its reason.
template <typename Step>
auto opening(const QString &reason, Step step) {
    try {
        return step();
    } catch (const Error &) {
        throw Error(reason);
    }
}

bool staysInside(const QByteArray &path) {
    const QByteArrayList names = path.split('/');
    return names.size() <= deepestPath && path.isValidUtf8() && !path.contains('\0') &&
           std::ranges::none_of(names,
                                [](const QByteArray &name) { return name.isEmpty() || name == "." || name == ".."; });
}

/// Every entry is checked against the limits before any of its content is decoded, so a hostile archive is refused
/// at once. `room` is asked once the archive has proved to be one.
void readEntries(const QString &archive, const std::function<quint64()> &room,
                 const std::function<Sink(const EntryHeader &)> &sinkFor) {
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be opened.
    File file = opening(localized("Failed to create read file stream"), [&] { return File::open(archive); });
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be decompressed.
    auto input =
        opening(localized("Failed to create decompress stream"), [&] { return BlockStreamReader(std::move(file)); });
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be decoded.
    EntryHeader header = opening(localized("Failed to create decode stream"), [&] { return EntryHeader::read(input); });
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be extracted.
    const quint64 disk = opening(localized("Failed to create an extract stream"), room);

    const quint64 limit = Archive::unpackLimit(input.size());
    quint64 claimed = 0;
    for (int entries = 1;; ++entries) {
        if (entries > mostEntries)
            throw Error(localized("The archive holds too many files."));
        for (const EntryHeader::Blob &blob : header.blobs) {
            if (blob.size > limit - claimed)
                throw Error(localized("The archive unpacks to far more than a backup of its size can hold."));
            if (blob.size > disk - claimed)
                throw Error(localized("The archive holds more than the disk has room for."));
            claimed += blob.size;
        }
        const Sink sink = sinkFor(header);
        for (const EntryHeader::Blob &blob : header.blobs) {
            if (!sink || !blob.isContent) {
                input.skip(blob.size);
                continue;
            }
            for (quint64 rest = blob.size; rest > 0;) {
                const QByteArrayView bytes = input.readSome(rest);
                sink(bytes);
                rest -= bytes.size();
            }
        }
        if (input.atEnd())
            return;
        header = EntryHeader::read(input);
    }
}

/// No link is ever made, so a path that stays inside by its names cannot lead outside either.
Sink create(const QString &folder, const EntryHeader &header) {
    const bool isFolder = header.type == EntryHeader::folder;
    if (header.type == EntryHeader::metadata || (isFolder && header.path.isEmpty()))
        return {};
    if ((!isFolder && header.type != EntryHeader::file) || !staysInside(header.path))
        throw Error(localized("The archive holds an item that is not safe to unpack."));

    // Decoded with its folder in front, because Qt drops a byte order mark at the start of a text.
    const QString path = QString::fromUtf8(folder.toUtf8() + '/' + header.path);
    Files::createFolder(isFolder ? path : QFileInfo(path).path());
    if (isFolder)
        return {};
    return [file = std::make_shared<File>(File::create(path))](QByteArrayView bytes) { file->write(bytes); };
}

} // namespace

quint64 Archive::unpackLimit(qint64 archiveSize) {
    return std::min(largestLimit, smallestLimit + quint64(std::max<qint64>(archiveSize, 0)) * compressionRatio);
}

void Archive::extract(const QString &archive, const QString &folder) {
    readEntries(
        archive, [&] { return Files::freeSpace(folder) / 2; },
        [&](const EntryHeader &header) { return create(folder, header); });
}

std::optional<QByteArray> Archive::readMember(const QString &archive, const QString &path, qsizetype largest) {
    std::optional<QByteArray> content;
    const QByteArray wanted = path.toUtf8();
    readEntries(
        archive, [] { return std::numeric_limits<quint64>::max(); },
        [&](const EntryHeader &header) -> Sink {
            const bool fits = std::ranges::all_of(header.blobs, [&](const EntryHeader::Blob &blob) {
                return !blob.isContent || blob.size <= quint64(largest);
            });
            if (content || header.type != EntryHeader::file || header.path != wanted || !fits)
                return {};
            content.emplace();
            return [&](QByteArrayView bytes) { content->append(bytes); };
        });
    return content;
}
