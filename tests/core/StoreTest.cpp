/*
 * Exercises the store against a real file: what survives reopening, what is left when a save fails
 * or the process is killed, and how history is recorded, expired and read. A test typically
 * changes objects in the context, saves, calls reopen() and compares through fresh lookups. Where
 * it matters what was truly committed, or that a lock is held, a second SQLite connection to the
 * same file looks on or blocks the way.
 */
#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/PersistentServiceReadOnly.h"
#include "tests/core/StoreFixture.h"

#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/wait.h>

using StoreTest = StoreFixture;

TEST_F(StoreTest, EveryKindOfAttributeSurvivesReopening) {
    // The date ends in 123 milliseconds, so a column that kept whole seconds would fail the
    // comparison.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123);
    // The quotes, the semicolon and the dashes would break SQL put together from text, and the
    // zero character would cut off "end" wherever the string is taken as zero-terminated.
    const QString awkward = QString("it's \"ü\"; --") + QChar(0) + "end";
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    auto *handler = addSchemeHandler(context());
    handler->notifiedUserNotDefault = date;
    handler->scriptExampleURL = url("https://A.test/%7e");
    auto *app = addApp(handler, "/a");
    app->customIcon = PngImage(picture);
    app->rewriteURLType = NadrixHandlerAppRewriteURLType::regex;
    app->launchActivates = false;
    auto *rule = addRule(handler, {"b", "a"}, {addApp(handler, "/b")});
    rule->name = awkward;
    rule->useOnBrowserExtensionType = {"link", "toolbar"};
    rule->focusHint = context().insert<NadrixFocusHint>();
    context().insert<NadrixFileGroupHandler>()->name = "Notes";
    // Taken before the save, so the identifier in it has to be settled when the object is inserted
    // and must still lead to the same app afterwards.
    const QString uri = app->uriRepresentation();
    context().save();

    reopen();

    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(web()->notifiedUserNotDefault(), date);
    EXPECT_EQ(web()->scriptExampleURL(), url("https://A.test/%7e"));
    // The pointers from before belong to the closed container, so app and rule are assigned anew
    // before they are used.
    app = context().find<NadrixHandlerApp>(container->store().objectIDForURI(uri).value());
    ASSERT_EQ(app, web()->apps().first());
    EXPECT_EQ(app->customIcon().image(), picture);
    EXPECT_EQ(app->rewriteURLType(), NadrixHandlerAppRewriteURLType::regex);
    EXPECT_FALSE(app->launchActivates());
    rule = web()->rules().first();
    EXPECT_EQ(rule->name(), awkward);
    EXPECT_EQ(rule->useOnDomains(), (QStringList{"b", "a"}));
    EXPECT_EQ(rule->useOnBrowserExtensionType(), (QSet<QString>{"link", "toolbar"}));
    // The test sets this type nowhere itself; it comes with adding the rule together with an app.
    EXPECT_EQ(rule->showApplicationsType(), NadrixHandlerRuleShowApplicationsType::selected);
    EXPECT_EQ(rule->selectedApps(), QSet{web()->apps().last()});
    EXPECT_EQ(rule->focusHint(), context().fetch<NadrixFocusHint>().first());
    EXPECT_EQ(context().fetch<NadrixFileGroupHandler>().first()->name(), "Notes");
    // A URI counts for one store only. Another one, here in memory, must not take it for an object
    // of its own.
    EXPECT_FALSE(PersistentContainer::inMemory()->store().objectIDForURI(uri));
}

TEST_F(StoreTest, RowsWrittenByHandTakeTheDefaults) {
    // These rows bypass the object layer. The tables are empty, so the handler gets identifier 1,
    // which the other two inserts refer to. Columns left out take their defaults, '{' is not valid
    // JSON for the domains, and '?' is no known type, yet loading must cope with both.
    container->store().database().exec(
        "INSERT INTO NadrixHandler (kind, scheme) VALUES ('scheme', 'https');"
        "INSERT INTO NadrixHandlerApp (handler, path) VALUES (1, '/a');"
        "INSERT INTO NadrixHandlerRule (handler, useOnDomains, showApplicationsType) VALUES (1, '{', '?')");
    reopen();
    EXPECT_TRUE(web()->apps().first()->launchActivates());
    EXPECT_TRUE(web()->rules().first()->catchAllRule());
    EXPECT_EQ(web()->rules().first()->showApplicationsType(), NadrixHandlerRuleShowApplicationsType::all);
}

