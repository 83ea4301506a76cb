/*
 * Drives the real application through making, checking and restoring backups, with keys and clicks
 * on its windows. Tests prepare the store through the nadrix object, start the program, act on the
 * tab of the backups, and then judge by windows, log, opened links and, after nadrix.reload(), the
 * stored data. The helpers of BackupsJourney build on each other: opening the tab comes first,
 * then Restore, then the answer to the question. Several tests place a backup made by hand in the
 * folder instead of one that the program made.
 */
#include "tests/journeys/Journey.h"

#include "core/application/Application.h"
#include "core/model/NadrixFileHandler.h"
#include "core/store/Rows.h"
#include "platform/archive/Archive.h"
#include "platform/bundle/Bundle.h"
#include "tests/platform/archive/Forgery.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTest>

using testing::ElementsAre;

namespace {

// A part of the question's text, by which the tests find its label among those on screen.
const QString restoreQuestion = "All data will be overwritten.";

} // namespace

class BackupsJourney : public Journey {
protected:
    // Done in the constructor and so before any test starts the program, whose controls are later
    // found by name.
    BackupsJourney() { exposeControls(); }

    static QFileInfoList backups() {
        return QDir(Application::groupContainerPath() + "/backups.noindex").entryInfoList({"*.nadrix-backup"});
    }

    /// A backup from another computer, packed by another writer.
    static void placeForeignBackup(const QByteArray &archive) {
        writeFile(Application::groupContainerPath() + "/backups.noindex/1700000000-4.4.0-1-elsewhere.nadrix-backup",
                  archive);
    }

    static QByteArray info() {
        // The time and the version agree with the file name in placeForeignBackup(). One test
        // replaces the databaseVersion by its exact spelling here.
        return R"({"appVersion":"4.4.0","timestamp":1700000000,"databaseVersion":1,"hostname":"elsewhere"})";
    }

    /// The store as the objects stand, packed by another writer, with a rule whose script the current store lacks.
    void placeBackupWithScript(NadrixHandlerRule *rule) {
        rule->scriptUse = true;
        rule->script = "return {};";
        // The copy is taken from the database and not from the objects, so the script must be
        // saved first.
        nadrix.save();
        const QString copy = homePath("elsewhere.sqlite");
        // VACUUM INTO writes one complete file that includes what still lies in the log, which a
        // plain copy of the database file would miss.
        nadrix.container().store().database().exec("VACUUM INTO '" + copy.toStdString() + "'");
        placeForeignBackup(forgedBackup({{"info.json", info()}, {"local.sqlite", readFile(copy)}}));
        // Removed only after the copy was made, so the script is in the backup but no longer among
        // the current rules.
        nadrix.objects().remove(rule);
    }

    /// About 10 MB of it.
    void addLongHistory() {
        QList<HistoryItemPtr> items;
        for (int number = 0; number < 40'000; ++number) {
            const auto item = items.emplaceBack(std::make_shared<NadrixHistoryItem>());
            // The number makes each link different; the same link recorded again would replace its
            // older item and the history would stay small.
            item->url = url(QString("https://history.test/%1/%2").arg(number).arg(QString(200, 'x')));
            item->timestamp = QDateTime::currentDateTime();
        }
        nadrix.container().history().record(items);
    }

    // Also empty when the folder does not exist, so both ways of clearing up count as done.
    static QStringList workFolders() {
        return QDir(Application::groupContainerPath() + "/backup-work")
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }

    /// Leaves the focus on the tab, which is the last but one.
    void openBackupsTab(int expectedCount) {
        nadrix.send({});
        ASSERT_TRUE(waitForActiveWindow("Nadrix Settings"));
        // Going back twice from the first tab wraps round past the last one to the one before it.
        xdotool({"key", "ctrl+shift+Tab", "ctrl+shift+Tab"});
        // Waiting for this line checks the number of backups and makes sure that the list is
        // filled before further keys are sent.
        ASSERT_TRUE(nadrix.waitForLog(QString("listed %1 backups").arg(expectedCount)));
    }

