/*
 * Puts a running Nadrix under load, under tight process limits and on storage that fails, and
 * checks that links still reach their apps and that the SQLite store stays whole. The fixture
 * sends links to work.test to one app and those to home.test to another. It has helpers that send
 * from many processes at once, read the figures of the process from /proc, and fill up a small
 * file system. Most tests start Nadrix, spoil something under it, send more links, and then
 * compare the launches, the log and the history. Where a test needs rights that the user lacks, it
 * skips itself or that part.
 */
#include "core/application/Application.h"
#include "core/model/NadrixFileHandler.h"
#include "tests/journeys/Journey.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <SQLiteCpp/Database.h>

#include <iostream>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>

class Stress : public Journey {
protected:
    // The first rule names no site and the second claims work.test. The test that kills Nadrix
    // counts the stored rules and expects these two, so another rule here changes its number.
    Stress() {
        ruleFor(homeApp);
        ruleFor(workApp, {"work.test"});
    }

    /// Each sender delivers its links one after another, to the two sites in turn.
    static Task<ProcessResult> sendLinks(const QByteArray &sender, int count) {
        const QByteArray script = R"(i=0; while [ $((i += 1)) -le $1 ]; do
            [ $((i % 2)) = 0 ] && site=work || site=home
            nadrix -- "https://$site.test/$0/$i" || exit; done)";
        return runProcess({{"sh", "-c", script, sender, QByteArray::number(count)}});
    }

    // Starts all senders before it waits for the first, so that their links overlap. With an even
    // linksEach, either site gets senders * linksEach / 2 links: 16 senders with 64 each give 512
    // to home and 512 to work. The tests derive their expected counts from this.
    void flood(const QByteArray &round, int senders, int linksEach) {
        std::vector<Task<ProcessResult>> running;
        running.reserve(senders);
        for (int sender = 0; sender < senders; ++sender)
            running.push_back(sendLinks(round + QByteArray::number(sender), linksEach));
        // Waits with the event loop running, for up to four minutes for all senders together. A
        // failing ASSERT leaves this method but not the test that called it.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return std::ranges::all_of(running, &Task<ProcessResult>::isReady); }, 240'000));
        for (auto &sender : running)
            EXPECT_EQ(await(std::move(sender)).standardError, "");
        // Zombies count among the children.
        EXPECT_TRUE(waitUntil([this] { return readFile(proc("task/%1/children")).isEmpty(); }));
    }

    // An entry may hold a %1 of its own, since arg() replaces all places with the same number:
    // "task/%1/children" becomes /proc/42/task/42/children for process 42. That file lists the
    // children which the main thread started.
    QString proc(QString entry) const { return ("/proc/%1/" + entry).arg(nadrix.processID()); }
    // Links to sockets and pipes point to no real path, and QDir lists such links only with the
    // System filter. The entries . and .. are counted too, so the number suits a comparison with
    // an earlier one, not a statement of how many are open.
    qsizetype descriptors() const { return QDir(proc("fd")).entryList(QDir::AllEntries | QDir::System).size(); }
    // Anonymous memory, such as the heap, without the pages of mapped files, which come and go
    // with the system's cache. If the line is not found, the result is 0.
    int kilobytes() const {
        return QRegularExpression(R"(RssAnon:\s+(\d+))").match(readFile(proc("status"))).captured(1).toInt();
    }

    /// Moves the stored data onto a small file system of its own, without the files of the write-ahead log, and fills
    /// it up. False when this user cannot mount one; the file system stays until the test ends.
    [[nodiscard]] bool fillTheDisk() {
        // Nadrix has to be down before the copy, or it could write to the store while cp reads it.
        nadrix.start();
        EXPECT_EQ(nadrix.stop(), 0);
        // Moves what stands in the log into local.sqlite itself and cuts the log to nothing. The
        // copy loses its -wal and -shm files below, and without this step it would lose the latest
        // changes with them.
        nadrix.container().store().database().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        const QString folder = Application::groupContainerPath();
        const QString saved = homePath("data-before");
        if (run({"cp", "-a", folder, saved}).exitCode != 0)
            return false;
        QFile::remove(saved + "/local.sqlite-wal");
        QFile::remove(saved + "/local.sqlite-shm");
        // The new file system lies over the folder and hides the files there, which stay as they
        // are and show again after the unmount.
        if (run({"mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", folder}).exitCode != 0)
            return false;
        // Set directly after the mount, so that it is undone even if the copy below fails. The
        // unmount is lazy and so succeeds while some process still has a file open there. As a
        // member, the guard outlives the test body, and it runs before the base class is
        // destroyed.
        m_unmount.emplace([folder] { run({"umount", "-l", folder}); });
        // The "/." makes cp copy what is in the folder, not the folder itself into the new one.
        if (run({"cp", "-a", saved + "/.", folder}).exitCode != 0)
            return false;
        // dd is expected to fail: it writes blocks of 4 KiB until none fits any more. Its exit
        // code therefore says nothing and is not looked at.
        run({"dd", "if=/dev/zero", "of=" + filler(), "bs=4k"});
        return true;
    }
    // Removing this file is how a test ends the shortage, as it took all the room that was left.
    static QString filler() { return Application::groupContainerPath() + "/filler"; }

    const QString store = Application::groupContainerPath() + "/local.sqlite";

