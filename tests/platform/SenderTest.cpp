#include "platform/sender/SourceApp.h"
#include "tests/support/Testing.h"

#include <QStandardPaths>

#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>

using namespace std::chrono_literals;

namespace {

std::chrono::nanoseconds sinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

TEST(Sender, OnlyAProcessThatRanWhenTheRequestCameAndRunsOnSpeaksForIt) {
    const auto beforeItStarted = sinceBoot() - 1s;
    char program[] = "sleep", time[] = "600";
    char *arguments[] = {program, time, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawnp(&child, program, nullptr, nullptr, arguments, environ), 0);
    const auto reap = qScopeGuard([&] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    });
    const auto whileItRuns = sinceBoot();

    const std::optional<SenderProcess> sender = examineSender(child, whileItRuns);
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->executable, QFileInfo(QStandardPaths::findExecutable("sleep")).canonicalFilePath());
    EXPECT_TRUE(sender->sharesMountNamespace);
    // A process that started after the request only took over the ID of the one that sent it.
    EXPECT_EQ(examineSender(child, beforeItStarted), std::nullopt);

    // Ended but not yet reaped, it keeps its ID, and what is read of it is no longer its own.
    kill(child, SIGKILL);
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(examineSender(child, whileItRuns), std::nullopt);
}