TEST_F(StoreTest, RemovalFollowsTheRelationsAndNeverFreesAnIdentifier) {
    auto *mail = addSchemeHandler(context(), "mailto");
    auto *moved = addApp(mail, "/moved");
    auto *lost = addApp(mail, "/lost");
    auto *selected = addApp(addSchemeHandler(context()), "/selected");
    auto *rule = addRule(web(), {}, {selected});
    rule->focusHint = context().insert<NadrixFocusHint>();
    addRule(mail);
    context().save();
    // This app was added last and has the highest identifier. Its row is deleted below, which is
    // just when SQLite would by default hand out the number again.
    const qint64 lastID = selected->objectID().id;

    // Moved before its old handler is removed, so it stays, while the app that still belongs to
    // that handler is deleted with it.
    moved->handler = web();
    context().remove(mail);
    context().remove(selected);
    context().remove(rule->focusHint());
    EXPECT_TRUE(lost->isDeleted());
    EXPECT_TRUE(rule->selectedApps().isEmpty());
    EXPECT_FALSE(rule->focusHint());
    context().save();

    reopen();
    EXPECT_EQ(query("SELECT group_concat(path) FROM NadrixHandlerApp"), "/moved");
    // Of the two rules, the one of the removed handler is gone. The other stays, although its only
    // app and its focus hint were removed.
    EXPECT_EQ(query("SELECT count(*) FROM NadrixHandlerRule"), 1);
    // The row that linked the rule to the removed app must not stay behind either.
    EXPECT_EQ(query("SELECT count(*) FROM NadrixHandlerRule_selectedApps"), 0);
    EXPECT_GT(addApp(web(), "/new")->objectID().id, lastID);
}

TEST_F(StoreTest, AFailedSaveKeepsTheChangesPendingAndTheFileAsItWas) {
    addSchemeHandler(context());
    context().save();
    // A script of 1,048,576 characters cannot fit in the pages the file already has, so saving it
    // must make the file grow. The page limit below relies on that.
    addRule(web())->script = QString(1 << 20, 'x');
    web()->enabled = true;

    SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
    // Takes the write lock at once without changing anything, so the save finds the file locked.
    other.exec("BEGIN IMMEDIATE");
    EXPECT_THAT(errorOf([&] { context().save(); }), Includes("locked"));
    other.exec("ROLLBACK");

    // SQLite does not set this limit below the present size of the file, so asking for 1 means
    // that no page may be added. It holds for the container's own connection only.
    query("PRAGMA max_page_count = 1");
    EXPECT_THAT(errorOf([&] { context().save(); }), Includes("full"));
    // Adds the enabled flag to the number of rules. The sum is 0 only if neither of the two
    // changes reached the file, as seen by a connection that sees nothing but committed data.
    EXPECT_EQ(queryValue(other, "SELECT enabled + (SELECT count(*) FROM NadrixHandlerRule) FROM NadrixHandler"), 0);

    query("PRAGMA max_page_count = 100000");
    // Nothing is set again here: this save has to write what both failed ones left pending.
    context().save();
    reopen();
    EXPECT_TRUE(web()->enabled());
    EXPECT_EQ(web()->rules().size(), 1);
}

