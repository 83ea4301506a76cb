/*
 * Tests the two stages of a restore: restoreBackup unpacks, checks and stages the files, and
 * PendingRestore moves them into place at the next start. start() plays that next start and
 * returns the schemes the store then holds, so "old", "new" or "legacy" tells which files won. The
 * program brings its own renameat2, through which moveFails can let a chosen move fail or kill the
 * process there. A refused or failed restore is expected to leave the old store readable.
 */
#include "app/backups/model/BackupArchive.h"
#include "app/backups/model/PendingRestore.h"
#include "core/store/Rows.h"
#include "tests/app/backups/model/Archives.h"
#include "tests/app/backups/model/BackupsFixture.h"
#include "tests/platform/archive/Forgery.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Asked before each move of a database file; true makes the move fail.
std::function<bool()> moveFails;

class RestoreTest : public testing::Test, protected Home {
protected:
    // Every test begins with a saved store that holds the scheme "old", so an untouched store can
    // be told from a restored one.
    RestoreTest() { addScheme(*this, "old"); }
    void TearDown() override { EXPECT_THAT(leftovers(), IsEmpty()); }

    static void addScheme(Home &home, const QString &scheme) {
        addSchemeHandler(home.store->viewContext(), scheme);
        home.store->viewContext().save();
    }

    /// The files of a store that is in use, so that its one handler is in the log alone.
    static Members storeFiles(const QString &scheme, const QString &name = "local.sqlite", const char *sql = "") {
        Home other(QUuid::createUuid().toString());
        // Closing the store lets SQLite fold its log into the main file. The handler that is added
        // after reopening is then in the log alone, and a restore that lost the log would find no
        // scheme.
        other.store.reset();
        other.open();
        addScheme(other, scheme);
        other.store->container().store().database().exec(sql);
        const QString path = other.dataPath + "/local.sqlite";
        // Both files are read while the store is still open, as closing it would fold the log in
        // and remove it.
        return {{name, readFile(path)}, {name + "-wal", readFile(path + "-wal")}};
    }

    /// With the description that every backup holds, unless the members bring one.
    static Members described(Members members) {
        if (!members.contains(BackupInfo::fileName))
            members.insert(BackupInfo::fileName, BackupInfo::current().encode());
        return members;
    }

    static QString packed(const Members &members) { return archiveOf(described(members)); }

    /// Packed by another writer than Nadrix's.
    QString restoreForged(const Members &members) {
        return restore(writeFile(homePath(QUuid::createUuid().toString()), forgedBackup(described(members))));
    }

    QString restore(const QString &archive) {
        return alertOf(model->restoreBackup(std::make_shared<BackupViewModel>(BackupFile{archive})));
    }

    /// As a Nadrix leaves it that was killed right after it had prepared the restore.
    void stageOverOldFiles(const QString &name) {
        // The restore is staged first and the live files are replaced afterwards, so the old store
        // too consists of a main file and a log with data in it. Removing db.sqlite clears what an
        // earlier round of a loop has left.
        ASSERT_EQ(restore(packed(storeFiles("new", name))), "");
        store.reset();
        QFile::remove(dataPath + "/db.sqlite");
        for (const Members old = storeFiles("old"); const QString &file : old.keys())
            writeFile(dataPath + '/' + file, old[file]);
        settings.v3MigrationCompleted = true;
    }

    /// The schemes that the next start finds.
    QStringList start() {
        // The order is fixed: the store must be closed before its files are moved, and opened only
        // when the moves are done, or it would go on using the files that were moved away.
        store.reset();
        PendingRestore(dataPath).finish(settings);
        open();
        QStringList schemes;
        for (const auto *handler : store->viewContext().fetch<NadrixSchemeHandler>())
            schemes.append(handler->scheme());
        return schemes;
    }
};

} // namespace