private:
    std::optional<QScopeGuard<std::function<void()>>> m_unmount;
};

TEST_F(Stress, TwoThousandLinksFromSixteenSendersArriveOnceAndLeaveNothingBehind) {
    nadrix.start();
    flood("first", 16, 64);
    // Measured after a whole flood, so that what Nadrix opens or allocates once for its first
    // links does not look like a leak.
    const qsizetype descriptorsBefore = descriptors();
    [[maybe_unused]] const int kilobytesBefore = kilobytes();
    flood("second", 16, 62);

    for (const auto &[app, site] : {std::pair(&home, "https://home.test/"), std::pair(&work, "https://work.test/")}) {
        // 16 senders with 32 links per site in the first flood and 31 in the second make 512 + 496
        // = 1008. As removeDuplicates() returns how many it took out, 0 there and 1008 left over
        // mean that no link came twice and none got lost.
        QStringList links = linksOf(*app, 1008);
        EXPECT_EQ(links.removeDuplicates(), 0);
        EXPECT_EQ(links.filter(site).size(), 1008);
        EXPECT_EQ(links.size(), 1008);
    }
    EXPECT_TRUE(waitUntil([&] { return descriptors() <= descriptorsBefore; }));
#ifndef __SANITIZE_ADDRESS__ // It holds on to freed memory.
    // The second flood has 16 * 62 = 992 links, so this allows about 2 kB for each.
    EXPECT_LT(kilobytes() - kilobytesBefore, 2048);
#endif
}

TEST_F(Stress, KilledWhileItRecordsItRestartsOnWholeData) {
    for (int round = 0; round < 8; ++round) {
        nadrix.start();
        // Sent over the bus: the command would start another Nadrix in place of the killed one.
        const QByteArray script =
            "while gdbus call --session --dest app.tarvelin.Nadrix --object-path /app/tarvelin/Nadrix --method "
            "org.freedesktop.Application.Open \"[$(seq -s, -f \"'https://work.test/$((i += 1))/%g'\" 200)]\" {}; do :; done";
        // The launches add up over the rounds, so the wait below is for one more than there were
        // before this round.
        const qsizetype earlier = work.launches().size();
        // One call hands over 200 links, and the next follows as soon as it returns. The loop ends
        // when a call fails, which the kill brings about, so await() has to come after the kill.
        auto sender = runProcess({{"sh", "-c", script}});
        waitForLaunches(work, int(earlier) + 1);
        // Between 0 and 149 ms, so that the kills of the eight rounds hit different moments of the
        // work.
        QTest::qWait(QRandomGenerator::global()->bounded(150));
        nadrix.stop(SIGKILL);
        await(std::move(sender));

        // Nadrix is down here, so sqlite3 is the one that has to recover from the log that the
        // kill left. The 2 stands for the rules of the fixture.
        EXPECT_EQ(
            run({"sqlite3", store, "PRAGMA integrity_check; SELECT count(*) FROM NadrixHandlerRule"}).standardOutput,
            "ok\n2\n");
    }
    EXPECT_FALSE(nadrix.log().contains("recovery mode"));
}