TEST_F(StoreTest, FilesThatBecomeImmutableFailEachUseAndLaterWorkAgain) {
    addSchemeHandler(context());
    context().save();
    // The log and its shared memory lie beside the database while it is open, and each needs the
    // flag, or writes could still get through.
    const QStringList files{path(), path() + "-wal", path() + "-shm"};
    ASSERT_TRUE(QFile::exists(files.last()));
    if (run(QStringList{"chattr", "+i"} + files).exitCode != 0)
        GTEST_SKIP() << "This file system or user cannot make files immutable.";
    const auto makeMutable = [&] { run(QStringList{"chattr", "-i"} + files); };
    // Covers an early return from a failed assertion, since files left immutable could not be
    // deleted after the test.
    auto restore = qScopeGuard(makeMutable);

    // Its mapping of the shared memory would end the process on the next write.
    web()->enabled = true;
    EXPECT_THAT(errorOf([&] { context().save(); }), Includes("readonly"));
    EXPECT_THAT(errorOf([&] { container->history().record({std::make_shared<NadrixHistoryItem>()}); }),
                Includes("readonly"));
    EXPECT_TRUE(context().hasChanges());
    // Even reading may write to the shared memory, yet an object can be added, with an identifier of its own.
    EXPECT_THAT(errorOf([&] { query("SELECT count(*) FROM NadrixHandler"); }), Includes("readonly"));
    EXPECT_GT(addSchemeHandler(context(), "ssh")->objectID().id, web()->objectID().id);
    // Closing checkpoints unless it is refused.
    container.reset();
    // Opening for writing must throw here and not quietly yield a store that cannot save.
    EXPECT_THROW(open(), std::exception);

    makeMutable();
    restore.dismiss();
    container = open();
    // The earlier change went away with the closed container, so it is made once more.
    web()->enabled = true;
    context().save();
    reopen();
    EXPECT_TRUE(web()->enabled());
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
}

TEST_F(StoreTest, OneAttributeSavedAloneLeavesEveryOtherChangePending) {
    addSchemeHandler(context());
    context().save();
    const QDateTime told = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    web()->enabled = true;
    // This handler has not been saved, so there is no row in the file that a single attribute
    // could be written to.
    NadrixHandler *added = addSchemeHandler(context(), "ssh");

    SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    web()->notifiedUserNotDefault = told;
    EXPECT_THAT(errorOf([&] { context().saveAlone(web()->notifiedUserNotDefault); }), Includes("locked"));
    other.exec("ROLLBACK");
    // The value is not assigned again: the refused attempt must have kept it pending.
    context().saveAlone(web()->notifiedUserNotDefault);
    added->notifiedUserNotDefault = told;
    context().saveAlone(added->notifiedUserNotDefault);
    // One string holds two checks. A count of 1 followed by enabled 0 gives "10": only the saved
    // handler has the date, the new one has no row yet, and the enabled flag is still waiting.
    EXPECT_EQ(
        queryValue(other, "SELECT count(*) || enabled FROM NadrixHandler WHERE notifiedUserNotDefault IS NOT NULL"),
        "10");

    // Now everything left over is written, including the date of the handler that had no row
    // before.
    context().save();
    reopen();
    EXPECT_TRUE(web()->enabled());
    EXPECT_EQ(web()->notifiedUserNotDefault(), told);
    EXPECT_EQ(NadrixSchemeHandler::find(context(), "ssh")->notifiedUserNotDefault(), told);
}

TEST_F(StoreTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewState) {
    constexpr int ruleCount = 20;
    // An SQLite connection must not be carried across fork(), so the parent holds none whenever it
    // forks. Removing the file lets the first writer begin with nothing.
    container.reset();
    QFile::remove(path());
    QSet<QString> generations;
    // Runs at least 25 rounds and goes on until three different scripts were seen, so a slow
    // machine cannot pass by killing every writer before its first save.
    for (int round = 0; round < 25 || generations.size() < 3; ++round) {
        const pid_t writer = fork();
        if (writer == 0) {
            container = open();
            // The child leaves this loop only by being killed and so does not go on into the rest
            // of the test.
            for (;;) {
                context().remove(web());
                auto *handler = addSchemeHandler(context());
                // Identifiers are not reused, so each generation has a script of its own.
                // Identifier 7, say, gives a string of 2000 sevens.
                handler->script = QString::number(handler->objectID().id).repeated(2000);
                // All the rules repeat the handler's script, so a file that mixed two generations
                // would show as a difference between them.
                for (int index = 0; index < ruleCount; ++index)
                    addRule(handler)->script = handler->script();
                context().save();
            }
        }
        // The longest wait grows from 3 ms in the first round to 75 ms in the 25th, so the kill
        // can hit the creation of the file as well as later saves.
        usleep(QRandomGenerator::global()->bounded(3000 * (round + 1)));
        kill(writer, SIGKILL);
        // Waits until the writer is gone, and its locks with it, before the file is opened.
        waitpid(writer, nullptr, 0);

        container = open();
        const auto rules = context().fetch<NadrixHandlerRule>();
        // Either a whole generation with 20 rules or an empty store; a number in between would be
        // half a save.
        ASSERT_EQ(rules.size(), web() ? ruleCount : 0);
        for (const NadrixHandlerRule *rule : rules) {
            // Compared inside ASSERT_TRUE, so a failure does not print two scripts of thousands of
            // characters.
            ASSERT_TRUE(rule->script() == web()->script());
            generations.insert(rule->script());
        }
        container.reset();
    }
}

