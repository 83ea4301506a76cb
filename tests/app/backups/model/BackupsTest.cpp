/*
 * Tests the backups model without a window: listing, creating, exporting, importing, moving,
 * deleting and downloading, with real files in the folders of one Home. Operations are mostly
 * awaited through alertOf, which returns the error or notice and clears it, so one result does not
 * leak into the next. Rows are addressed by their position in the list, which runs from the last
 * name to the first. TearDown adds a check to every test: no operation may leave anything in the
 * work folder or the temporary folder.
 */
#include "app/backups/model/BackupInfo.h"
#include "tests/app/backups/model/Archives.h"
#include "tests/app/backups/model/BackupsFixture.h"
#include "tests/platform/archive/Forgery.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class BackupsTest : public testing::Test, protected Home {
protected:
    void TearDown() override { EXPECT_THAT(leftovers(), IsEmpty()); }

    static QString archiveWith(const BackupInfo &info) { return archiveOf({{"info.json", info.encode()}}); }
};

} // namespace

TEST_F(BackupsTest, ARowIsReadFromTheFileName) {
    const QString time = QDateTime::fromSecsSinceEpoch(1700000000).toString("yyyy-MM-dd HH:mm:ss");
    // The first three hyphens part the fields and any others belong to the host:
    // "1700000000-4.3-beta-5-pc" gives the database version "beta" and the host "5-pc". A name
    // with an empty field or without hyphens is shown whole in place of the date. A time that
    // makes no date, such as "abc" or the largest 64-bit number, is shown as it stands.
    const std::pair<QString, QStringList> cases[] = {
        {"1700000000-2.1-250-my-old pc", {time, "2.1", "250", "my-old pc"}},
        {"1700000000-4.3-beta-5-pc", {time, "4.3", "beta", "5-pc"}},
        {"1700000000--5-pc", {"1700000000--5-pc", "", "", ""}},
        {"abc-2.1-250-pc", {"abc", "2.1", "250", "pc"}},
        {"+1700000000-2.1-250-pc", {time, "2.1", "250", "pc"}},
        {" 1700000000-2.1-250-pc", {" 1700000000", "2.1", "250", "pc"}},
        {"9223372036854775807-1-2-pc", {"9223372036854775807", "1", "2", "pc"}},
        {"by.hand", {"by.hand", "", "", ""}}};
    for (const auto &[name, fields] : cases) {
        // The folder holds a hyphen too, which must not count as one of the name's.
        const BackupViewModel row({"/a-b/" + name + ".nadrix-backup"});
        EXPECT_EQ((QStringList{row.dateName, row.appVersionName, row.dbVersionName, row.dbHostname}), fields);
    }
}

TEST_F(BackupsTest, BothFoldersAreListedAndOnlyTheDeletedRowGoesToTheTrash) {
    const QString cloud = setCloudFolder();
    for (const QString &path :
         QStringList{local + "1000.nadrix-backup", local + "999.nadrix-backup", local + "a.nadrix-backup.bak",
                     cloud + "1000.nadrix-backup", cloud + ".2.nadrix-backup.icloud", cloud + ".icloud",
                     cloud + "b.nadrix-backup.icloud"})
        writeFile(path, "x");
    await(model->reloadBackups());
    // Names are ordered as text from last to first, so "999" comes before "1000", and of two equal
    // names the local one comes first. The placeholder ".2.nadrix-backup.icloud" is listed under
    // the name it will have; without the leading dot or a name between dot and ending, a file is
    // no placeholder and is left out.
    ASSERT_THAT(paths(), ElementsAre(local + "999.nadrix-backup", cloud + "2.nadrix-backup",
                                     local + "1000.nadrix-backup", cloud + "1000.nadrix-backup"));

    // Row 2 goes before row 1, so that the first deletion does not shift the second position.
    EXPECT_EQ(alertOf(model->deleteBackup(row(2))), "");
    EXPECT_EQ(alertOf(model->deleteBackup(row(1))), "");
    EXPECT_THAT(Files::names(homePath(".local/share/Trash/files")),
                ElementsAre(".2.nadrix-backup.icloud", "1000.nadrix-backup"));
    // Removed behind the model's back, so the deletion fails. The row is still listed below, as a
    // failure does not take it away.
    QFile::remove(row()->file().path);
    EXPECT_EQ(alertOf(model->deleteBackup(row())), "Failed to delete the backup");
    EXPECT_THAT(paths(), ElementsAre(local + "999.nadrix-backup", cloud + "1000.nadrix-backup"));

    AlertRecorder alerts;
    QDir(cloud).removeRecursively();
    // A plain file in the folder's place makes the listing itself fail. chopped(1) drops the slash
    // at the end of the path.
    writeFile(cloud.chopped(1), "no folder");
    await(model->reloadBackups());
    EXPECT_THAT(alerts.texts(), ElementsAre(Includes("Failed to list backup files. ")));
    EXPECT_THAT(paths(), IsEmpty());
}