TEST_F(Stress, AFullDiskGivesAnAlertAndHarmsNothing) {
    // With the signal ignored, a write beyond the limit fails as it does on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // An ignored signal stays ignored in a started program, so the line above has to come before
    // this one. Otherwise the signal's default action would end Nadrix at its first write beyond
    // the limit.
    nadrix.start();
    nadrix.send({"https://work.test/before"});
    waitForLaunches(work);
    // Only the soft limit becomes 0. With the hard one left open, the test can raise the soft one
    // again without special rights. Children that Nadrix starts meanwhile inherit the limit.
    rlimit limit{0, RLIM_INFINITY};
    ASSERT_EQ(prlimit(pid_t(nadrix.processID()), RLIMIT_FSIZE, &limit, nullptr), 0);

    nadrix.send({"https://work.test/during"});
    EXPECT_TRUE(waitForActiveWindow("Nadrix"));

    limit.rlim_cur = RLIM_INFINITY;
    prlimit(pid_t(nadrix.processID()), RLIMIT_FSIZE, &limit, nullptr);
    nadrix.send({"https://work.test/after"});
    EXPECT_EQ(linksOf(work, 2).last(), "https://work.test/after");
    EXPECT_EQ(nadrix.history().size(), 2);
}

TEST_F(Stress, AHistoryThatCannotBeWrittenStopsNoLinkAndIsToldOnce) {
    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"https://work.test/before"});
    waitForLaunches(work);
    {
        // Another program holds the store longer than Nadrix waits for it.
        SQLite::Database holder(QFile::encodeName(store).constData(), SQLite::OPEN_READWRITE);
        // IMMEDIATE takes the write lock at once, not with the first write, so that writes by
        // Nadrix fail from here on. Nothing commits: at the end of the block holder closes, which
        // rolls the transaction back and frees the lock.
        holder.exec("BEGIN IMMEDIATE");
        for (const QString link : {"https://work.test/locked1", "https://work.test/locked2"})
            nadrix.send({link});
        // Waited for inside the block, which shows that the links open while the lock is still
        // held.
        EXPECT_EQ(linksOf(work, 3).size(), 3);
    }
    nadrix.send({"https://work.test/after"});
    EXPECT_EQ(linksOf(work, 4).last(), "https://work.test/after");
    // Four links were opened, and two of them came while the store was locked. Those two are not
    // recorded later, and together they cause one message in the log.
    EXPECT_EQ(nadrix.history().size(), 2);
    EXPECT_EQ(nadrix.log().count("Nadrix cannot record them in the history"), 1);
    EXPECT_THAT(nadrix.log(), Includes("failed to record history. database is locked"));
    EXPECT_EQ(run({"sqlite3", store, "PRAGMA integrity_check"}).standardOutput, "ok\n");
}

TEST_F(Stress, ThousandsOfLinksForAOneLinkEntryAllStartAndAreReaped) {
    // In a desktop entry, %u stands for a single URL, so each link needs a process of its own.
    // With %U, one process could take them all.
    const RecordingApp single("org.example.Single", {.arguments = "%u"});
    // Each stays a while, so that many run at once.
    single.thenRun("sleep 4");
    ruleFor(addApp(web, single));
    nadrix.start();
    // As in a usual desktop session.
    const rlimit limit{1024, 1024};
    // With one descriptor for each running child, 1500 children could not be held within 1024.
    // Setting both values keeps Nadrix from raising the soft limit again without special rights.
    ASSERT_EQ(prlimit(pid_t(nadrix.processID()), RLIMIT_NOFILE, &limit, nullptr), 0);

    constexpr int count = 1500;
    QString command = "nadrix://open?";
    for (int link = 1; link <= count; ++link)
        command += QString("url=https://a.test/%1&").arg(link);
    const qsizetype descriptorsBefore = descriptors();
    nadrix.send({command});
    QStringList links = linksOf(single, count);
    // Hundreds still run, and most are asked for rather than watched through a descriptor each.
    EXPECT_GT(readFile(proc("task/%1/children")).count(' '), 128);
    // The kernel writes a space after each child's ID, so the count above is the number of
    // children. More than 128 of them with fewer than 96 new descriptors rules out one descriptor
    // for each.
    EXPECT_LT(descriptors() - descriptorsBefore, 96);
    EXPECT_EQ(links.removeDuplicates(), 0);
    EXPECT_EQ(links.size(), count);
    EXPECT_TRUE(waitUntil([this] { return readFile(proc("task/%1/children")).isEmpty(); }));
    EXPECT_THAT(nadrix.log(), testing::Not(Includes("Cannot watch")));
}