TEST_F(StoreTest, AReaderSeesLaterSavesAndNeverCreatesOrWrites) {
    const PersistentServiceReadOnly reader(path());
    EXPECT_TRUE(reader.container()->viewContext().fetch<NadrixHandler>().isEmpty());
    addSchemeHandler(context());
    context().save();

    // Asked for again after the save. The container is kept, because the change and the refused
    // save below must go through the same context.
    const auto seen = reader.container();
    ASSERT_EQ(seen->viewContext().fetch<NadrixHandler>().size(), 1);
    addSchemeHandler(seen->viewContext(), "ssh");
    EXPECT_THAT(errorOf([&] { seen->viewContext().save(); }), Includes("readonly"));

    // The shared instance looks in the usual place, where this test has put nothing. It must
    // answer with an empty history and not create the folder.
    EXPECT_TRUE(PersistentServiceReadOnly::instance().container()->history().newest(5).isEmpty());
    EXPECT_THAT(logText(), Includes("Using an empty in-memory database"));
    EXPECT_FALSE(QFile::exists(homePath(".local/share/app.tarvelin.Nadrix")));
}

TEST_F(StoreTest, HistoryKeepsTheNewestItemOfEachLinkWithinThePeriod) {
    // Items are placed by whole days from noon on 14 March, so day 4 is 18 March.
    const QDateTime start({2025, 3, 14}, {12, 0});
    const auto record = [&](const QString &link, int day) {
        auto item = std::make_shared<NadrixHistoryItem>();
        item->url = url(link);
        item->timestamp = start.addDays(day);
        container->history().record({item});
        return item;
    };
    record("https://expired.test", 0);
    const auto replaced = record("https://twice.test", 2);
    const auto file = record(URL::fromFilePath(homePath("Été.txt")).absoluteString(), 3);
    record("https://twice.test", 4);
    // The bound is day 1: the item of day 0 goes, those of days 2, 3 and 4 stay.
    container->history().expire(start.addDays(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container->history().isExpiring(); }));
    // The row of this item was replaced when the same link was recorded on day 4. Updating it must
    // neither bring it back nor touch the newer one, whose launch kind is still empty below.
    replaced->launchKind = "auto";
    file->launchKind = "cancelled";
    container->history().update({replaced, file});

    reopen();
    const auto items = container->history().newest(10);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->day(), "2025-03-18");
    EXPECT_EQ(items[0]->launchKind(), "");
    EXPECT_EQ(items[1]->urlRepresentation(), "~/Été.txt");
    // The search text is in lower case and without accents, so "Été" is found by typing "ete".
    EXPECT_EQ(items[1]->searchText(), "~/ete.txt");
    EXPECT_EQ(NadrixHistoryItem::timestampTime(items[1]->timestamp()), "12:00:00");
    EXPECT_EQ(items[1]->launchKind(), "cancelled");
}