TEST_F(BackupsTest, ANewBackupGoesToTheCloudWhenThatCanTakeItAndOnlyOneIsMadeAtATime) {
    const QString cloud = setCloudFolder();
    Task<> first = model->createBackup();
    // The first creation has not been awaited yet, so the second call must return at once without
    // starting another.
    EXPECT_TRUE(model->createBackup().isReady());
    EXPECT_EQ(alertOf(std::move(first)), "");
    ASSERT_THAT(paths(), ElementsAre(Includes(cloud)));
    EXPECT_FALSE(QFileInfo::exists(local));

    QDir(cloud).removeRecursively();
    writeFile(cloud.chopped(1), "no folder");
    store->history().record({std::make_shared<NadrixHistoryItem>()});
    EXPECT_THAT(alertOf(model->createBackup()), Includes("it contains history"));
    // The row of the first backup is still there although its folder has been removed, so the new
    // row joins the list that was already loaded.
    EXPECT_THAT(paths(), ElementsAre(Includes(local), Includes(cloud)));
}

TEST_F(BackupsTest, AFailedCreationOrExportIsAnAlertAndLeavesNothingBehind) {
    const QString failed = "Failed to create a backup file.";
    writeFile(local.chopped(1), "no folder");
    EXPECT_EQ(alertOf(model->createBackup()), failed);
    QFile::remove(local.chopped(1));
    ASSERT_EQ(alertOf(model->createBackup()), "");

    const QString exported = writeFile(homePath("out/backup"), "earlier");
    {
        // 500 bytes are too few for a backup, so both the creation and the export break off while
        // they write.
        const FullDisk disk(500);
        EXPECT_EQ(alertOf(model->createBackup()), failed);
        EXPECT_THAT(alertOf(model->exportBackup(row(), exported)), Includes("Failed to export backup. "));
    }
    EXPECT_EQ(Files::names(local).size(), 1);
    EXPECT_THAT(Files::names(homePath("out")), ElementsAre("backup"));
    // The export was aimed at a file that existed, and a failed one must leave the earlier content
    // alone.
    EXPECT_EQ(readFile(exported), "earlier");

    // The store is closed before its file is overwritten and then opened on the damage, which puts
    // it in recovery mode.
    store.reset();
    writeFile(dataPath + "/local.sqlite", "damaged");
    open();
    EXPECT_EQ(alertOf(model->createBackup()), failed);
    EXPECT_THAT(logText(), Includes("while Nadrix is in database recovery mode"));
}

TEST_F(BackupsTest, AnImportIsNamedByItsDescriptionInsideTheFolderOrRefused) {
    const qint64 build = currentDatabaseVersion();
    const QString sound = archiveWith({"4.4", 20, build, "pc"});
    // The order matters: the third case is refused only because the first has already imported the
    // same archive. The 300 characters of one host make a file name longer than file systems
    // commonly take.
    const std::pair<QString, const char *> cases[] = {
        {sound, ""},
        {archiveWith({"/../..", 10, 1, QString("/../a\n") + QChar(0)}), ""},
        {sound, "Nadrix already has this backup."},
        {archiveWith({"4.5", 30, build + 1, "pc"}), "Backup was created with a newer version of Nadrix."},
        {archiveWith({"4.4", 40, 1, QString(300, 'x')}), "Failed to import backup."},
        {archiveOf({{"backup/info.json", "{}"}}), "Failed to read information about the backup file."},
        {archiveOf({{"info.json", R"({"appVersion":"1","timestamp":"5","databaseVersion":1,"hostname":"pc"})"}}),
         "Failed to import backup."},
        {writeFile(homePath("cut"), readFile(sound).chopped(1)), "Failed to import backup."}};
    for (const auto &[archive, alert] : cases)
        EXPECT_EQ(alertOf(model->importBackup(archive)), alert);
    // Slashes, the line break and the null character become underscores: the version "/../.."
    // turns into "_.._..", so a description cannot lead out of the folder.
    EXPECT_THAT(paths(), ElementsAre(local + QString("20-4.4-%1-pc.nadrix-backup").arg(build),
                                     local + "10-_.._..-1-_.._a__.nadrix-backup"));
    EXPECT_EQ(Files::names(local).size(), 2);

    const QString cloud = setCloudFolder();
    await(model->importBackup(archiveWith({"4.4", 15, 1, "pc"})));
    // Position 1, because 15 sorts between the 20 and the 10 that were imported before the cloud
    // folder was set.
    EXPECT_EQ(paths().value(1), cloud + "15-4.4-1-pc.nadrix-backup");
}

