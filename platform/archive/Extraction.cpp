#include "platform/archive/Archive.h"
#include "platform/archive/BlockStream.h"
#include "platform/archive/EntryHeader.h"
#include "platform/files/Files.h"
#include "platform/text/Localized.h"

namespace {

// Empty files and folders take up the disk too.
constexpr int mostEntries = 1000;
constexpr int deepestPath = 16;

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

/// No link is ever made, so a path that stays inside by its names cannot lead outside either.
class Extraction {
public:
    explicit Extraction(const QString &folder) : m_folder(folder), m_room(Files::freeSpace(folder)) {}

    void extract(const EntryHeader &header, BlockStreamReader &input) {
        claimRoom(header);
        std::optional<File> file = create(header);
        for (const EntryHeader::Blob &blob : header.blobs) {
            for (quint64 rest = blob.size; rest > 0;) {
                const QByteArrayView bytes = input.readSome(rest);
                if (file && blob.isContent)
                    file->write(bytes);
                rest -= bytes.size();
            }
        }
    }

private:
    void claimRoom(const EntryHeader &header) {
        if (++m_entries > mostEntries)
            throw Error(localized("The archive holds too many files."));
        for (const EntryHeader::Blob &blob : header.blobs) {
            if (blob.size > m_room)
                throw Error(localized("The archive holds more than the disk has room for."));
            m_room -= blob.size;
        }
    }

    std::optional<File> create(const EntryHeader &header) const {
        const bool isFolder = header.type == EntryHeader::folder;
        if (header.type == EntryHeader::metadata || (isFolder && header.path.isEmpty()))
            return std::nullopt;
        if ((!isFolder && header.type != EntryHeader::file) || !staysInside(header.path))
            throw Error(localized("The archive holds an item that is not safe to unpack."));

        // Decoded with its folder in front, because Qt drops a byte order mark at the start of a text.
        const QString path = QString::fromUtf8(m_folder.toUtf8() + '/' + header.path);
        Files::createFolder(isFolder ? path : QFileInfo(path).path());
        return isFolder ? std::nullopt : std::optional(File::create(path));
    }

    QString m_folder;
    quint64 m_room;
    int m_entries = 0;
};

} // namespace

void Archive::extract(const QString &archive, const QString &folder) {
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be opened.
    File file = opening(localized("Failed to create read file stream"), [&] { return File::open(archive); });
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be decompressed.
    auto input =
        opening(localized("Failed to create decompress stream"), [&] { return BlockStreamReader(std::move(file)); });
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be decoded.
    const auto first = opening(localized("Failed to create decode stream"), [&] { return EntryHeader::read(input); });
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be extracted.
    auto extraction = opening(localized("Failed to create an extract stream"), [&] { return Extraction(folder); });

    extraction.extract(first, input);
    while (!input.atEnd())
        extraction.extract(EntryHeader::read(input), input);
}
