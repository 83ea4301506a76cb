#include "tests/journeys/Journey.h"

#include "core/application/Application.h"
#include "core/model/NadrixFileHandler.h"

using testing::ElementsAre;

class BackupsJourney : public Journey {
protected:
    static QFileInfoList backups() {
        return QDir(Application::groupContainerPath() + "/backups.noindex").entryInfoList({"*.nadrix-backup"});
    }
};

TEST_F(BackupsJourney, ThePatternUpgradeMakesABackupFirstAndSurvivesAnEarlyQuit) {
    addRule(nadrix.objects().insert<NadrixFileHandler>(), {"/docs/*"});
    nadrix.settings().currentVersion = "4.2.0";
    nadrix.start(RealNadrix::Display::none);
    EXPECT_EQ(nadrix.stop(), 0);
    nadrix.reload();
    EXPECT_THAT(nadrix.objects().fetch<NadrixHandlerRule>().first()->useOnDomains(), ElementsAre("/docs/**/*"));
    EXPECT_EQ(backups().size(), 1);
}