TEST_F(StoreTest, ExpiryRemovesTheOldItemsInPiecesBesideOtherWrites) {
    HistoryStore &history = container->history();
    const QDateTime bound = QDateTime::currentDateTime().addMonths(-1);
    // Each condition holds one placeholder, which takes the bound in the form that the column
    // stores dates in.
    const auto count = [&](const QString &condition) {
        return queryValue(container->store().database(), "SELECT count(*) FROM NadrixHistoryItem WHERE " + condition,
                          {ColumnCoding<QDateTime>::encode(bound)})
            .toInt();
    };
    int recent = 0;
    // Nothing to remove, a single item, exactly one full piece, and two pieces with a rest of 7.
    for (const int old : {0, 1, HistoryStore::expiryPiece, 2 * HistoryStore::expiryPiece + 7}) {
        SCOPED_TRACE(old);
        query("DELETE FROM NadrixHistoryItem");
        fillHistory(container->store(), old, 60);
        fillHistory(container->store(), 5);
        recent = 5;
        int pieces = 0;
        int left = old;
        QDateTime removedBefore;
        QObject::connect(&history, &HistoryStore::changed, &history, [&] {
            // Other changes, such as a newly recorded item, carry no such bound and do not count
            // as a piece.
            if (!history.lastChange().removedBefore.isValid())
                return;
            ++pieces;
            const int now = count("timestamp < ?");
            EXPECT_LE(left - now, HistoryStore::expiryPiece);
            left = now;
            // What the change says is gone is gone.
            removedBefore = history.lastChange().removedBefore;
            EXPECT_GE(removedBefore, QDateTime::currentDateTime().addDays(-60 - 24));
            EXPECT_EQ(queryValue(container->store().database(),
                                 "SELECT count(*) FROM NadrixHistoryItem WHERE timestamp < ?",
                                 {ColumnCoding<QDateTime>::encode(removedBefore)})
                          .toInt(),
                      0);
            // A link between the pieces is recorded at once.
            if (pieces == 1) {
                // Recorded from within the signal, that is, while the expiry is still under way.
                auto item = std::make_shared<NadrixHistoryItem>();
                item->url = url("https://between.test/" + QString::number(old));
                item->timestamp = QDateTime::currentDateTime();
                history.record({item});
                ++recent;
            }
        });
        history.expire(bound);
        // expire() only begins the work: right after the call all the old items are still there.
        EXPECT_EQ(count("timestamp < ?"), old);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !history.isExpiring(); }));
        // The lambda refers to variables of this round, so it must not be called in the next one.
        QObject::disconnect(&history, &HistoryStore::changed, &history, nullptr);

        EXPECT_EQ(count("timestamp < ?"), 0);
        EXPECT_EQ(count("timestamp >= ?"), recent);
        // Rounds up: 2 * expiryPiece + 7 items need at least three pieces.
        EXPECT_GE(pieces, (old + HistoryStore::expiryPiece - 1) / HistoryStore::expiryPiece);
        // No piece may be empty, so with no old items there is no piece at all.
        EXPECT_LE(pieces, old);
    }
}

TEST_F(StoreTest, AFileFromBeforeTheLaterColumnsIsReadAndThenCompleted) {
    auto item = std::make_shared<NadrixHistoryItem>();
    item->url = url("https://older.test/");
    item->launchKind = "auto";
    container->history().record({item});
    // Dropping the two columns turns the file into one from before they existed.
    for (const char *column : {"launchFailure", "sentUrlRepresentation"})
        query(QString("ALTER TABLE NadrixHistoryItem DROP COLUMN %1").arg(column));
    container.reset();

    // Opened read-only, the file cannot be given the columns, so reading has to do without them
    // and yield an empty text.
    const auto reader = std::make_unique<PersistentContainer>(
        Store::open(path(), PersistentContainer::model(), Store::Access::readOnly));
    const auto read = reader->history().newest(5);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0]->launchKind(), "auto");
    EXPECT_EQ(read[0]->launchFailure(), "");

    // Opening for writing adds the missing columns, without which the update below would have
    // nowhere to put the failure.
    container = open();
    read[0]->launchFailure = "exit 3";
    container->history().update(read);
    EXPECT_EQ(container->history().newest(5).at(0)->launchFailure(), "exit 3");
}