TEST_F(Stress, AnOpenHistoryHoldsFewOfTheLinksThatArriveWhereverItIsRead) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer holds on to freed memory, so the growth would be its own";
#endif
    // One item for each of the last 600 minutes, written before the start, so that the list is
    // long enough to be scrolled.
    for (int age = 0; age < 600; ++age) {
        const auto item = std::make_shared<NadrixHistoryItem>();
        item->url = url("https://old.test/" + QString::number(age));
        item->timestamp = QDateTime::currentDateTime().addSecs(-60 * age);
        nadrix.container().history().record({item});
    }
    nadrix.start();
    // Runs on through all four measurements, because the launches of the app add up as well. The
    // first sends the links 0 to 14999, and the second begins with 75 * 200 = 15000, so no link
    // repeats an earlier one.
    int sent = 0;
    // 15,000 links in commands of 200, each opened in one launch, so that the list takes them in as a few changes at a
    // time; the memory is read once the process is still.
    const auto growthWhileLinksArrive = [&] {
        const int before = kilobytes();
        for (int command = 0; command < 75; ++command) {
            QString links = "nadrix://open?";
            for (int link = 0; link < 200; ++link)
                links += QString("url=https://home.test/%1&").arg(sent * 200 + link);
            nadrix.send({links});
            waitForLaunches(home, ++sent);
        }
        int now = kilobytes();
        // std::exchange() returns the last reading while it stores a new one, so the wait ends
        // once two readings in a row are equal.
        EXPECT_TRUE(waitUntil([&] {
            const int earlier = std::exchange(now, kilobytes());
            return earlier == now;
        }));
        return (now - before) / 1024.0;
    };
    // The first links warm up what every link uses.
    growthWhileLinksArrive();
    // The same load without a window. The two measurements below are held against this one, so
    // that what Nadrix needs for the links themselves does not count.
    const double closed = growthWhileLinksArrive();

    nadrix.send({"--show", "history"});
    ASSERT_TRUE(waitForActiveWindow("Nadrix History"));
    const double atTop = growthWhileLinksArrive();

    const QString window = xdotool({"getactivewindow"});
    // A selected row, whose details show beside the list.
    xdotool({"mousemove", "--window", window, "200", "300", "click", "1"});
    // Three pages down, away from the top of the list.
    for (int page = 0; page < 3; ++page)
        xdotool({"key", "Next"});
    // With --shell, the answer has lines such as X=100, from which at("X") makes 100. A key that
    // is missing gives 0.
    const QStringList geometry = xdotool({"getwindowgeometry", "--shell", window}).split('\n');
    const auto at = [&](const QString &key) {
        return geometry.filter(QRegularExpression('^' + key + '=')).value(0).section('=', 1).toInt();
    };
    // The rows, not the scroll bar, whose handle may shrink.
    const QRect rows(at("X") + 20, at("Y") + 80, 400, 400);
    const auto shown = [&] {
        // Window 0 means the whole screen, which is why the rectangle is in screen coordinates and
        // built from the window's X and Y.
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, rows.x(), rows.y(), rows.width(), rows.height())
            .toImage();
    };
    // Taken again until two pictures in a row are equal. A picture from the middle of the
    // scrolling would differ from the later one even if the rows kept their place.
    QImage read = shown();
    ASSERT_TRUE(waitUntil([&] {
        const QImage earlier = std::exchange(read, shown());
        return earlier == read;
    }));
    const double inTheMiddle = growthWhileLinksArrive();
    EXPECT_TRUE(shown() == read) << "the rows in view stay where they are";

    RecordProperty("megabytes", QString("closed %1, at the top %2, in the middle %3")
                                    .arg(closed, 0, 'f', 1)
                                    .arg(atTop, 0, 'f', 1)
                                    .arg(inTheMiddle, 0, 'f', 1)
                                    .toStdString());
    std::cout << "Growth in MB: closed " << closed << ", at the top " << atTop << ", in the middle " << inTheMiddle
              << '\n';
    // 4 MB over 15,000 links are about 280 bytes for each, so a list that held on to more than
    // that per link would fail here.
    EXPECT_LT(atTop, closed + 4);
    EXPECT_LT(inTheMiddle, closed + 4);
}

