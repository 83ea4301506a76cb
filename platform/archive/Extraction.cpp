#include "platform/archive/Archive.h"
#include "platform/archive/BlockStream.h"
#include "platform/archive/EntryHeader.h"
#include "platform/files/Files.h"
#include "platform/text/Localized.h"

#include <QCryptographicHash>
#include <QSet>
#include <climits>

namespace {

// Empty files and folders take up the disk too.
constexpr int mostEntries = 1000;
constexpr int deepestPath = 16;
// With the folder in front, far below what the system allows a path.
constexpr int longestPath = 1024;

/// Takes the content of an entry; none passes it over.
using Sink = std::function<void(QByteArrayView)>;

/// Reports any failure of a step by the reason given.
template <typename Step>
auto failingAs(const QString &reason, Step step) {
    try {
        return step();
    } catch (const Error &) {
        throw Error(reason);
    }
}

QString damaged() {
    //: Reason shown after 'Failed to restore backup.' when the backup's archive cannot be decoded.
    return localized("The backup is damaged or cut off.");
}

/// A name that the file system refuses would fail with the whole path as its reason.
bool staysInside(const QByteArray &path) {
    const QByteArrayList names = path.split('/');
    return names.size() <= deepestPath && path.size() <= longestPath && path.isValidUtf8() && !path.contains('\0') &&
           std::ranges::none_of(names, [](const QByteArray &name) {
               return name.isEmpty() || name == "." || name == ".." || name.size() > NAME_MAX;
           });
}

/// Every entry is checked against the limits before any of its content is decoded, so a hostile archive is refused
/// at once. `room` is asked once the archive has proved to be one.
void readEntries(const QString &archive, const std::function<quint64()> &room,
                 const std::function<Sink(const EntryHeader &)> &sinkFor, const Archive::Progress &progress = {}) {
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be opened.
    File file = failingAs(localized("Failed to create read file stream"), [&] { return File::open(archive); });
    //: Reason shown after 'Failed to restore backup.' when the file is not a backup at all.
    const QString notABackup = localized("The file is not a Nadrix backup.");
    auto input = failingAs(notABackup, [&] { return BlockStreamReader(std::move(file)); });
    // What comes after the outer layer was written as a backup, so a failure to read it means damage.
    const auto decoded = [](auto step) { return failingAs(damaged(), step); };
    EntryHeader header = decoded([&] { return EntryHeader::read(input); });
    //: Reason shown after 'Failed to restore backup.' when the backup archive cannot be extracted.
    const quint64 disk = failingAs(localized("Failed to create an extract stream"), room);

    quint64 claimed = 0;
    for (int entries = 1;; ++entries) {
        if (entries > mostEntries) {
            //: Reason shown after 'Failed to restore backup.' for a file that Nadrix did not write.
            throw Error(localized("The file holds more items than any Nadrix backup."));
        }
        for (const EntryHeader::Blob &blob : header.blobs) {
            if (blob.size > Archive::largestContent - claimed) {
                //: Reason shown after 'Failed to restore backup.' for a file that Nadrix did not write.
                throw Error(localized("The file unpacks to more than any Nadrix backup holds."));
            }
            if (blob.size > disk - claimed) {
                //: Reason shown after 'Failed to restore backup.'.
                throw Error(localized("The backup holds more than the disk has room for."));
            }
            claimed += blob.size;
        }
        const Sink sink = sinkFor(header);
        // Over the whole content, which a damaged key may have taken away.
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (const EntryHeader::Blob &blob : header.blobs) {
            if (!sink || !blob.isContent) {
                decoded([&] { input.skip(blob.size); });
                continue;
            }
            for (quint64 rest = blob.size; rest > 0;) {
                const QByteArrayView bytes = decoded([&] { return input.readSome(rest); });
                sink(bytes);
                digest.addData(bytes);
                rest -= bytes.size();
                if (progress)
                    progress(double(input.consumed()) / double(std::max<qint64>(input.size(), 1)));
            }
        }
        // A flipped bit can decode cleanly into other rows.
        if (sink && !header.digest.isEmpty() && digest.result() != header.digest)
            throw Error(damaged());
        if (decoded([&] { return input.atEnd(); }))
            return;
        header = decoded([&] { return EntryHeader::read(input); });
    }
}

/// Creates what the entries describe. No link is ever made, so a path that stays inside by its names cannot lead
/// outside either.
class Unpacking {
public:
    explicit Unpacking(QString folder) : m_folder(std::move(folder)) {}

    Sink create(const EntryHeader &header) {
        const bool isFolder = header.type == EntryHeader::folder;
        if (header.type == EntryHeader::metadata || (isFolder && header.path.isEmpty()))
            return {};
        if ((!isFolder && header.type != EntryHeader::file) || !staysInside(header.path)) {
            //: Reason shown after 'Failed to restore backup.' for a file that Nadrix did not write.
            throw Error(
                localized("The file holds an item that no Nadrix backup holds and that is not safe to unpack."));
        }
        // A second entry would write into the first, or below a file.
        if (m_taken.contains(header.path) ||
            std::ranges::any_of(m_files, [&](const QByteArray &file) { return header.path.startsWith(file + '/'); })) {
            //: Reason shown after 'Failed to restore backup.' for a file that Nadrix did not write.
            throw Error(localized("The file holds an item twice, which no Nadrix backup does."));
        }
        m_taken.insert(header.path);

        // Decoded with its folder in front, because Qt drops a byte order mark at the start of a text.
        const QString path = QString::fromUtf8(m_folder.toUtf8() + '/' + header.path);
        Files::createFolder(isFolder ? path : QFileInfo(path).path());
        if (isFolder)
            return {};
        m_files.append(header.path);
        return [file = std::make_shared<File>(File::create(path))](QByteArrayView bytes) { file->write(bytes); };
    }

private:
    QString m_folder;
    QSet<QByteArray> m_taken;
    QByteArrayList m_files;
};

} // namespace

void Archive::extract(const QString &archive, const QString &folder, const Progress &progress) {
    Unpacking unpacking(folder);
    readEntries(
        archive, [&] { return Files::freeSpace(folder) / 2; },
        [&](const EntryHeader &header) { return unpacking.create(header); }, progress);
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
