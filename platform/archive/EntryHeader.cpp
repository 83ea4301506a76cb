#include "platform/archive/EntryHeader.h"

#include "platform/archive/BlockStream.h"
#include "platform/lzfse/Bytes.h"

namespace {

constexpr int prefixSize = 6;

/// A field is a key of three letters, a subtype, and a value whose layout the subtype fixes.
struct Subtype {
    enum Kind { integer, string, blob, date, hash, other };

    char letter;
    Kind kind;
    /// Of the value or, for a string or a blob, of its length.
    int size;
};

using enum Subtype::Kind;

/// Within a kind, the narrowest comes first.
constexpr Subtype subtypes[] = {{'1', integer, 1}, {'2', integer, 2}, {'4', integer, 4}, {'8', integer, 8},
                                {'P', string, 2},  {'A', blob, 2},    {'B', blob, 4},    {'C', blob, 8},
                                {'S', date, 8},    {'T', date, 12},   {'*', other, 0},   {'F', hash, 4},
                                {'G', hash, 20},   {'H', hash, 32},   {'I', hash, 48},   {'J', hash, 64}};

constexpr char digestKey[] = "SH2";
constexpr int digestSize = 32;

/// The format's checksums, each of its own size. Damage that renames the digest would otherwise let the content pass
/// unchecked, so a hash under any other key is refused.
constexpr std::pair<const char *, char> hashKeys[] = {
    {"CKS", 'F'}, {"SH1", 'G'}, {digestKey, 'H'}, {"SH3", 'I'}, {"SH5", 'J'}};

/// Whether a hash stands under the key that the format gives hashes of its size, and a known key holds its hash.
bool fitsHashKeys(QByteArrayView key, char subtype, bool isHash) {
    const auto known = std::ranges::find_if(hashKeys, [&](const auto &hashKey) { return key == hashKey.first; });
    return known == std::end(hashKeys) ? !isHash : known->second == subtype;
}

void readField(ByteReader &fields, EntryHeader &header) {
    const QByteArrayView key = fields.bytes(3);
    const Subtype *subtype = std::ranges::find(subtypes, fields.bytes(1).front(), &Subtype::letter);
    requireIntact(subtype != std::end(subtypes));
    const Subtype::Kind kind = subtype->kind;
    requireIntact((key != "TYP" || kind == integer) && (key != "PAT" || kind == string) &&
                  (key != "DAT" || kind == blob) && fitsHashKeys(key, subtype->letter, kind == hash));

    if (key == "TYP")
        header.type = EntryHeader::Type(fields.number(subtype->size));
    else if (key == "PAT")
        header.path = fields.bytes(fields.number(subtype->size)).toByteArray();
    else if (key == digestKey)
        header.digest = fields.bytes(digestSize).toByteArray();
    else if (kind == blob)
        header.blobs.append({fields.number(subtype->size), key == "DAT"});
    else
        fields.bytes(kind == string ? fields.number(subtype->size) : subtype->size);
}

QByteArray field(const char *key, Subtype::Kind kind, quint64 value) {
    const Subtype *subtype = std::ranges::find_if(subtypes, [&](const Subtype &candidate) {
        return candidate.kind == kind && (candidate.size == 8 || value >> 8 * candidate.size == 0);
    });
    QByteArray bytes = QByteArray(key) + subtype->letter;
    appendNumber(bytes, value, subtype->size);
    return bytes;
}

} // namespace

EntryHeader EntryHeader::read(BlockStreamReader &input) {
    const QByteArray prefixBytes = input.read(prefixSize);
    ByteReader prefix(prefixBytes);
    const QByteArrayView magic = prefix.bytes(4);
    const auto size = qsizetype(prefix.number(2));
    requireIntact((magic == "AA01" || magic == "YAA1") && size >= prefixSize);

    const QByteArray fieldBytes = input.read(size - prefixSize);
    EntryHeader header;
    for (ByteReader fields(fieldBytes); !fields.atEnd();)
        readField(fields, header);
    return header;
}

QByteArray EntryHeader::describe(const QFileInfo &item, const QString &path, const QByteArray &digest) {
    const QByteArray name = path.toUtf8();
    const QDateTime modified = item.lastModified();
    const QDateTime created = item.birthTime().isValid() ? item.birthTime() : modified;
    QByteArray fields = field("TYP", integer, item.isDir() ? folder : file) + field("PAT", string, name.size()) + name +
                        field("UID", integer, item.ownerId()) + field("GID", integer, item.groupId()) +
                        field("MOD", integer, item.isDir() ? 0700 : 0600) + field("FLG", integer, 0) +
                        field("CTM", date, created.toSecsSinceEpoch()) +
                        field("MTM", date, modified.toSecsSinceEpoch());
    if (!item.isDir())
        fields += field("DAT", blob, item.size());
    if (!digest.isEmpty()) {
        Q_ASSERT(digest.size() == digestSize);
        fields += QByteArray(digestKey) + 'H' + digest;
    }

    QByteArray header = "AA01";
    appendNumber(header, prefixSize + fields.size(), 2);
    return header + fields;
}