TEST_F(Stress, AWriteProtectedStoreIsNamedAndLinksStillOpen) {
    nadrix.save();
    nadrix.reload();
    // Root's children then obey permissions as anyone does.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    // The folder loses its write permission too, so SQLite cannot create its log files beside the
    // store. The capability dropped above does not come back: programs that this test process
    // starts later go without it as well. For an ordinary user the call fails, and permissions
    // bind him anyway.
    run({"chmod", "-R", "a-w", Application::groupContainerPath()});
    const QScopeGuard restore([] { run({"chmod", "-R", "u+w", Application::groupContainerPath()}); });
    const QByteArray before = readFile(store);
    // Without its desktop file, home can no longer be found as an app, so the link below is
    // expected in work.
    QFile::remove(home.desktopFile());

    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"https://a.test/"});

    EXPECT_TRUE(nadrix.waitForLog("could not open its database " + store));
    EXPECT_EQ(linksOf(work), QStringList{"https://a.test/"});
    EXPECT_TRUE(readFile(store) == before);
}

TEST_F(Stress, AStoreThatBecomesImmutableStopsNoLinkNorQuitAndRecordsAgainOnceItIsNot) {
    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"https://work.test/before"});
    waitForLaunches(work);
    const QStringList files{store, store + "-wal", store + "-shm"};
    // chattr fails for a file that does not exist, and the test would then be skipped as if the
    // user lacked the right. This check makes it fail instead.
    ASSERT_TRUE(QFile::exists(files.last()));
    if (run(QStringList{"chattr", "+i"} + files).exitCode != 0)
        GTEST_SKIP() << "This file system or user cannot make files immutable.";
    const auto makeMutable = [&] { run(QStringList{"chattr", "-i"} + files); };
    // For the case that the test ends early: files that stay immutable could not be removed
    // afterwards. Once the files are changed back below, the guard is dismissed.
    auto restore = qScopeGuard(makeMutable);

    for (const QString link : {"https://work.test/immutable1", "https://work.test/immutable2"})
        EXPECT_EQ(nadrix.command({link}).exitCode, 0);
    EXPECT_EQ(linksOf(work, 3).size(), 3);
    EXPECT_TRUE(nadrix.waitForLog("Nadrix cannot record them in the history"));
    EXPECT_EQ(nadrix.log().count("Nadrix cannot record them in the history"), 1);
    // The files are still immutable here, so this also shows that quitting does not depend on a
    // last write.
    EXPECT_EQ(nadrix.stop(), 0);

    makeMutable();
    restore.dismiss();
    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"https://work.test/after"});
    EXPECT_EQ(linksOf(work, 4).last(), "https://work.test/after");
    EXPECT_EQ(nadrix.stop(), 0);
    // The test has read the store before, so it has to load it anew to see what Nadrix wrote. The
    // two items are "before" and "after", as the two immutable links were opened without a record.
    nadrix.reload();
    EXPECT_EQ(nadrix.history().size(), 2);
    EXPECT_EQ(run({"sqlite3", store, "PRAGMA integrity_check"}).standardOutput, "ok\n");
}

TEST_F(Stress, AStartOnAFullDiskRoutesByTheStoredRulesAndRecordsOnceThereIsRoom) {
    if (!fillTheDisk())
        GTEST_SKIP() << "This user cannot mount a small file system.";

    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"https://work.test/full"});
    EXPECT_EQ(linksOf(work), QStringList{"https://work.test/full"});
    // The link starts before its history is written.
    EXPECT_TRUE(nadrix.waitForLog("Nadrix cannot record them in the history"));
    EXPECT_EQ(nadrix.log().count("Nadrix cannot record them in the history"), 1);

    QFile::remove(filler());
    nadrix.send({"https://work.test/room"});
    EXPECT_EQ(linksOf(work, 2).last(), "https://work.test/room");
    EXPECT_TRUE(waitUntil([&] {
        // fillTheDisk() starts Nadrix but sends no link, so the one item is the link sent after
        // there was room. The link from the full disk stays unrecorded.
        return run({"sqlite3", store, "SELECT count(*) FROM NadrixHistoryItem"}).standardOutput == "1\n";
    }));
    EXPECT_EQ(nadrix.stop(), 0);
    EXPECT_FALSE(nadrix.log().contains("recovery mode"));
    EXPECT_EQ(run({"sqlite3", store, "PRAGMA integrity_check"}).standardOutput, "ok\n");
}

