#include "app/routing/DefaultApplication.h"
#include "app/watchdog/ConfigurationIssues.h"
#include "app/watchdog/Notifications.h"
#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "core/model/PersistentContainer.h"
#include "platform/workspace/Workspace.h"
#include "tests/support/Fixtures.h"
#include "tests/support/NotificationServer.h"
#include "tests/support/Testing.h"

using testing::Contains;

class WatchdogTest : public testing::Test {
protected:
    NadrixHandler *watchScheme(const QString &scheme) { return watch(addSchemeHandler(objects, scheme)); }

    NadrixHandler *watchFiles(const QString &extension, const QString &identifier = {}) {
        auto *handler = objects.insert<NadrixFileHandler>();
        handler->filenameExtension = extension;
        handler->identifier = identifier;
        return watch(handler);
    }

    NadrixHandler *watchGroup(const QString &name, const QStringList &extensions) {
        auto *group = objects.insert<NadrixFileGroupHandler>();
        group->name = name;
        group->filenameExtensions = extensions;
        return watch(group);
    }

    static NadrixHandler *watch(NadrixHandler *handler) {
        handler->enabled = true;
        return handler;
    }

    static void giveScheme(const RecordingApp &app, const QString &scheme) {
        Workspace::setDefaultApplication(app.identifier(), Workspace::mimeTypeForScheme(scheme));
    }

    const RecordingApp nadrix{"app.tarvelin.Nadrix", {.mimeTypes = {}}};
    const RecordingApp other{"org.example.Other", {.mimeTypes = {}}};
    const std::unique_ptr<PersistentContainer> container = PersistentContainer::inMemory();
    ObjectContext &objects = container->viewContext();
    ConfigurationManager &settings = ConfigurationManager::shared();
    Notifications watchdog{objects, settings, UserDefaults::standard()};
};

TEST_F(WatchdogTest, WithoutANotificationServerTheSettingSwitchesItselfOff) {
    settings.notificationsEnabled = true;
    EXPECT_TRUE(waitUntil([&] { return !settings.notificationsEnabled(); }));
    EXPECT_FALSE(watchdog.backgroundIsActive());
    EXPECT_THAT(logText(), Includes("user did not allow notifications"));
}

TEST_F(WatchdogTest, EachLostHandlerIsNamedOnceAndFixItTakesItBack) {
    const NotificationServer server;
    watchScheme("mailto")->enabled = false;
    watchFiles({}, "inode/directory");
    NadrixHandler *ssh = watchScheme("ssh");
    watchFiles("jpg");
    watchFiles("jpeg");
    watchFiles({}, "text/x-csrc");
    NadrixHandler *group = watchGroup("Docs <b>x</b> &amp;", {"md"});

    settings.notificationsEnabled = true;
    ASSERT_TRUE(waitUntil([&] { return group->notifiedUserNotDefault().isValid(); }));
    EXPECT_THAT(logText(), Includes("skipping duplicate not-default notification for image/jpeg"));
    await(watchdog.checkDefaultApps());
    await(watchdog.checkDefaultApps());
    EXPECT_EQ(
        server.titles(),
        (QStringList{"Nadrix is not set as default app for ssh links", "Nadrix is not set as default app for jpg files",
                     "Nadrix is not set as default app for C source code files",
                     "Nadrix is not set as default app for some extensions in group Docs <b>x</b> &amp;",
                     "Nadrix is not set as default app for jpeg files"}));
    // Dunst renders markup in a body, though it does not say so.
    EXPECT_THAT(server.bodies(), Contains("If you want to continue to use Nadrix to open some file types in the group "
                                          "Docs &lt;b&gt;x&lt;/b&gt; &amp;amp;, make it the default application."));

    server.press("Fix it", "ssh");
    EXPECT_TRUE(waitUntil([&] { return !ssh->notifiedUserNotDefault().isValid(); }));
    EXPECT_TRUE(checkIsDefault(*ssh));
    EXPECT_FALSE(checkIsDefault(*group));

    settings.notificationsEnabled = false;
    EXPECT_FALSE(watchdog.backgroundIsActive());
}

