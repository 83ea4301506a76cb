/*
 * Checks how the settings read from and write to their file: what can't be read gives way to a
 * default, and what is assigned is written out.
 */
#include "app/store/ConfigurationManager.h"

#include "tests/support/Testing.h"

namespace {

QString defaultsFile() {
    return homePath(".config/app.tarvelin.Nadrix/defaults.ini");
}

} // namespace

TEST(ConfigurationManager, AValueOfTheWrongTypeReadsAsTheDefault) {
    writeFile(defaultsFile(), "[General]\nshowMenuBarItem=maybe\nstoreHistoryLogPeriod=7\nappSelectionSize=17\n"
                              "redirects.timeout=soon\nshouldResolveShorteners=false\nmenuBarIcon=StatusBarIconOld\n");
    const auto &settings = ConfigurationManager::shared();
    EXPECT_TRUE(settings.showMenuBarItem());
    EXPECT_EQ(settings.storeHistoryLogPeriod(), StoreHistoryPeriod::month);
    EXPECT_EQ(settings.appSelectionSize(), std::nullopt);
    EXPECT_EQ(settings.redirectsTimeout(), 1);
    // This value and the next are valid, so one bad line does not spoil the others.
    EXPECT_FALSE(settings.shouldResolveShorteners());
    EXPECT_EQ(settings.menuBarIcon(), StatusBarIcon::previous);
}

TEST(ConfigurationManager, EveryAssignmentIsStoredButOnlyAChangeIsAnnounced) {
    auto &settings = ConfigurationManager::shared();
    int changes = 0;
    QObject::connect(&settings.showMenuBarItem, &Observable::changed, [&] { ++changes; });

    settings.showMenuBarItem = false;
    settings.showMenuBarItemExtra = true;
    settings.showMenuBarItem = false;
    settings.storeHistoryLogPeriod = StoreHistoryPeriod::month;
    settings.currentVersion = "1.0";
    settings.currentVersion = std::nullopt;

    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(settings.showMenuBarItemExtra());
    // Month is written although it is the default, a version set to nothing leaves no key, and the
    // second assignment of false was stored without being announced again.
    EXPECT_EQ(readFile(defaultsFile()), "[General]\nshowMenuBarItem=false\nstoreHistoryLogPeriod=Month\n");
}