// Defined in the program, this takes the place of the C library's function, so moves that go
// through that function arrive here.
extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags) noexcept {
    // moveFails is asked last and only for names of databases and backups, so its countdowns do
    // not count other moves. An empty function is ruled out first, because calling it would throw.
    if (moveFails && (std::strstr(from, ".sqlite") || std::strstr(from, backupExtension)) && moveFails()) {
        errno = EIO;
        return -1;
    }
    // The system call is made directly, as calling renameat2 by name would only lead back here.
    return int(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

TEST_F(RestoreTest, ABackupTravelsToAnotherHomeAndMendsItsDamagedStore) {
    Home other("other");
    // Deliberately not saved: the backup has to take in changes that are still pending in the
    // context.
    addSchemeHandler(other.store->viewContext(), "unsaved");
    await(other.model->createBackup());
    ASSERT_EQ(other.alertOf(other.model->exportBackup(other.row(), homePath("stick"))), "");

    store.reset();
    // A damaged store cannot be backed up, but importing and restoring must still work, as they
    // are the way out of recovery mode.
    writeFile(dataPath + "/local.sqlite", "damaged");
    open();
    ASSERT_TRUE(store->isInRecoveryMode());
    ASSERT_EQ(alertOf(model->importBackup(homePath("stick"))), "");
    EXPECT_EQ(alertOf(model->restoreBackup(row())), "");
    EXPECT_EQ(restarts, 1);
    EXPECT_THAT(start(), ElementsAre("unsaved"));
}

TEST_F(RestoreTest, ThePreviousVersionsDatabaseIsTakenOnlyWhenItIsAlone) {
    settings.v3MigrationCompleted = true;
    Members both = storeFiles("new");
    // Merges the legacy files into the same backup, so that it holds both databases; the current
    // one must win.
    both.insert(storeFiles("legacy", "db.sqlite"));
    EXPECT_EQ(restore(packed(both)), "");
    EXPECT_THAT(start(), ElementsAre("new"));

    // Such a backup may hold the database alone.
    writeFile(dataPath + "/db.sqlite", "imported long ago");
    EXPECT_EQ(restore(archiveOf(storeFiles("legacy", "db.sqlite"))), "");
    EXPECT_THAT(start(), ElementsAre("legacy"));
}

TEST_F(RestoreTest, AStoreThatGrewAndWasEmptiedRestoresFromABackupOfThisVersionOrAnEarlierOne) {
    growAndEmptyHistory(store->container().store().database());
    // Earlier versions packed the store file as it was, zeroed pages and all.
    const QByteArray emptied = readFile(dataPath + "/local.sqlite");
    // 80 << 20 is 83,886,080 bytes. The next check wants the archive below a 300th of the file,
    // about 280 kB, so a restore that refused whatever packs very well would refuse this honest
    // backup.
    ASSERT_GT(emptied.size(), 80 << 20);
    const QString earlier = packed({{"local.sqlite", emptied}});
    ASSERT_LT(QFileInfo(earlier).size() * 300, emptied.size());

    await(model->createBackup());
    ASSERT_EQ(row()->file().name().endsWith(backupExtension), true);
    // Added after the backup was made, so it has to be gone once the restore is finished.
    addScheme(*this, "later");
    EXPECT_EQ(alertOf(model->restoreBackup(row())), "");
    EXPECT_THAT(start(), ElementsAre("old"));
    addScheme(*this, "later");
    EXPECT_EQ(restore(earlier), "");
    EXPECT_THAT(start(), ElementsAre("old"));
    EXPECT_EQ(restarts, 2);
}

TEST_F(RestoreTest, ABadBackupOrAFullDiskChangesNothing) {
    // The checkpoint writes the log into the main file, so this one file holds the whole store and
    // a case can damage it without a log beside it.
    const QByteArray sound = storeFiles("new", "a", "PRAGMA wal_checkpoint(TRUNCATE)")["a"];
    // An entry such as "local.sqlite/inner" makes the database name a folder. chopped(4096) takes
    // the last page away, and the replacement changes one byte at offset 12288, where the fourth
    // page begins. The cases that drop a table or raise the version carry that change in a store
    // that is otherwise sound.
    const std::pair<Members, const char *> cases[] = {
        {{}, "This backup does not contain a Nadrix database."},
        {{{"info.json", "{}"}, {"local.sqlite", sound}}, "is missing"},
        {{{"info.json", BackupInfo{"9.9", 1, currentDatabaseVersion() + 1, "pc"}.encode()}, {"local.sqlite", sound}},
         "Backup was created with a newer version of Nadrix."},
        {{{"local.sqlite/inner", "x"}}, "This backup contains an invalid database file."},
        {{{"local.sqlite", sound}, {"local.sqlite-wal/inner", "x"}}, "invalid database file"},
        {{{"local.sqlite", sound}, {"local.sqlite-journal", "/a/file" + QByteArray::fromHex("d9d505f920a163d7")}},
         "invalid database file"},
        {{{"local.sqlite", ""}}, "not a Nadrix database"},
        {{{"local.sqlite", sound.chopped(4096)}}, "invalid database file"},
        {{{"local.sqlite", QByteArray(sound).replace(qsizetype{3} * 4096, 1, "\x7F")}}, "invalid database file"},
        {storeFiles("new", "local.sqlite", "PRAGMA user_version = 99"), "newer version"},
        {storeFiles("new", "local.sqlite", "DROP TABLE NadrixURLShortener"), "has no table NadrixURLShortener"},
        {storeFiles("new", "db.sqlite", "DROP TABLE NadrixURLShortener"), "not a Nadrix database"}};
    for (const auto &[members, reason] : cases)
        EXPECT_THAT(restore(packed(members)), testing::AllOf(Includes("Failed to restore backup. "), Includes(reason)));
    // Packed before the limit applies, so that the failure comes from unpacking it and not from
    // making it.
    const QString archive = packed({{"local.sqlite", sound}});
    {
        const FullDisk disk(5000);
        EXPECT_THAT(restore(archive), Includes("File too large"));
    }
    EXPECT_EQ(restarts, 0);
    // One start after all the refusals shows that none of them has left a staged restore behind.
    EXPECT_THAT(start(), ElementsAre("old"));
}

TEST_F(RestoreTest, OnlyTheRowsOfNadrixsOwnTablesAndColumnsAreRestored) {
    // Joins the names of triggers, views and extra objects, the extra column if there is one, and
    // the application id. A database without any of them gives just "0", as group_concat over no
    // rows is null and adds no text.
    const auto schemaOf = [](const QString &path) {
        const SQLite::Database database(path.toStdString(), SQLite::OPEN_READONLY);
        return queryValue(database, "SELECT group_concat(name) FROM (SELECT name FROM sqlite_schema WHERE type IN "
                                    "('trigger', 'view') OR name GLOB '*xtra*' UNION ALL SELECT name FROM "
                                    "pragma_table_info('NadrixHandler') WHERE name = 'extra')")
                   .toString() +
               queryValue(database, "PRAGMA application_id").toString();
    };
    const char *behaviour =
        "CREATE TRIGGER wipe AFTER INSERT ON NadrixHistoryItem BEGIN DELETE FROM NadrixHandler; END;"
        "CREATE VIEW NadrixEverything AS SELECT * FROM NadrixHandler;"
        // The check fails on its row, so it must not be checked.
        "CREATE TABLE NadrixExtra (a CHECK (a > 0)); PRAGMA ignore_check_constraints = ON;"
        "INSERT INTO NadrixExtra VALUES (-1); PRAGMA ignore_check_constraints = OFF;"
        "CREATE INDEX NadrixHandler_extra ON NadrixHandler (kind);"
        "ALTER TABLE NadrixHandler ADD COLUMN extra TEXT; PRAGMA application_id = 7;"
        "UPDATE sqlite_sequence SET seq = 50 WHERE name = 'NadrixHandler'";
    const Members hostile = storeFiles("new", "local.sqlite", behaviour);
    // The log is written beside the main file, because the extras were added while the store was
    // open and may be in the log alone.
    for (const QString &name : hostile.keys())
        writeFile(homePath("probe/" + name), hostile[name]);
    const QString probe = homePath("probe/local.sqlite");
    // Proves that the backup really carries all the extras; without this, finding none after the
    // restore would show nothing.
    ASSERT_EQ(schemaOf(probe), "wipe,NadrixEverything,NadrixExtra,NadrixHandler_extra,extra7");
    const QString uuid =
        queryValue(SQLite::Database(probe.toStdString()), "SELECT value FROM NadrixMetadata").toString();

    ASSERT_EQ(restoreForged(hostile), "");
    EXPECT_THAT(start(), ElementsAre("new"));
    // Were the trigger still there, this insert would empty NadrixHandler and the next start would
    // find no scheme.
    store->history().record({std::make_shared<NadrixHistoryItem>()});
    EXPECT_THAT(start(), ElementsAre("new"));
    EXPECT_EQ(store->container().store().metadata("uuid"), uuid);
    // The backup set the sequence to 50, so the next identifier is 51. Losing the sequence would
    // give out identifiers that had already been used.
    EXPECT_EQ(store->container().store().reserveID("NadrixHandler"), 51);
    EXPECT_EQ(schemaOf(dataPath + "/local.sqlite"), "0");

    ASSERT_EQ(restoreForged(storeFiles("legacy", "db.sqlite", behaviour)), "");
    EXPECT_THAT(start(), ElementsAre("legacy"));
    EXPECT_EQ(schemaOf(dataPath + "/db.sqlite"), "0");

    // These concern the rows themselves and not the extras, so the restore cannot just leave them
    // out and has to refuse the backup. The largest 64-bit number is refused as an identifier,
    // since no next one could follow it.
    const std::pair<const char *, const char *> refused[] = {
        {"DROP TABLE NadrixURLShortener; CREATE VIEW NadrixURLShortener AS SELECT 1 AS id", "has no table"},
        {"UPDATE NadrixHandler SET scheme = x'00'", "wrong type in its column scheme"},
        {"UPDATE NadrixHandler SET kind = 'other'", "unknown kind"},
        {"PRAGMA foreign_keys = OFF; INSERT INTO NadrixHandlerRule_selectedApps VALUES (5, 6)", "refers to a row"},
        {"INSERT INTO NadrixHistoryItem (id) VALUES (9223372036854775807)", "identifier outside the range"},
        {"INSERT INTO NadrixHandler (id, scheme) VALUES (0, 'zero')", "identifier outside the range"},
        {"CREATE INDEX NadrixHandler_unsafe ON NadrixHandler (json_valid(scheme))", "unsafe use of"}};
    for (const auto &[sql, reason] : refused) {
        EXPECT_THAT(restoreForged(storeFiles("new", "local.sqlite", sql)), Includes(reason)) << sql;
        EXPECT_THAT(restoreForged(storeFiles("new", "db.sqlite", sql)), Includes(reason)) << sql;
    }
    // The table is empty here and only its sequence stands at the end of the range, so the
    // sequence has to be checked on its own.
    EXPECT_THAT(restoreForged(storeFiles("new", "local.sqlite",
                                         "INSERT INTO sqlite_sequence VALUES ('NadrixHistoryItem', "
                                         "9223372036854775807)")),
                Includes("identifier outside the range"));
    // The legacy store from the last successful restore is still in use, so none of the refusals
    // has touched it.
    EXPECT_THAT(start(), ElementsAre("legacy"));
}

TEST_F(RestoreTest, KilledAtAnyMoveTheNextStartFinishesIt) {
    for (const QString name : {"local.sqlite", "db.sqlite"}) {
        int kills = 0;
        // kills is the number of moves that are let through before the child dies. It grows by one
        // per round until a child comes through alive with status 0, so every move is hit once.
        // The status begins at 1 just to enter the loop.
        for (int status = 1; status != 0; kills += status != 0) {
            stageOverOldFiles(name);
            // A child is killed so that the parent can look at the disk as a sudden end leaves it.
            // The store is already closed here, as an open SQLite connection must not be carried
            // across a fork.
            const pid_t child = fork();
            if (child == 0) {
                // With kills at 2, the first two moves pass and the process dies before the third
                // is made.
                moveFails = [left = kills]() mutable { return left-- == 0 && raise(SIGKILL); };
                PendingRestore(dataPath).finish(settings);
                // Leaves without running destructors or exit handlers, which would otherwise clean
                // up what belongs to the parent.
                _exit(0);
            }
            waitpid(child, &status, 0);
            // The child may have changed the setting in its own process, so the parent reads it
            // again from disk, as a real next start would.
            defaults.synchronize();
            settings.v3MigrationCompleted = *defaults.boolean("v3MigrationCompleted");
            ASSERT_THAT(start(), ElementsAre("new")) << kills;
            ASSERT_FALSE(QFileInfo::exists(dataPath + "/pending-restore"));
        }
        // Fewer kills would mean that the moves no longer pass through renameat2 and that the loop
        // has tested next to nothing.
        EXPECT_GE(kills, 3);
    }
}

TEST_F(RestoreTest, AFailedMovePutsTheOldFilesBackOrKeepsThem) {
    for (const int failing : {0, 1, 2}) {
        AlertRecorder alerts;
        stageOverOldFiles("db.sqlite");
        // Exactly one move fails and those after it succeed, so the old files can be put back. A
        // countdown that has run out lets everything through, which the next round needs for its
        // own staging.
        moveFails = [left = failing]() mutable { return left-- == 0; };
        EXPECT_THAT(start(), ElementsAre("old"));
        EXPECT_THAT(alerts.texts(), ElementsAre(Includes("Failed to restore backup. ")));
        EXPECT_TRUE(settings.v3MigrationCompleted());
        // A second start shows that the failed restore is not tried again.
        EXPECT_THAT(start(), ElementsAre("old"));
    }

    AlertRecorder alerts;
    stageOverOldFiles("local.sqlite");
    // Counts 2, 1, 0: two moves pass, and the third and all later ones fail. The old database and
    // its log have been set aside by then, and the moves that would bring them back fail as well.
    moveFails = [left = 2]() mutable { return left-- <= 0; };
    start();
    moveFails = {};
    start();
    const QString kept = Files::names(dataPath).filter("nadrix-restore-rollback-").value(0);
    EXPECT_THAT(alerts.texts(), ElementsAre(Includes("Failed to restore backup. "), Includes(kept)));
    // The old files must survive in this folder, and the alert names it so that they can be found.
    EXPECT_THAT(Files::names(dataPath + '/' + kept + "/rollback"), ElementsAre("local.sqlite", "local.sqlite-wal"));
}

TEST_F(RestoreTest, ABackupKilledMidwayLeavesItsCopyOnlyInTheDataFolderUntilTheNextStart) {
    const pid_t child = fork();
    if (child == 0) {
        // Kills the child at its first move of a database or backup file, when the copy of the
        // store has been made.
        moveFails = [] { return raise(SIGKILL); };
        writeBackupArchive(dataPath + "/local.sqlite", BackupInfo::current(), {dataPath, CloudFolder(defaults)});
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure that the child was killed and did not simply finish, as there would be nothing
    // left to look at.
    ASSERT_TRUE(WIFSIGNALED(status));

    const QString work = backupWorkDirectory(dataPath);
    const QStringList left = Files::names(work);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(work + '/' + left[0] + "/backup/local.sqlite"));
    // The copy holds the user's data, so both the work folder and the one inside it must be closed
    // to other users.
    for (const QString &folder : {work, work + '/' + left[0]}) {
        struct stat status {};
        stat(qPrintable(folder), &status);
        EXPECT_EQ(status.st_mode & 0777, 0700) << qPrintable(folder);
    }
    removeBackupLeftovers(dataPath);
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(RestoreTest, ALargeRestoreTellsHowFarItIsUntilItHasBeenChecked) {
    // 200,000 rows make the check long enough to report several steps on its way.
    store->container().store().database().exec(R"(
        WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers LIMIT 200000)
        INSERT INTO NadrixHistoryItem (url, urlRepresentation, timestamp, launchKind)
        SELECT 'https://a.example/' || n, 'https://a.example/' || n, n, 'auto' FROM numbers)");
    await(model->createBackup());
    QList<std::optional<int>> shown;
    const QObject view;
    // Keeps every value in the order in which it was shown, so that the whole course can be judged
    // afterwards.
    model->percentDone.observe(&view, [&] { shown.append(model->percentDone()); });

    ASSERT_TRUE(await(model->checkBackup(row())));
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.first(), std::nullopt);
    EXPECT_EQ(shown.last(), std::nullopt);
    // Drops the empty values at both ends: of six entries the middle four remain. At least four
    // are required above, so two or more numbers are left.
    const QList<std::optional<int>> during = shown.mid(1, shown.size() - 2);
    EXPECT_TRUE(std::ranges::all_of(during, [](const auto &percent) { return percent && *percent <= 100; }));
    // The percentage may stand still but must not go back, even where one part of the work follows
    // another.
    EXPECT_TRUE(std::ranges::is_sorted(during));
    EXPECT_GT(*during.last(), 90);
    // A value from the middle shows that the number really moves along and does not jump from the
    // beginning to the end.
    EXPECT_TRUE(std::ranges::any_of(during, [](const auto &percent) { return *percent > 20 && *percent < 80; }));
}
