/*
 * Checks what a start does after a change of version: which window it shows, which icon it sets,
 * and whether the file patterns of rules have to be rewritten. planLaunch decides from the
 * settings and the store, upgradeFileGlobPatterns rewrites and saves the rules, and
 * noteFileGlobPatternsUpgraded records that in the settings. An upgrade that was cut short or
 * could not be saved has to be repeatable without changing a pattern twice.
 */
#include "app/main/Upgrades.h"

#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "core/model/PersistentContainer.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"

#include <SQLiteCpp/Database.h>

// Each case is a start of 4.4.0 with the given last version, planned several times over to see
// what the earlier plan left behind.
TEST(Upgrades, TheLastVersionDecidesWhatALaunchDoes) {
    using enum WindowID;
    using enum StatusBarIcon;
    // Versions compare by number: "10.0" is later than 4.3.1 and needs no upgrade, though as text
    // it would sort before. The upgrade ends between 4.3.0 and 4.3.1. Without a last version,
    // existing handlers alone decide between no window and the tutorial.
    const struct {
        std::optional<QString> last;
        bool hasHandlers;
        std::optional<WindowID> window;
        StatusBarIcon icon;
        bool upgrades;
    } cases[] = {
        {{}, false, tutorial, current, false},
        {{}, true, {}, current, false},
        {"4.4.0", true, {}, current, false},
        {"4.3.1", true, releaseNotes, previous, false},
        {"10.0", true, releaseNotes, previous, false},
        {"4.3.0", true, releaseNotes, previous, true},
        {"4.2.7", true, releaseNotes, previous, true},
        {"1.0", false, releaseNotes, previous, true},
        {"5.1.0", true, releaseNotes, previous, false},
    };
    int number = 0;
    for (const auto &[last, hasHandlers, window, icon, upgrades] : cases) {
        SCOPED_TRACE(last.value_or("none").toStdString());
        // A settings file of its own for each case, so nothing noted in one reaches the next.
        UserDefaults defaults(homePath(QString::number(++number)));
        ConfigurationManager settings(defaults);
        settings.currentVersion = last;
        const auto container = PersistentContainer::inMemory();
        if (hasHandlers)
            addSchemeHandler(container->viewContext());

        const LaunchPlan plan = planLaunch(settings, container->viewContext(), "4.4.0");
        EXPECT_EQ(plan.window, window);
        EXPECT_EQ(plan.upgradesFileGlobPatterns, upgrades);
        // Three outcomes: the tutorial leaves the version unset, a pending upgrade leaves the old
        // one, and otherwise the running version is noted. Every case that upgrades has a last
        // version, so it can be read here.
        EXPECT_EQ(settings.menuBarIcon(), icon);
        // Until the patterns are upgraded, the next start plans it again.
        EXPECT_EQ(settings.currentVersion().value_or(""), window == tutorial ? "" : upgrades ? *last : "4.4.0");
        EXPECT_EQ(planLaunch(settings, container->viewContext(), "4.4.0").upgradesFileGlobPatterns, upgrades);
        if (upgrades)
            noteFileGlobPatternsUpgraded(settings, "4.4.0");
        EXPECT_EQ(settings.currentVersion().value_or(""), window == tutorial ? "" : "4.4.0");

        // The patterns are upgraded once, and a chosen icon stays.
        settings.currentVersion = last;
        settings.menuBarIcon = current;
        EXPECT_FALSE(planLaunch(settings, container->viewContext(), "4.4.0").upgradesFileGlobPatterns);
        EXPECT_EQ(settings.menuBarIcon(), current);
    }
}