TEST_F(BackupsTest, MovingToTheCloudSaysWhatIsMissingAndOverwritesNothing) {
    const QString name = "1.nadrix-backup";
    writeFile(local + name, "ours");
    await(model->reloadBackups());
    // The three refusals go one step further each time: no folder is set, the folder is not there,
    // and the name is already taken in it.
    EXPECT_EQ(alertOf(model->moveBackupToCloud(row())), "iCloud is not available for Nadrix");
    defaults.set(CloudFolder::defaultsKey, homePath("not mounted"));
    EXPECT_EQ(alertOf(model->moveBackupToCloud(row())), "Could not access iCloud directory");
    const QString moved = writeFile(setCloudFolder() + name, "theirs");
    EXPECT_EQ(alertOf(model->moveBackupToCloud(row())), "Failed to move backup to iCloud folder");

    QFile::remove(moved);
    EXPECT_EQ(alertOf(model->moveBackupToCloud(row())), "");
    EXPECT_THAT(paths(), ElementsAre(moved));
    EXPECT_EQ(readFile(moved), "ours");
    EXPECT_THAT(Files::names(local), IsEmpty());
}

TEST_F(BackupsTest, ADownloadWaitsForThePlaceholderToBeReplaced) {
    const QString cloud = setCloudFolder();
    writeFile(cloud + ".1.nadrix-backup.icloud", "");
    await(model->reloadBackups());
    // Nothing replaces the placeholder here, so the download has to give up by itself. The
    // interval of one millisecond that Home sets keeps this short.
    EXPECT_FALSE(await(model->downloadBackup(row())));
    EXPECT_THAT(model->error(), Includes("Failed to download"));

    // Started but not awaited, so the file that is written next appears while the download is
    // waiting for it.
    Task<bool> download = model->downloadBackup(row());
    writeFile(cloud + "1.nadrix-backup", "x");
    EXPECT_TRUE(await(std::move(download)));
    EXPECT_EQ(row()->file().isDownloaded, true);
}

TEST_F(BackupsTest, AnImportReadsOnlyTheDescriptionAndAnArchiveThatUnpacksTooMuchIsRefused) {
    const auto archive = [](qint64 timestamp, quint64 declared, int mebibytes) {
        const QByteArray head = entry('D', "") + fileEntry("info.json", BackupInfo{"4.4", timestamp, 1, "pc"}.encode());
        return writeFile(homePath(QString::number(timestamp)),
                         zeroBomb(head + declaredFile("local.sqlite", declared), mebibytes));
    };
    // An emptied store packs that well.
    const QString quiet = archive(10, quint64(300) << 20, 300);
    const QString bomb = archive(20, Archive::largestContent + 1, 300);
    {
        // With no file allowed beyond 1 MiB, the import can succeed only if it never writes the
        // 300 MiB of the database to disk.
        const FullDisk disk(1 << 20);
        EXPECT_EQ(alertOf(model->importBackup(quiet)), "");
    }
    EXPECT_EQ(alertOf(model->importBackup(bomb)), "Failed to import backup.");
    EXPECT_THAT(logText(), Includes("The file unpacks to more than any Nadrix backup holds."));
    EXPECT_THAT(Files::names(local), ElementsAre("10-4.4-1-pc.nadrix-backup"));
    // The path is handed over directly, since the refused import has left no row to restore from.
    EXPECT_THAT(alertOf(model->restoreBackup(std::make_shared<BackupViewModel>(BackupFile{bomb}))),
                Includes("more than any Nadrix backup holds"));
    EXPECT_EQ(restarts, 0);
}
