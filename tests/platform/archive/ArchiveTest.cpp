#include "platform/archive/Archive.h"
#include "platform/files/Files.h"
#include "tests/platform/archive/Forgery.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRandomGenerator>

#include <sys/stat.h>

using testing::ElementsAre;

namespace {

class ArchiveTest : public testing::Test {
protected:
    QString extract(const QByteArray &archive) const {
        QDir(folder).removeRecursively();
        Files::createFolder(folder);
        return errorOf([&] { Archive::extract(writeFile(homePath("archive"), archive), folder); });
    }

    static int modeOf(const QString &path) {
        struct stat status {};
        stat(qPrintable(path), &status);
        return int(status.st_mode & 07777);
    }

    const QString folder = homePath("outside/inside");
};

} // namespace

TEST_F(ArchiveTest, ExtractsTheArchivesOfAnotherWriter) {
    for (const auto &[name, digest] : {std::pair{"small", "08e212c87e5dc161"}, {"three-blocks", "2684fb9889ca9177"}}) {
        ASSERT_EQ(extract(sample(QString(name) + ".nadrix-backup")), "");
        EXPECT_THAT(Files::names(folder), ElementsAre("info.json", "local.sqlite"));
        EXPECT_EQ(readFile(folder + "/info.json"),
                  R"({"appVersion":"4.4.0","timestamp":1700000000,"databaseVersion":440,"hostname":"sample"})");
        EXPECT_EQ(
            QCryptographicHash::hash(readFile(folder + "/local.sqlite"), QCryptographicHash::Sha256).toHex().left(16),
            digest);
    }
}

TEST_F(ArchiveTest, RoundTripsAFolderInCompressedAndStoredBlocks) {
    QByteArray noise(2 << 20, '\0');
    QRandomGenerator().fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QMap<QString, QByteArray> files{
        {"/.empty", ""}, {"/a/ü b", QByteArray("https://a.example/").repeated(70000)}, {"/noise", noise}};
    for (const QString &name : files.keys())
        writeFile(homePath("source" + name), files[name]);
    Archive::write(homePath("written"), homePath("source"));

    const QByteArray archive = readFile(homePath("written"));
    EXPECT_EQ(modeOf(homePath("written")), 0600);
    EXPECT_EQ(archive.left(20), "pbze" + bigEndian(1 << 20) + bigEndian(1 << 20));
    EXPECT_LT(archive.size(), noise.size() * 1.03);
    ASSERT_EQ(extract(archive), "");
    for (const QString &name : files.keys())
        EXPECT_TRUE(QFile::exists(folder + name) && readFile(folder + name) == files[name]) << qPrintable(name);
}

TEST_F(ArchiveTest, EveryFlippedBitOfAWrittenArchiveIsRefusedOrUnpacksTheSameFiles) {
    const QMap<QString, QByteArray> files{
        {"/info.json", R"({"appVersion":"4.4.0","hostname":"site0.test"})"},
        {"/local.sqlite", QByteArray("site0.test Script rewriteURLType ").repeated(9)}};
    for (const QString &name : files.keys())
        writeFile(homePath("source" + name), files[name]);
    Archive::write(homePath("written"), homePath("source"));
    const QByteArray sound = readFile(homePath("written"));

    int refused = 0;
    for (qsizetype bit = 0; bit < sound.size() * 8; ++bit) {
        QByteArray flipped = sound;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << bit % 8));
        if (!extract(flipped).isEmpty()) {
            ++refused;
            continue;
        }
        // What a header holds beside the content, such as a time, is never applied. A name may change: the reader
        // then misses the member.
        int unpacked = 0;
        for (QDirIterator item(folder, QDir::Files, QDirIterator::Subdirectories); item.hasNext(); ++unpacked) {
            const QString name = item.next().mid(folder.size());
            const QByteArray content = readFile(folder + name);
            ASSERT_TRUE(files.contains(name) ? files[name] == content : files.values().contains(content))
                << "bit " << bit << " of " << qPrintable(name);
        }
        ASSERT_EQ(unpacked, files.size()) << "bit " << bit;
    }
    EXPECT_GT(refused, sound.size() * 8 * 3 / 4);
}