TEST(Upgrades, AFinalWildcardOfAFilePatternReachesIntoSubfolders) {
    const auto container = PersistentContainer::inMemory();
    ObjectContext &objects = container->viewContext();
    // Those that already reach into subfolders keep their meaning as they are.
    const QStringList before{"/Downloads/*", "~/Documents/*.pdf", "/a/*.tar.gz", "/a/*/b",
                             "*.pdf",        "/n/**/*.txt",       "**/*",        "/b**/*.md"};
    const QStringList after{"/Downloads/**/*", "~/Documents/**/*.pdf", "/a/**/*.tar.gz", "/a/*/b",
                            "*.pdf",           "/n/**/*.txt",          "**/*",           "/b**/**/*.md"};
    const auto *ofFiles = addRule(objects.insert<NadrixFileHandler>(), before);
    const auto *ofGroup = addRule(objects.insert<NadrixFileGroupHandler>(), before);
    // Rules for links hold the same patterns and must stay as they are.
    const auto *ofLinks = addRule(addSchemeHandler(objects), before);

    // The second time stands for a start after one that was cut short.
    for (int time = 0; time < 2; ++time) {
        EXPECT_TRUE(upgradeFileGlobPatterns(objects));
        EXPECT_EQ(ofFiles->useOnDomains(), after);
        EXPECT_EQ(ofGroup->useOnDomains(), after);
        EXPECT_EQ(ofLinks->useOnDomains(), before);
        // Nothing pending means that the upgrade saved its own changes.
        EXPECT_FALSE(objects.hasChanges());
    }
}

// The upgrade is done but never noted in the settings, as when the program ends in between. The
// next plan has to learn it from the store.
TEST(Upgrades, PatternsUpgradedBeforeTheSettingsNotedItAreNotUpgradedAgain) {
    const auto container = PersistentContainer::inMemory();
    addRule(container->viewContext().insert<NadrixFileHandler>(), {"/notes/*.txt"});
    // Also when there was no rule to change.
    for (const bool hasRules : {true, false}) {
        SCOPED_TRACE(hasRules);
        const auto other = PersistentContainer::inMemory();
        // The second store is empty, so the mark of a finished upgrade cannot be read off the
        // patterns themselves.
        ObjectContext &objects = hasRules ? container->viewContext() : other->viewContext();
        UserDefaults defaults(homePath(hasRules ? "with" : "without"));
        ConfigurationManager settings(defaults);
        settings.currentVersion = "4.2.0";
        ASSERT_TRUE(planLaunch(settings, objects, "4.4.0").upgradesFileGlobPatterns);

        ASSERT_TRUE(upgradeFileGlobPatterns(objects));
        const LaunchPlan plan = planLaunch(settings, objects, "4.4.0");
        EXPECT_FALSE(plan.upgradesFileGlobPatterns);
        EXPECT_EQ(plan.window, WindowID::releaseNotes);
        // Planning also brings the settings up to date, so later starts no longer depend on this.
        EXPECT_TRUE(settings.updatedFileGlobPatternsToMatchVersion43());
        EXPECT_EQ(settings.currentVersion(), "4.4.0");
    }
}

TEST(Upgrades, AFailedPatternUpgradeTakesBackOnlyItself) {
    // A store on disk, because the lock has to come from a second connection to the same file.
    const auto container = std::make_unique<PersistentContainer>(
        Store::open(homePath("local.sqlite"), PersistentContainer::model(), Store::Access::readWrite));
    ObjectContext &objects = container->viewContext();
    auto *rule = addRule(objects.insert<NadrixFileHandler>(), {"/Downloads/*"});
    objects.save();
    SQLite::Database holder(QFile::encodeName(homePath("local.sqlite")).constData(), SQLite::OPEN_READWRITE);
    // Takes the write lock of SQLite at once: the store can still be read, but saving fails until
    // the rollback.
    holder.exec("BEGIN IMMEDIATE");

    EXPECT_FALSE(upgradeFileGlobPatterns(objects));
    EXPECT_EQ(rule->useOnDomains(), QStringList{"/Downloads/*"});
    EXPECT_FALSE(objects.hasChanges());

    // A change that failed to save before stays pending.
    rule->name = "Downloads";
    // Fails again with another edit pending. Only the pattern may be put back; discarding all
    // changes would lose the new name.
    EXPECT_FALSE(upgradeFileGlobPatterns(objects));
    EXPECT_EQ(rule->useOnDomains(), QStringList{"/Downloads/*"});
    EXPECT_EQ(rule->name(), "Downloads");
    EXPECT_TRUE(objects.hasChanges());

    holder.exec("ROLLBACK");
    // With the lock gone, the same call succeeds and saves the pending name along with the
    // pattern.
    EXPECT_TRUE(upgradeFileGlobPatterns(objects));
    EXPECT_EQ(rule->useOnDomains(), QStringList{"/Downloads/**/*"});
    EXPECT_FALSE(objects.hasChanges());
}