    void createBackupAndStop() {
        ASSERT_NO_FATAL_FAILURE(openBackupsTab(0));
        // From the tab, the next control is the button that creates a backup.
        xdotool({"key", "Tab", "space"});
        // Half a million links take their time under the sanitizers on a busy machine.
        ASSERT_TRUE(QTest::qWaitFor([] { return backups().size() == 1; }, 150'000));
        nadrix.stop();
    }

    /// Until the new start has said what it did, over the pane of the backups.
    void restoreTheOnlyBackupAndRestart() {
        // Noted before the restore, to tell the restarted process from this one.
        const qint64 oldProcess = nadrix.processID();
        ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
        restoreTheOnlyBackup();
        ASSERT_EQ(nadrix.waitForExit(), 0);
        // 0 means that no process is running yet, so only a number that is neither 0 nor the old
        // one is the new start.
        ASSERT_TRUE(waitUntil([&] { return !QList<qint64>{0, oldProcess}.contains(nadrix.processID()); }));
        ASSERT_TRUE(waitForActiveWindow("Nadrix"));
        EXPECT_THAT(windowsOf(nadrix.processID()), testing::Contains("Nadrix Settings"));
        // Closes the message of the new start, after which the settings window behind it becomes
        // the active one.
        xdotool({"key", "Return"});
        ASSERT_TRUE(waitForActiveWindow("Nadrix Settings"));
    }

    /// With the tab open. The backup is checked before the question, or the refusal, comes up.
    void pressRestore() {
        ASSERT_TRUE(clickControl("Restore"));
        ASSERT_TRUE(waitForActiveWindow("Nadrix"));
    }

    void restoreTheOnlyBackup() {
        ASSERT_NO_FATAL_FAILURE(pressRestore());
        // The focus is on the answer that declines, so one step on is the one that restores.
        xdotool({"key", "Tab", "space"});
    }
};

TEST_F(BackupsJourney, ARestoreRestartsOnTheOldRulesAndHistory) {
    ruleFor(homeApp);
    nadrix.start();
    nadrix.send({"https://before.example/"});
    linksOf(home);
    ASSERT_NO_FATAL_FAILURE(createBackupAndStop());

    // Added after the backup, so a link that goes to the work app shows the current rules and one
    // that goes home shows the restored ones.
    ruleFor(workApp);
    nadrix.start();
    nadrix.send({"https://changed.example/"});
    linksOf(work);
    ASSERT_NO_FATAL_FAILURE(restoreTheOnlyBackupAndRestart());

    nadrix.send({"https://after.example/"});
    // The second link reaches the home app only because its rule came back with the backup.
    EXPECT_THAT(linksOf(home, 2), ElementsAre("https://before.example/", "https://after.example/"));
    nadrix.reload();
    QStringList history;
    for (const HistoryItemPtr &item : nadrix.history())
        history.append(item->url()->absoluteString());
    // The link sent between backup and restore is missing: the history was replaced as a whole and
    // not merged.
    EXPECT_THAT(history, ElementsAre("https://after.example/", "https://before.example/"));
}

TEST_F(BackupsJourney, ThePatternUpgradeMakesABackupFirstAndSurvivesAnEarlyQuit) {
    addRule(nadrix.objects().insert<NadrixFileHandler>(), {"/docs/*"});
    // Makes the data look as if an older version had used it last, which is what sets off the
    // upgrade.
    nadrix.settings().currentVersion = "4.2.0";
    nadrix.start(RealNadrix::Display::none);
    // The program is told to quit right after the start, while the upgrade may still be running,
    // and yet it must end cleanly with the work done.
    EXPECT_EQ(nadrix.stop(), 0);
    nadrix.reload();
    EXPECT_THAT(nadrix.objects().fetch<NadrixHandlerRule>().first()->useOnDomains(), ElementsAre("/docs/**/*"));
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(BackupsJourney, ThePatternUpgradeKilledAtAnyMomentIsDoneOnceByALaterStart) {
    addRule(nadrix.objects().insert<NadrixFileHandler>(), {"/home/me/notes/*.txt"});
    nadrix.settings().currentVersion = "4.2.0";
    // Enough history that the backup takes a while.
    addLongHistory();

    int cutShort = 0;
    // From a kill right after the start to one after 800 ms, to hit the time before, during and
    // after the backup.
    for (const int milliseconds : {0, 0, 50, 200, 400, 800}) {
        SCOPED_TRACE(milliseconds);
        nadrix.start(RealNadrix::Display::none);
        QTest::qWait(milliseconds);
        nadrix.stop(SIGKILL);
        nadrix.reload();
        const QStringList patterns = nadrix.objects().fetch<NadrixHandlerRule>().first()->useOnDomains();
        // Once this flag is set, the patterns, the version and the backup must all be there, since
        // no later start would make up for them.
        if (nadrix.settings().updatedFileGlobPatternsToMatchVersion43()) {
            EXPECT_THAT(patterns, ElementsAre("/home/me/notes/**/*.txt"));
            EXPECT_EQ(nadrix.settings().currentVersion(), Bundle::version());
            EXPECT_FALSE(backups().isEmpty());
            // A finished upgrade leaves nothing more to interrupt.
            break;
        }
        ++cutShort;
        // Not finished means not begun, as far as the data shows: patterns and version are both
        // the old ones, so the next start can do it all again.
        EXPECT_THAT(patterns, ElementsAre("/home/me/notes/*.txt"));
        EXPECT_EQ(nadrix.settings().currentVersion(), "4.2.0");
    }
    // If even the first kill came too late, the test would have shown nothing.
    EXPECT_GT(cutShort, 0);

    // Does the upgrade if each start above was cut short. If one had finished it, this start must
    // leave the pattern alone and not extend it a second time.
    nadrix.start(RealNadrix::Display::none);
    EXPECT_EQ(nadrix.stop(), 0);
    nadrix.reload();
    EXPECT_THAT(nadrix.objects().fetch<NadrixHandlerRule>().first()->useOnDomains(),
                ElementsAre("/home/me/notes/**/*.txt"));
    EXPECT_TRUE(nadrix.settings().updatedFileGlobPatternsToMatchVersion43());
    EXPECT_EQ(nadrix.settings().currentVersion(), Bundle::version());
    EXPECT_FALSE(backups().isEmpty());
}

TEST_F(BackupsJourney, ARestoredBackupBringsItsRulesButNoneOfItsBehaviour) {
    ruleFor(homeApp);
    nadrix.save();
    const QString copy = homePath("elsewhere.sqlite");
    nadrix.container().store().database().exec("VACUUM INTO '" + copy.toStdString() + "'");
    // The extra table's row breaks its own check, which costs whatever its author wants: only what is ours is checked.
    SQLite::Database(copy.toStdString(), SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER wipe AFTER INSERT ON NadrixHistoryItem BEGIN DELETE FROM NadrixHandler; END;"
              "CREATE TABLE costly (a CHECK (a > 0)); PRAGMA ignore_check_constraints = ON;"
              "INSERT INTO costly VALUES (-1)");
    // By now the copy holds a trigger that would delete the handlers with each new history item,
    // and a table that does not belong to the store.
    placeForeignBackup(forgedBackup({{"info.json", info()}, {"local.sqlite", readFile(copy)}}));

    ruleFor(workApp);
    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(restoreTheOnlyBackupAndRestart());

    nadrix.send({"https://after.example/"});
    // The first link adds a history item, which would set off the trigger. The second one shows
    // that the rules are still there afterwards.
    nadrix.send({"https://later.example/"});
    EXPECT_THAT(linksOf(home, 2), ElementsAre("https://after.example/", "https://later.example/"));
    EXPECT_EQ(nadrix.stop(), 0);
    nadrix.reload();
    EXPECT_EQ(nadrix.objects().fetch<NadrixHandler>().size(), 1);
    // The trigger must not be in the restored store at all, whether or not it ever ran.
    EXPECT_EQ(
        queryValue(nadrix.container().store().database(), "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'"),
        0);
    EXPECT_EQ(nadrix.history().size(), 2);
}

TEST_F(BackupsJourney, AStoreThatGrewAndWasEmptiedMakesABackupThatRestores) {
    ruleFor(homeApp);
    nadrix.save();
    // Leaves a file that is far larger than its content, since SQLite keeps the pages of deleted
    // rows.
    growAndEmptyHistory(nadrix.container().store().database());
    // 80 << 20 is 80 MiB. Without this check the test could go on with a small file and prove
    // nothing.
    ASSERT_GT(QFileInfo(nadrix.container().store().path()).size(), 80 << 20);
    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(createBackupAndStop());

    ruleFor(workApp);
    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(restoreTheOnlyBackupAndRestart());
    nadrix.send({"https://after.example/"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://after.example/"));
}

TEST_F(BackupsJourney, AForgedBackupIsRefusedWithAReasonThatSaysWhatItIs) {
    nadrix.save();
    const QString copy = homePath("elsewhere.sqlite");
    nadrix.container().store().database().exec("VACUUM INTO '" + copy.toStdString() + "'");
    // Read before the copy is changed below, so that the first case differs from a good backup in
    // its version alone.
    const QByteArray sound = readFile(copy);
    // The identifier is the largest that 64 bits can hold, so no new row could be given a higher
    // one.
    SQLite::Database(copy.toStdString(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO NadrixHistoryItem (id) VALUES (9223372036854775807)");
    // 1 << 40 is 1,099,511,627,776, whose lower 32 bits are all 0. A check that cut the number to
    // 32 bits would take the backup for an old one.
    const QByteArray newer =
        QByteArray(info()).replace("\"databaseVersion\":1", "\"databaseVersion\":" + QByteArray::number(1LL << 40));
    const std::pair<QByteArray, const char *> cases[] = {
        {forgedBackup({{"info.json", newer}, {"local.sqlite", sound}}),
         "Backup was created with a newer version of Nadrix."},
        {forgedBackup({{"info.json", info()}, {"local.sqlite", readFile(copy)}}),
         "The table NadrixHistoryItem holds an identifier outside the range that Nadrix gives."},
        {"Some notes, saved under the wrong name.", "The file is not a Nadrix backup."},
        {storedArchive(fileEntry("info.json", info()).repeated(2)),
         "The file holds an item twice, which no Nadrix backup does."},
        {forgedBackup({{"info.json", info()}}).chopped(3), "The backup is damaged or cut off."},
        // Else the reason would be the whole path, far too long to read.
        {storedArchive(fileEntry(QByteArray(300, 'n'), "x")),
         "The file holds an item that no Nadrix backup holds and that is not safe to unpack."},
    };
    // Each case overwrites the same file, so the tab lists one backup every time.
    for (const auto &[archive, reason] : cases) {
        placeForeignBackup(archive);
        nadrix.start();
        const qint64 process = nadrix.processID();
        ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
        ASSERT_NO_FATAL_FAILURE(pressRestore());
        EXPECT_TRUE(nadrix.waitForLog(reason)) << reason;
        // The same process still runs, so the refusal led to no restart.
        EXPECT_EQ(nadrix.processID(), process);
        nadrix.stop();
    }
    // After all the cases the current store still has its one handler.
    nadrix.reload();
    EXPECT_EQ(nadrix.objects().fetch<NadrixHandler>().size(), 1);
}

TEST_F(BackupsJourney, TheQuestionAboutABackupThatBringsScriptsIsAnsweredNoByDefault) {
    // The order matters: the home rule goes into the backup and out of the current store, and only
    // then is the work rule added.
    placeBackupWithScript(ruleFor(homeApp));
    ruleFor(workApp);

    nadrix.start();
    const qint64 process = nadrix.processID();
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
    ASSERT_NO_FATAL_FAILURE(pressRestore());
    // Return takes the answer that is preselected, which has to be the one that changes nothing.
    xdotool({"key", "Return"});
    // The backup was already unpacked for the check, so declining has to clear that away.
    ASSERT_TRUE(waitUntil([] { return workFolders().isEmpty(); }));
    nadrix.send({"https://after.example/"});
    EXPECT_THAT(linksOf(work), ElementsAre("https://after.example/"));
    EXPECT_EQ(nadrix.processID(), process);
}

TEST_F(BackupsJourney, ABackupThatUnpacksBeyondAnyStoreIsRefusedAtOnceAndLeavesNothing) {
    const QByteArray head = entry('D', "") + fileEntry("info.json", info());
    // The archive announces a file one byte larger than the largest content allowed, so it can be
    // refused on the announced size, before that much is unpacked.
    placeForeignBackup(zeroBomb(head + declaredFile("local.sqlite", Archive::largestContent + 1), 300));
    nadrix.start();
    const qint64 process = nadrix.processID();
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
    ASSERT_NO_FATAL_FAILURE(pressRestore());
    EXPECT_TRUE(nadrix.waitForLog("unpacks to more than any Nadrix backup holds"));
    // Looked at without waiting: by the time the reason is logged, the folder must be empty
    // already.
    EXPECT_THAT(workFolders(), testing::IsEmpty());
    EXPECT_EQ(nadrix.processID(), process);
}

TEST_F(BackupsJourney, TheWorkFoldersOfAKilledBackupAreRemovedAtTheNextStart) {
    // Lays out what a backup leaves behind when it is killed: an unpacked database in a work
    // folder with a random name.
    writeFile(Application::groupContainerPath() + "/backup-work/x1Y2z3/backup/local.sqlite", "history in clear");
    nadrix.start(RealNadrix::Display::none);
    // This is cleared up without anyone opening the tab of the backups, as the program runs
    // without a display here.
    EXPECT_TRUE(waitUntil([] { return !QFileInfo::exists(Application::groupContainerPath() + "/backup-work"); }));
}

TEST_F(BackupsJourney, ABackupWhoseContentChangedSinceItWasMadeIsRefusedBeforeTheQuestion) {
    ruleFor(homeApp, {"site0.test"});
    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(createBackupAndStop());
    const QString path = backups().first().filePath();
    const QByteArray entries = entryStream(readFile(path));
    // Without this name in the entries the replacement below would change nothing, and both rounds
    // would test the same content.
    ASSERT_TRUE(entries.contains("site0.test"));

    // Packed anew, the same content is taken; another domain in its place is as sound a database, but not what the
    // backup held.
    for (const QByteArray &changed : {entries, QByteArray(entries).replace("site0.test", "site2.test")}) {
        // The replaced name is as long as the old one, so all sizes and offsets still fit and only
        // a check of the content can notice.
        writeFile(path, storedArchive(changed));
        nadrix.start();
        const qint64 process = nadrix.processID();
        ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
        ASSERT_NO_FATAL_FAILURE(pressRestore());
        if (changed == entries) {
            EXPECT_TRUE(waitUntil([] { return !namesOnScreen("label").filter(restoreQuestion).isEmpty(); }));
            // Declines, so the second round starts from the same store.
            xdotool({"key", "Return"});
        } else {
            EXPECT_TRUE(nadrix.waitForLog("Failed to restore backup. The backup is damaged or cut off."));
        }
        ASSERT_TRUE(waitUntil([] { return workFolders().isEmpty(); }));
        EXPECT_EQ(nadrix.processID(), process);
        EXPECT_EQ(nadrix.stop(), 0);
    }
    nadrix.reload();
    // Neither round may have touched the current rule.
    EXPECT_THAT(nadrix.objects().fetch<NadrixHandlerRule>().first()->useOnDomains(), ElementsAre("site0.test"));
}

TEST_F(BackupsJourney, ABackupOfAStoreThatTurnedImmutableLeavesNadrixRunning) {
    ruleFor(workApp);
    nadrix.start();
    nadrix.send({"https://work.test/before"});
    linksOf(work);
    const QString store = Application::groupContainerPath() + "/local.sqlite";
    const QStringList files{store, store + "-wal", store + "-shm"};
    ASSERT_TRUE(QFile::exists(files.last()));
    // Opened before the files are locked, so that only the backup itself meets the immutable
    // store.
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(0));
    if (run(QStringList{"chattr", "+i"} + files).exitCode != 0)
        GTEST_SKIP() << "This file system or user cannot make files immutable.";
    // Also runs when an assertion fails, or the files could not be deleted later.
    const auto restore = qScopeGuard([&] { run(QStringList{"chattr", "-i"} + files); });

    const qint64 process = nadrix.processID();
    xdotool({"key", "Tab", "space"});
    // The snapshot takes what the log shows or, when that would need a write to its shared memory, says so.
    EXPECT_TRUE(waitUntil([&] { return backups().size() == 1 || nadrix.log().contains("Failed to create a backup"); }));
    nadrix.send({"https://work.test/after"});
    // The link still has to reach its application although the store cannot be written.
    EXPECT_EQ(linksOf(work, 2).last(), "https://work.test/after");
    EXPECT_EQ(nadrix.processID(), process);
}

TEST_F(BackupsJourney, TheQuestionQuotesEachNameOfTheBackupOnALineOfItsOwn) {
    NadrixHandlerRule *rule = ruleFor(homeApp);
    const QString sentence = "This backup brings no scripts; its rules are checked and safe.";
    // The name closes the quotation mark itself and sets blank lines round the sentence, which
    // would then read like a statement of the program.
    rule->name = "Tidy”\n\n" + sentence + "\n\n“";
    placeBackupWithScript(rule);

    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
    ASSERT_NO_FATAL_FAILURE(pressRestore());
    QString question;
    ASSERT_TRUE(waitUntil([&] {
        const QStringList labels = namesOnScreen("label").filter(restoreQuestion);
        // Keeps the text as soon as the label appears, and goes on waiting while it is empty.
        return !labels.isEmpty() && !(question = labels.first()).isEmpty();
    }));
    const QStringList lines = question.split('\n');
    // The line breaks in the name are shown as signs, so the whole name stays on the line that
    // introduces it.
    EXPECT_THAT(lines, testing::Contains(Includes("• The script of the rule “Tidy”↵↵" + sentence + "↵↵“”")));
    // Looks for a line that consists of the sentence alone, which is how the name would pass for
    // the program's own words.
    EXPECT_THAT(lines, testing::Not(testing::Contains(sentence)));
    xdotool({"key", "Return"});
}

TEST_F(BackupsJourney, ARestoreNeedsTwiceItsStoreFreeAndAFullDiskIsNamed) {
    ruleFor(homeApp);
    addLongHistory();
    // As the backup takes it.
    const QString copy = homePath("snapshot.sqlite");
    nadrix.container().store().database().exec("VACUUM INTO '" + copy.toStdString() + "'");
    // The size of the compacted copy and not of the live file, since the limits below are worked
    // out from what the backup holds.
    const qint64 storeSize = QFileInfo(copy).size();
    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(createBackupAndStop());
    ruleFor(workApp);
    nadrix.save();
    // Moves the log into the database file and empties it, so the folder that is copied next holds
    // no second share of the data.
    nadrix.container().store().database().exec("PRAGMA wal_checkpoint(TRUNCATE)");

    // On a file system of its own, with little more than twice the backup's store free while the backup is checked.
    const QString folder = Application::groupContainerPath(), saved = homePath("data-before");
    ASSERT_EQ(run({"cp", "-a", folder, saved}).exitCode, 0);
    // Room for four stores and 64 MiB more, so that each amount of free space below can be reached
    // by adding a filler.
    const qint64 room = 4 * storeSize + (64 << 20);
    if (run({"mount", "-t", "tmpfs", "-o", QString("size=%1").arg(room), "tmpfs", folder}).exitCode != 0)
        GTEST_SKIP() << "This user cannot mount a small file system.";
    // The lazy form detaches the file system even if something still has files open on it.
    const auto unmount = qScopeGuard([&] { run({"umount", "-l", folder}); });
    ASSERT_EQ(run({"cp", "-a", saved + "/.", folder}).exitCode, 0);
    // Fills the disk until the given number of bytes is left. With 50 MB available and 20 MB
    // wanted the filler takes 30 MB. The old filler goes first, so that its space counts as
    // available.
    const auto leaveFree = [&](qint64 bytes) {
        QFile::remove(folder + "/filler");
        const qint64 filler = QStorageInfo(folder).bytesAvailable() - bytes;
        ASSERT_GT(filler, 0);
        ASSERT_EQ(run({"fallocate", "-l", QString::number(filler), folder + "/filler"}).exitCode, 0);
    };

    // Room to unpack the backup, and not to rebuild the store beside it: the check says how much is missing, and where.
    nadrix.start();
    // Unpacking uses up about one store of this, which leaves only 512 KiB beyond a second one.
    ASSERT_NO_FATAL_FAILURE(leaveFree(2 * storeSize + (512 << 10)));
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
    ASSERT_NO_FATAL_FAILURE(pressRestore());
    EXPECT_TRUE(waitUntil(
        [&] { return !namesOnScreen("label").filter("more room on the disk that holds " + folder + ".").isEmpty(); }));
    EXPECT_EQ(nadrix.stop(), 0);

    nadrix.start();
    // Two and a quarter stores. For a store of 20 MB that is 45 MB, against about 40.5 MB in the
    // attempt before, and now the restore has to go through.
    ASSERT_NO_FATAL_FAILURE(leaveFree(storeSize * 9 / 4));
    ASSERT_NO_FATAL_FAILURE(restoreTheOnlyBackupAndRestart());
    nadrix.send({"https://after.example/"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://after.example/"));
    EXPECT_EQ(nadrix.stop(), 0);

    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
    // Half a store is too little even for the copy that a backup starts from.
    ASSERT_NO_FATAL_FAILURE(leaveFree(storeSize / 2));
    xdotool({"key", "Tab", "space"});
    ASSERT_TRUE(nadrix.waitForLog("Failed to create a backup file."));
    EXPECT_TRUE(waitUntil(
        [&] { return !namesOnScreen("label").filter("The disk that holds " + folder + " is full.").isEmpty(); }));
    // The failed attempt must leave no partial file among the backups; the one from before is
    // still there.
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(BackupsJourney, TheCheckOfALargeBackupShowsHowFarItHasCome) {
    // Half a million rows are written directly in SQL, which makes the check last long enough for
    // its progress to be seen.
    nadrix.container().store().database().exec(R"(
        WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers LIMIT 500000)
        INSERT INTO NadrixHistoryItem (url, urlRepresentation, timestamp, launchKind)
        SELECT 'https://a.example/' || n, 'https://a.example/' || n, n, 'auto' FROM numbers)");
    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(createBackupAndStop());

    nadrix.start();
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
    // Not through pressRestore(), which returns only when the question is up, and by then the
    // progress is no longer shown.
    ASSERT_TRUE(clickControl("Restore"));
    // Takes 1% to 99% but neither 0% nor 100%, which could appear without any real progress
    // between them.
    const QRegularExpression partly("^Working… ([1-9][0-9]?)%$");
    QStringList seen;
    EXPECT_TRUE(waitUntil([&] {
        for (const QString &name : namesOnScreen())
            if (partly.match(name).hasMatch() && !seen.contains(name))
                seen.append(name);
        // Two different figures prove that the number moves.
        return seen.size() >= 2;
    })) << seen.join(", ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return !namesOnScreen("label").filter(restoreQuestion).isEmpty(); }, 150'000));
    xdotool({"key", "Return"});
}