TEST_F(Stress, AFileOfANewTypeOpensWhileTheStoreCannotBeWrittenAndItsTypeIsSavedOnceItCan) {
    const RecordingApp writer{"org.example.Writer", {.mimeTypes = {"application/vnd.oasis.opendocument.text"}}};
    const QString document = writeFile(homePath("Documents/a.odt"), "text");
    const QStringList files{store, store + "-wal", store + "-shm"};
    // The ways to make the store unwritable. spoil leaves Nadrix running and returns true, or
    // returns false if this user cannot do it; mend makes the store writable again. The full disk
    // comes last because its file system stays over the data folder until the test ends.
    const struct {
        const char *way;
        std::function<bool()> spoil;
        std::function<void()> mend;
    } ways[] = {
        {"immutable",
         [&] {
             nadrix.start(RealNadrix::Display::none);
             // The link puts the store to use, so that the two files of the log are there for
             // chattr.
             nadrix.send({"https://work.test/before"});
             if (run(QStringList{"chattr", "+i"} + files).exitCode == 0)
                 return true;
             // The next way starts Nadrix itself and needs it stopped.
             nadrix.stop();
             return false;
         },
         [&] {
             run(QStringList{"chattr", "-i"} + files);
         }},
        {"full disk",
         [&] {
             if (!fillTheDisk())
                 return false;
             nadrix.start(RealNadrix::Display::none);
             return true;
         },
         [] { QFile::remove(filler()); }},
    };
    // Counts the launches of the writer over all ways: 2 after the first and 4 after the second,
    // or 2 if the first was passed over.
    int opened = 0;
    for (const auto &[way, spoil, mend] : ways) {
        SCOPED_TRACE(way);
        if (!spoil()) {
            std::printf("This file system or user cannot make the store unwritable: %s.\n", way);
            continue;
        }
        auto mendAtLast = qScopeGuard(mend);
        // Not even the next link saves it while the store cannot be written.
        for (int time = 0; time < 2; ++time) {
            const ProcessResult result = nadrix.command({document});
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(result.standardError, "");
        }
        EXPECT_THAT(linksOf(writer, opened += 2).last(), Includes("a.odt"));
        EXPECT_FALSE(nadrix.log().contains("failed to open urls"));

        mendAtLast.dismiss();
        mend();
        // The next link after the repair gives Nadrix the occasion to save the type. The store is
        // read after the stop, when nothing is written any more.
        nadrix.send({"https://work.test/after"});
        EXPECT_EQ(nadrix.stop(), 0);
        EXPECT_EQ(run({"sqlite3", store, "PRAGMA integrity_check"}).standardOutput, "ok\n");
        nadrix.reload();
        const QList<NadrixFileHandler *> saved = nadrix.objects().fetch<NadrixFileHandler>();
        // One handler, although the document was opened twice: the second time did not add
        // another. The check also guards the access to saved[0].
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved[0]->filenameExtension(), "odt");
        EXPECT_EQ(saved[0]->apps().size(), 1);
        // Takes the type out again, so that it is new for the next way too.
        nadrix.objects().remove(saved[0]);
        nadrix.save();
    }
}

