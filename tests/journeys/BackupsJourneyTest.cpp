#include "tests/journeys/Journey.h"

#include "core/application/Application.h"
#include "core/model/NadrixFileHandler.h"

using testing::ElementsAre;

class BackupsJourney : public Journey {
protected:
    static QFileInfoList backups() {
        return QDir(Application::groupContainerPath() + "/backups.noindex").entryInfoList({"*.nadrix-backup"});
    }

    /// Leaves the focus on the tab, which is the last but one.
    void openBackupsTab(int expectedCount) {
        nadrix.send({});
        ASSERT_TRUE(waitForActiveWindow("Nadrix Settings"));
        xdotool({"key", "ctrl+shift+Tab", "ctrl+shift+Tab"});
        ASSERT_TRUE(nadrix.waitForLog(QString("listed %1 backups").arg(expectedCount)));
    }
};

TEST_F(BackupsJourney, ARestoreRestartsOnTheOldRulesAndHistory) {
    ruleFor(homeApp);
    nadrix.start();
    nadrix.send({"https://before.example/"});
    linksOf(home);
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(0));
    xdotool({"key", "Tab", "space"});
    ASSERT_TRUE(waitUntil([] { return backups().size() == 1; }));
    nadrix.stop();

    ruleFor(workApp);
    nadrix.start();
    nadrix.send({"https://changed.example/"});
    linksOf(work);
    const qint64 oldProcess = nadrix.processID();
    ASSERT_NO_FATAL_FAILURE(openBackupsTab(1));
    xdotool({"key", "Tab", "Tab", "Tab", "Tab", "space"});
    ASSERT_TRUE(waitForActiveWindow("Nadrix"));
    xdotool({"key", "Tab", "space"});
    ASSERT_EQ(nadrix.waitForExit(), 0);
    ASSERT_TRUE(waitUntil([&] { return !QList<qint64>{0, oldProcess}.contains(nadrix.processID()); }));

    nadrix.send({"https://after.example/"});
    EXPECT_THAT(linksOf(home, 2), ElementsAre("https://before.example/", "https://after.example/"));
    nadrix.reload();
    QStringList history;
    for (const HistoryItemPtr &item : nadrix.history())
        history.append(item->url()->absoluteString());
    EXPECT_THAT(history, ElementsAre("https://after.example/", "https://before.example/"));
}

TEST_F(BackupsJourney, ThePatternUpgradeMakesABackupFirstAndSurvivesAnEarlyQuit) {
    addRule(nadrix.objects().insert<NadrixFileHandler>(), {"/docs/*"});
    nadrix.settings().currentVersion = "4.2.0";
    nadrix.start(RealNadrix::Display::none);
    EXPECT_EQ(nadrix.stop(), 0);
    nadrix.reload();
    EXPECT_THAT(nadrix.objects().fetch<NadrixHandlerRule>().first()->useOnDomains(), ElementsAre("/docs/**/*"));
    EXPECT_EQ(backups().size(), 1);
}