TEST_F(ArchiveTest, RefusesWhatIsHostileOrDamagedAndWritesNothingOutside) {
    const QByteArray sound = sample("three-blocks.nadrix-backup");
    QByteArray folders;
    for (int count = 0; count <= 1000; ++count)
        folders += entry('D', QByteArray::number(count));
    const std::pair<QByteArray, const char *> cases[] = {
        {storedArchive(fileEntry("../escaped", "x")), "not safe"},
        {storedArchive(fileEntry("a/../../escaped", "x")), "not safe"},
        {storedArchive(fileEntry(homePath("outside/escaped").toUtf8(), "x")), "not safe"},
        {storedArchive(fileEntry(QByteArray("..\0/a", 5), "x")), "not safe"},
        {storedArchive(fileEntry("\xEF\xBB\xBF../a", "x") + "?"), "damaged"},
        {storedArchive(entry('L', "up", "LNKP" + littleEndian(2, 2) + "..") + fileEntry("up/escaped", "x")),
         "not safe"},
        {storedArchive(entry('C', "device")), "not safe"},
        {storedArchive(fileEntry(QByteArray(256, 'n'), "x")), "not safe"},
        {storedArchive(fileEntry((QByteArray(200, 'n') + '/').repeated(6) + 'x', "x")), "not safe"},
        {storedArchive(fileEntry("a", "x").repeated(2)), "holds an item twice"},
        {storedArchive(entry('D', "a") + fileEntry("a", "x")), "holds an item twice"},
        {storedArchive(fileEntry("a", "x") + fileEntry("a/b", "x")), "holds an item twice"},
        {storedArchive(folders), "more items than any Nadrix backup"},
        {storedArchive(entry('F', "a", "DATC" + littleEndian(-1, 8))), "more than any Nadrix backup holds"},
        {storedArchive(fileEntry("a", "xy").chopped(1)), "damaged or cut off"},
        {storedArchive(entry('F', "a", "XYZ?")), "damaged or cut off"},
        {storedArchive(fileEntry("a", "x", "SH2H" + QByteArray(32, 'z'))), "damaged or cut off"},
        {storedArchive(fileEntry("a", "x", "SH2G" + QByteArray(20, 'z'))), "damaged or cut off"},
        // Its content under another key, as a flipped bit leaves it.
        {storedArchive(
             entry('F', "a",
                   "SH2H" + QCryptographicHash::hash("x", QCryptographicHash::Sha256) + "DAUA" + littleEndian(1, 2)) +
             "x"),
         "damaged or cut off"},
        {"pbze" + bigEndian(1 << 20) + bigEndian(1ULL << 40) + bigEndian(4) + "bvx$", "damaged or cut off"},
        {"pbze" + bigEndian(1ULL << 40), "not a Nadrix backup"},
        {"Just some text in a file", "not a Nadrix backup"},
        {"", "not a Nadrix backup"},
        {sound.left(12), "damaged or cut off"},
        {sound.chopped(1), "damaged or cut off"},
        {sound.chopped(372 + 16), "damaged or cut off"},
    };
    for (const auto &[archive, reason] : cases) {
        SCOPED_TRACE(archive.left(80).toPercentEncoding().toStdString());
        EXPECT_THAT(extract(archive), Includes(reason));
        EXPECT_THAT(Files::names(homePath("outside")), ElementsAre("inside"));
    }

    mkfifo(qPrintable(homePath("pipe")), 0600);
    EXPECT_EQ(errorOf([&] { Archive::extract(homePath("pipe"), folder); }), "Failed to create read file stream");
    ASSERT_EQ(extract(storedArchive(fileEntry("program", "x", "MOD2" + littleEndian(06777, 2)))), "");
    EXPECT_EQ(modeOf(folder + "/program"), 0600);
}

TEST_F(ArchiveTest, OneMemberIsReadWithoutDecodingTheOthersAndABombIsRefusedUnread) {
    const QByteArray info = R"({"appVersion":"4.4.0"})";
    const QByteArray head = entry('D', "") + fileEntry("info.json", info);
    // Blocks that cannot be decoded show where nothing was.
    const auto undecodable = [zeros = Lzfse::encode(QByteArray(1 << 20, '\0'))](QByteArray archive) {
        return archive.replace(zeros, QByteArray(zeros.size(), 'x'));
    };
    const QByteArray small = zeroBomb(head + declaredFile("local.sqlite", 8 << 20), 8);
    const QByteArray large = zeroBomb(head + declaredFile("local.sqlite", Archive::largestContent + 1), 300);

    const QString archive = homePath("archive");
    const auto member = [&](const QByteArray &bytes, const QString &path, qsizetype largest = 100) {
        writeFile(archive, bytes);
        return Archive::readMember(archive, path, largest);
    };
    EXPECT_EQ(member(undecodable(small), "info.json"), info);
    EXPECT_EQ(member(small, "local.sqlite"), std::nullopt);
    EXPECT_EQ(member(small, "local.sqlite", 8 << 20)->size(), 8 << 20);
    EXPECT_EQ(member(small, "missing"), std::nullopt);
    EXPECT_EQ(member(small, ""), std::nullopt);
    EXPECT_THAT(errorOf([&] { member(undecodable(large), "info.json"); }), Includes("more than any Nadrix backup"));
    EXPECT_THAT(errorOf([&] { member(small.chopped(1), "info.json"); }), Includes("damaged or cut off"));

    EXPECT_THAT(extract(undecodable(small)), Includes("damaged or cut off"));
    EXPECT_THAT(extract(undecodable(large)), Includes("more than any Nadrix backup"));
    EXPECT_THAT(Files::names(folder), ElementsAre("info.json"));
    ASSERT_EQ(extract(small), "");
    EXPECT_EQ(QFileInfo(folder + "/local.sqlite").size(), 8 << 20);
}

TEST_F(ArchiveTest, WhatWouldTakeMoreThanHalfTheFreeDiskIsRefused) {
    // On a file system of its own with 4 MiB free, 2 MiB is the most that may be unpacked.
    Files::createFolder(folder);
    if (run({"mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", folder}).exitCode != 0)
        GTEST_SKIP() << "This user cannot mount a small file system.";
    const auto unmount = qScopeGuard([&] { run({"umount", "-l", folder}); });
    const auto packed = [](const QMap<QString, qsizetype> &sizes) {
        QDir(homePath("source")).removeRecursively();
        for (const QString &name : sizes.keys())
            writeFile(homePath("source/" + name), QByteArray(sizes[name], 'x'));
        QFile::remove(homePath("written"));
        Archive::write(homePath("written"), homePath("source"));
        return readFile(homePath("written"));
    };
    constexpr qsizetype mebibyte = 1 << 20;
    const std::pair<QMap<QString, qsizetype>, const char *> cases[] = {
        {{{"a", mebibyte}}, ""},
        {{{"a", 3 * mebibyte}}, "The backup holds more than the disk has room for."},
        // Each would fit alone.
        {{{"a", 3 * mebibyte / 2}, {"b", 3 * mebibyte / 2}}, "The backup holds more than the disk has room for."},
    };
    for (const auto &[sizes, error] : cases)
        EXPECT_EQ(extract(packed(sizes)), error) << sizes.keys().join(' ').toStdString();
}