TEST_F(Stress, ANewFileTypeThatTheStoreCouldNotTakeByTheEndIsDroppedWithoutAQuestion) {
    const RecordingApp writer{"org.example.Writer", {.mimeTypes = {"application/vnd.oasis.opendocument.text"}}};
    // Started with a display, unlike most tests with an unwritable store, so that a question at
    // the end could really appear.
    nadrix.start();
    nadrix.send({"https://work.test/before"});
    const QStringList files{store, store + "-wal", store + "-shm"};
    if (run(QStringList{"chattr", "+i"} + files).exitCode != 0)
        GTEST_SKIP() << "This file system or user cannot make files immutable.";
    // Runs at the end of the test, so the files are still immutable when Nadrix stops.
    const auto makeMutable = qScopeGuard([&] { run(QStringList{"chattr", "-i"} + files); });
    EXPECT_EQ(nadrix.command({writeFile(homePath("a.odt"), "text")}).exitCode, 0);
    waitForLaunches(writer);

    // The next link makes it again, so there is nothing to tell the user, who would otherwise be asked at the end.
    EXPECT_EQ(nadrix.stop(), 0);
    EXPECT_THAT(nadrix.log(), Includes("failed to save the new handlers, which the next link makes again"));
    EXPECT_FALSE(nadrix.log().contains("objects lost"));
}

TEST_F(Stress, HistoryFromBeforeAPeriodGoesInPiecesWhileTheNextLinksOpen) {
    // As after a long break, when all of it is older than the month that is kept.
    fillHistory(nadrix.container().store(), 10'000, 60);
    const QString counts = homePath("counts");
    // At each launch the app counts the items in the store and adds the number as a line to the
    // file, which shows how far the removal had come when that link opened.
    work.thenRun(QString("sqlite3 '%1' 'SELECT count(*) FROM NadrixHistoryItem' >> '%2'").arg(store, counts));
    nadrix.start(RealNadrix::Display::none);
    for (const QString link : {"https://work.test/first", "https://work.test/second"})
        nadrix.send({link});
    EXPECT_EQ(linksOf(work, 2).size(), 2);

    // The second opened while the old items were still going.
    ASSERT_TRUE(waitUntil([&] { return readFile(counts).count('\n') == 2; }));
    const QStringList seen = QString(readFile(counts)).split('\n', Qt::SkipEmptyParts);
    // The two launches may write their lines in either order, so the smaller number is checked.
    // Two items are what stays in the end, so more than 2 means that old ones were still there at
    // both launches.
    EXPECT_GT(std::min(seen[0].toInt(), seen[1].toInt()), 2) << seen.join(' ').toStdString();
    EXPECT_TRUE(waitUntil([&] {
        return run({"sqlite3", store, "SELECT count(*) FROM NadrixHistoryItem"}).standardOutput == "2\n";
    }));
    EXPECT_EQ(nadrix.stop(), 0);
    EXPECT_EQ(run({"sqlite3", store, "PRAGMA integrity_check"}).standardOutput, "ok\n");
}

TEST_F(Stress, AStoreThatFlickersBetweenImmutableAndNotWhileLinksArriveNeverStopsNadrix) {
    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"https://work.test/before"});
    waitForLaunches(work);
    const QStringList files{store, store + "-wal", store + "-shm"};
    if (run(QStringList{"chattr", "+i"} + files).exitCode != 0)
        GTEST_SKIP() << "This file system or user cannot make files immutable.";
    // The first chattr only tried whether it is possible. The links should meet both states, so
    // the files start out writable.
    run(QStringList{"chattr", "-i"} + files);
    // Compared after the flood: a Nadrix that had ended and been started anew would have another
    // ID.
    const qint64 process = nadrix.processID();

    // Some hundred times a second, until told to stop.
    const QString stop = homePath("stop-flickering");
    const QByteArray flicker = R"(while [ ! -e "$0" ]; do chattr +i "$@"; chattr -i "$@"; done)";
    // The path of the stop file becomes $0 and the store's files become "$@". The loop looks for
    // the stop file after a full turn, so it ends with chattr -i.
    QByteArrayList command{"sh", "-c", flicker, QFile::encodeName(stop)};
    for (const QString &file : files)
        command.append(QFile::encodeName(file));
    auto flickering = runProcess({command});
    // Declared after the task, so it runs before the task is destroyed. The stop file has to be
    // written before the wait, which would otherwise not end.
    const auto stopFlickering = qScopeGuard([&] {
        writeFile(stop, "");
        await(std::move(flickering));
        run(QStringList{"chattr", "-i"} + files);
    });
    flood("flicker", 6, 150);
    EXPECT_EQ(nadrix.processID(), process);
    // 6 * 150 = 900 links make 450 for each site, and work has the one from the beginning as well.
    EXPECT_EQ(linksOf(home, 450).size() + linksOf(work, 451).size(), 901);
}
