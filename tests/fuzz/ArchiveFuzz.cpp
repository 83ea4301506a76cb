/*
 * Feeds damaged archives to the reader and the extractor and checks that nothing lands outside the
 * target folder and that nothing but plain files lands inside. Both tests end in extractAndLook():
 * one mutates a packed archive, the other the entries before they are packed.
 */
#include "platform/archive/Archive.h"
#include "platform/files/Files.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/platform/archive/Forgery.h"

#include <QDirIterator>

namespace {

void extractAndLook(const QByteArray &archive) {
    const TemporaryFolder outside(QDir::tempPath());
    const QString folder = outside.filePath("inside");
    Files::createFolder(folder);
    // Runs on leaving the function, so the folder is also looked at when extraction throws
    // halfway.
    const auto look = qScopeGuard([&] {
        // The names must be exactly these two, so anything written beside the target folder shows
        // up.
        EXPECT_THAT(Files::names(outside.path()), testing::ElementsAre("archive", "inside"));
        for (QDirIterator items(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
             items.hasNext();) {
            const QFileInfo item = items.nextFileInfo();
            EXPECT_TRUE(item.isFile() && !item.isSymLink() && !item.isExecutable());
        }
    });
    const QString path = writeFile(outside.filePath("archive"), archive);
    // Passes over blocks that extraction decodes, so it can fail apart from it.
    try {
        Archive::readMember(path, "info.json", 1 << 10);
    } catch (const Error &) {
    }
    // An Error thrown here is not caught, so fuzz() counts the input as refused.
    Archive::extract(path, folder);
}

} // namespace

TEST(Fuzz, Archive) {
    fuzz({.seeds = {sample("small.nadrix-backup")},
          .words = {"bvx-", "bvxn", "bvx$"},
          .run = extractAndLook,
          .runs = 500});
}

// Inside a sound block, since few mutations of compressed bytes get as far as the entries.
TEST(Fuzz, ArchiveEntries) {
    fuzz({.seeds = {entry('D', "") + entry('D', "folder", "MTMS12345678") + fileEntry("folder/file", "content"),
                    entry('M', "", "XATA" + littleEndian(3, 2)) + "abc" + fileEntry("aa/bb/cc", "", "MOD2ab")},
          .words = {"..", "../", "/", "L", "TYP8", "PATP", "DATC", "LNKP", "YAA1", "\xEF\xBB\xBF"},
          .run = [](const QByteArray &entries) { extractAndLook(storedArchive(entries)); },
          .runs = 1000});
}