TEST_F(WatchdogTest, TheCheckLeavesOutWhatCannotBeFixedAndAFailureStopsNoOtherFix) {
    watchFiles("html");
    watchFiles({}, "dyn.age8u");
    watchGroup("Web", {"html", "htm"});
    const QList lost{watchScheme("https"), watchGroup("Mixed", {"html", "md"})};
    ASSERT_EQ(findConfigurationIssues(objects), lost);

    QDir().mkpath(homePath(".config/mimeapps.list"));
    fixAllIssues(lost);
    EXPECT_EQ(logText().count("failed to set as default application."), 2);

    QDir().rmdir(homePath(".config/mimeapps.list"));
    fixAllIssues(lost);
    EXPECT_TRUE(checkIsDefault(*lost[0]));
    EXPECT_TRUE(isNadrixDefault(*ContentType::getTypeForNadrix("md")));
    // What the fix leaves to the browser is no issue either.
    EXPECT_TRUE(checkIsDefault(*lost[1]));
}

TEST_F(WatchdogTest, ABrowserThatTakesEitherWebSchemeIsFoundAndFixAllTakesBoth) {
    NadrixHandler *web = watchScheme("https");
    for (const QString taken : {"http", "https"}) {
        for (const QString scheme : {"http", "https"})
            giveScheme(scheme == taken ? other : nadrix, scheme);
        EXPECT_EQ(findConfigurationIssues(objects), QList{web}) << taken.toStdString();
        fixAllIssues({web});
        EXPECT_TRUE(isDefaultBrowser()) << taken.toStdString();
    }
}

TEST_F(WatchdogTest, ANoticeIsWithdrawnOnceNadrixServesItsHandlerAgainAndTheNextTakeoverIsToldAgain) {
    const NotificationServer server;
    NadrixHandler *ssh = watchScheme("ssh");
    objects.save();
    settings.notificationsEnabled = true;
    ASSERT_TRUE(waitUntil([&] { return ssh->notifiedUserNotDefault().isValid(); }));
    EXPECT_EQ(server.shownCount(), 1);

    // Fixed outside Nadrix, which the next pass sees.
    giveScheme(nadrix, "ssh");
    await(watchdog.checkDefaultApps());
    EXPECT_TRUE(waitUntil([&] { return server.shownCount() == 0; }));
    EXPECT_FALSE(ssh->notifiedUserNotDefault().isValid());
    EXPECT_FALSE(objects.hasChanges());

    giveScheme(other, "ssh");
    await(watchdog.checkDefaultApps());
    EXPECT_EQ(server.titles().count("Nadrix is not set as default app for ssh links"), 2);
    EXPECT_EQ(server.shownCount(), 1);

    // Fixed in Settings: the refresh that follows withdraws it.
    setAsDefault(*ssh);
    EXPECT_TRUE(waitUntil([&] { return server.shownCount() == 0; }));

    // Answered in the notice, then taken again: the new notice stays, and its button works.
    giveScheme(other, "ssh");
    await(watchdog.checkDefaultApps());
    server.press("Fix it", "ssh");
    ASSERT_TRUE(waitUntil([&] { return checkIsDefault(*ssh) && server.shownCount() == 0; }));
    // Taken again only once the fix has been seen.
    ASSERT_TRUE(waitUntil([&] { return ssh->privateIsDefault() == true; }));
    giveScheme(other, "ssh");
    await(watchdog.checkDefaultApps());
    EXPECT_EQ(server.titles().count("Nadrix is not set as default app for ssh links"), 4);
    processEvents();
    EXPECT_EQ(server.shownCount(), 1);
    EXPECT_TRUE(ssh->notifiedUserNotDefault().isValid());
    // Any change of the handler asks whether it is served again; the answer from before this takeover says yes.
    ssh->script = "return url;";
    objects.save();
    processEvents();
    EXPECT_EQ(server.shownCount(), 1);
    server.press("Fix it", "ssh");
    EXPECT_TRUE(waitUntil([&] { return checkIsDefault(*ssh) && server.shownCount() == 0; }));
}
