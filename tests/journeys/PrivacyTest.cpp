/*
 * Runs the program without a display and checks what others on the machine could read afterwards:
 * links in its log lines, and the permission bits of its settings folder and file.
 */
#include "platform/bundle/Bundle.h"
#include "platform/bundle/UserFolders.h"
#include "tests/journeys/Journey.h"

#include <sys/stat.h>

using Privacy = Journey;
using testing::Not;

namespace {

mode_t modeOf(const QString &path) {
    struct stat status {};
    // A failed stat gives 0, which is neither 0700 nor 0600, so a missing path fails the checks as
    // well.
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

} // namespace

TEST_F(Privacy, ALinkInAnErrorIsHiddenInTheLog) {
    nadrix.start(RealNadrix::Display::none);
    EXPECT_EQ(nadrix.command({"--handoff", "file:///secret/handed-over"}).exitCode, 1);
    EXPECT_EQ(nadrix.command({"unknown-scheme://secret.example/routed"}).exitCode, 1);
    // The loop below would pass on an empty log, so the messages are waited for first.
    ASSERT_TRUE(nadrix.waitForLog("failed to open urls. could not find handler for <private>"));
    EXPECT_TRUE(nadrix.waitForLog("Only a web page can be handed over: <private>"));

    // The alerts, which name the links, go to standard error as well, but without a level.
    for (const QString &line : nadrix.log().split('\n')) {
        if (line.startsWith('[')) {
            EXPECT_THAT(line, Not(Includes("secret")));
        }
    }
}

TEST_F(Privacy, TheSettingsFileIsTheUsersAlone) {
    // As an earlier version left them.
    const QString folder = UserFolders::config() + '/' + Bundle::identifier();
    const QString file = folder + "/defaults.ini";
    nadrix.save();
    // chmod needs existing paths, so the save comes first.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);

    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"--focus", "Work"});
    EXPECT_THAT(readFile(file), Includes("Work"));
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(file), 0600);
}
