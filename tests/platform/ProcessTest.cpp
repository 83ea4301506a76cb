/*
 * Tests the two ways to start a program: runProcess, which feeds it and collects its output, and
 * startDetached, which leaves it to itself. Small shell scripts play the children and leave files
 * in the home folder, which the tests wait for instead of guessing at times.
 */
#include "tests/support/Testing.h"

#include <QThread>

#include <fcntl.h>

using namespace std::chrono_literals;

TEST(Process, PassesInputAndCollectsBothStreams) {
    // Three mebibytes do not fit into a pipe. Writing all of it before reading would leave both
    // sides waiting, as cat stops when its own output is full.
    const QByteArray input(3 << 20, 'x');
    const auto result = run({"sh", "-c", "cat; echo oops >&2; exit 3"}, input);
    EXPECT_EQ(result.standardOutput, input);
    EXPECT_EQ(result.standardError, "oops\n");
    EXPECT_EQ(result.exitCode, 3);
}

TEST(Process, AFloodIsCutAndEndsAtTheTimeLimit) {
    // Ten bytes are five lines of "y". The program never ends by itself, so both the cut and the
    // time limit must show.
    const auto result = await(runProcess({{"yes"}}, {.timeLimit = 500ms, .outputLimit = 10}));
    EXPECT_TRUE(result.timedOut);
    EXPECT_TRUE(result.outputTruncated);
    EXPECT_EQ(result.standardOutput, "y\ny\ny\ny\ny\n");
}

TEST(Process, WhatAChildLeavesRunningNeitherHoldsItUpNorDies) {
    // The loop in the background keeps the output streams open, and "go" is written only after run
    // has returned, so waiting for the streams to close would never end. The echo comes when
    // nobody may be reading any more; the touch behind it shows that the loop survived.
    run({"sh", "-c", "(until [ -e ~/go ]; do sleep 0.02; done; echo late; touch ~/alive) &"});
    writeFile(homePath("go"), "");
    EXPECT_TRUE(waitUntil([] { return QFile::exists(homePath("alive")); }));
}

TEST(Process, WhatCannotStartThrows) {
    EXPECT_THAT(errorOf([] { run({"no-such-program"}); }), Includes("no-such-program: No such file"));
    // An argument ends at its first zero byte when a program is started, so one that contains such
    // a byte is refused rather than cut to "a".
    EXPECT_THROW(startDetached({{"true", QByteArray("a\0b", 3)}}), Error);
}

TEST(Process, ADetachedChildGetsOnlyWhatItIsGivenAndIsReaped) {
    const RecordingApp app("viewer");
    // Lists the open files of the script's parent. The rename lets the finished list appear in one
    // step.
    app.thenRun("ls /proc/$PPID/fd >~/draft; mv ~/draft ~/descriptors");
    // A descriptor made by dup2 is not closed on exec, so 77 would show up in the child's list
    // unless it is closed on purpose.
    dup2(open("/dev/null", O_RDONLY), 77);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("GREETING", "hello");

    const qint64 child = startDetached({{app.program().toUtf8(), "a b", "$(id)"}, environment, "/usr"});

    const auto launch = waitForLaunches(app).first();
    EXPECT_EQ(launch.arguments, (QStringList{"a b", "$(id)"}));
    EXPECT_EQ(launch.environment["GREETING"], "hello");
    EXPECT_EQ(launch.workingDirectory, "/usr");
    // A child that has ended keeps its entry in /proc until it is reaped.
    ASSERT_TRUE(waitUntil([&] { return !QFile::exists("/proc/" + QString::number(child)); }));
    EXPECT_EQ(readFile(homePath("descriptors")), "0\n1\n2\n");
}

TEST(Process, AChildMakesItsMarksAndStartsWhenItCannot) {
    const RecordingApp app("viewer");
    const QString mark = homePath("mark");
    startDetached({.arguments = {app.program().toUtf8(), "marked"}, .marks = {QFile::encodeName(mark)}});
    EXPECT_EQ(waitForLaunches(app).first().arguments, QStringList{"marked"});
    EXPECT_TRUE(QFileInfo::exists(mark));

    // A mark that cannot be made must not keep the program from starting. The other way round, a
    // program that cannot start leaves no mark.
    startDetached({.arguments = {app.program().toUtf8(), "unmarked"}, .marks = {"/nonexistent/mark"}});
    EXPECT_EQ(waitForLaunches(app, 2).last().arguments, QStringList{"unmarked"});
    EXPECT_THROW(startDetached({.arguments = {"no-such-program"}, .marks = {QFile::encodeName(mark + "2")}}), Error);
    EXPECT_FALSE(QFileInfo::exists(mark + "2"));
}

TEST(Process, LateInputIsGatheredWhileTheChildStarts) {
    const QByteArray input(3 << 20, 'x');
    const auto hasMarked = [](const char *name) { return QFile::exists(homePath(name)); };
    // Waits for a file that the child itself creates. If the input were gathered before the start,
    // the file would never come and the check after ten seconds would fail.
    const auto gathered = [&](const char *mark) {
        return [=] {
            // Without the event loop: the child must get this far on its own.
            for (const QDeadlineTimer deadline(10s); !hasMarked(mark) && !deadline.hasExpired();)
                QThread::msleep(2);
            EXPECT_TRUE(hasMarked(mark));
            return input;
        };
    };
    const auto whole =
        await(runProcess({{"sh", "-c", ": >~/started; cat; exit 3"}}, {.lateInput = gathered("started")}));
    EXPECT_EQ(whole.standardOutput, input);
    EXPECT_EQ(whole.exitCode, 3);

    // The child closes its input before the bytes are there. Writing to it then fails, which must
    // not count as a failure of the child.
    const auto unread = await(runProcess({{"sh", "-c", "exec <&-; : >~/closed"}}, {.lateInput = gathered("closed")}));
    EXPECT_EQ(unread.exitCode, 0);

    // The child is not left waiting for input that never comes.
    const auto failing = []() -> QByteArray { throw Error("no list"); };
    EXPECT_EQ(errorOf([&] { await(runProcess({{"sleep", "600"}}, {.lateInput = failing})); }), "no list");
}
