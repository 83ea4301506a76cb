/*
 * Sends links to a running Nadrix, drives its windows with xdotool key presses, and checks which
 * recording browser got a link and what history notes about it. A journey sets up rules or keys
 * first, then starts Nadrix, sends a link and waits for the right window before pressing anything,
 * because a key goes to whatever has the focus. The outcome is read from the launches of `work`
 * and `home` and from the launch kind of the newest history entry.
 */
#include "tests/journeys/Journey.h"

using testing::ElementsAre;

class ChooserJourney : public Journey {
protected:
    // Returns void because gtest's ASSERT macros need it. A failure here ends this helper, not the
    // test that called it.
    void clickAndWaitForChooser(const QString &link) {
        ASSERT_EQ(run({"xdg-open", link}).exitCode, 0);
        ASSERT_TRUE(waitForActiveWindow("Nadrix"));
    }

    // Entry 0 is the newest, and it is fetched again on each poll. History must already hold an
    // entry when this is called.
    bool waitForLaunchKind(const QString &kind) {
        return waitUntil([&] { return nadrix.history().at(0)->launchKind() == kind; });
    }
};

TEST_F(ChooserJourney, AKeyPicksAndEscapeCancels) {
    workApp->customKey = "w";
    nadrix.start();
    xdotool({"mousemove", "500", "300"});

    clickAndWaitForChooser("https://a.example/picked");
    // The pattern accepts x from 490 to 509 and y from 290 to 309, so the window's corner must lie
    // close to the pointer, which was put at 500,300 before the click.
    EXPECT_THAT(xdotool({"getwindowfocus", "getwindowgeometry"}),
                Includes(QRegularExpression("Position: (49|50).,(29|30). ")));
    xdotool({"key", "w"});
    EXPECT_THAT(linksOf(work), ElementsAre("https://a.example/picked"));
    EXPECT_TRUE(waitForLaunchKind("userPicked"));
    EXPECT_EQ(nadrix.history().at(0)->targetAppName(), "Work Browser");

    clickAndWaitForChooser("https://a.example/dismissed");
    xdotool({"key", "Escape"});
    EXPECT_TRUE(waitForLaunchKind("cancelled"));
    // The one launch is the picked link; Escape added none in either browser.
    EXPECT_EQ(work.launches().size() + home.launches().size(), 1);
}

TEST_F(ChooserJourney, TheCommandHasItsAnswerOnlyOnceTheChooserShows) {
    workApp->customKey = "w";
    // Saves without starting, so that the command below is what brings Nadrix up.
    nadrix.save();
    // A Nadrix that has just started holds the chooser back a while; killed then, it leaves the link to the next one.
    Task<ProcessResult> command = runProcess({{"nadrix", "https://a.example/chosen"}});
    // A history entry shows that the link has arrived while the command is still unanswered. The
    // kill has to fall between these two moments.
    ASSERT_TRUE(waitUntil([&] { return !nadrix.history().isEmpty(); }));
    ASSERT_FALSE(command.isReady());
    signalNadrix(SIGKILL);
    const ProcessResult result = await(std::move(command));
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    ASSERT_TRUE(waitForActiveWindow("Nadrix"));
    xdotool({"key", "w"});
    EXPECT_THAT(linksOf(work), ElementsAre("https://a.example/chosen"));
    signalNadrix(SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !nadrix.processID(); }));
}

TEST_F(ChooserJourney, AlwaysOpenDomainSkipsTheChooserFromThenOn) {
    nadrix.start();
    // The first offer is the shortest domain that somebody can own, and the rule covers every name under it.
    clickAndWaitForChooser("https://dark.sub.work.co.uk/1");
    // Down moves from Home Browser to Work Browser, and Menu opens that row's context menu as a
    // second window. Keys sent before it exists would reach the chooser instead.
    xdotool({"key", "Down", "Menu"});
    ASSERT_TRUE(waitUntil([&] { return windowsOf(nadrix.processID()).size() == 2; }));
    xdotool({"key", "Down", "Return"});
    waitForLaunches(work);

    // The restart proves that the rule was stored and not just held in memory.
    nadrix.stop();
    nadrix.start();
    run({"xdg-open", "https://dark.sub.work.co.uk/2"});
    run({"xdg-open", "https://work.co.uk/3"});
    EXPECT_THAT(linksOf(work, 3),
                ElementsAre("https://dark.sub.work.co.uk/1", "https://dark.sub.work.co.uk/2", "https://work.co.uk/3"));
    EXPECT_TRUE(waitForLaunchKind("auto"));
}

// The rule that the item saves matches the very link it was offered for, whatever its port or address form.
TEST_F(ChooserJourney, AlwaysOpenDomainCoversTheLinkItCameFrom) {
    nadrix.start();
    // Pairs the link as clicked with the form in which the browser gets it: the default port 443
    // is dropped, 8443 and 8080 stay, and the IPv6 address is shortened.
    const std::pair<QString, QString> cases[] = {
        {"https://dark.alpha.test:8443/page", "https://dark.alpha.test:8443/page"},
        {"https://BETA.test:443/", "https://BETA.test/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"http://[0:0::1]/", "http://[::1]/"},
    };
    // Counts over all cases, two launches in each: the first picked in the menu, the second made
    // by the saved rule. The four cases end at 8.
    int launches = 0;
    for (const auto &[link, arrived] : cases) {
        clickAndWaitForChooser(link);
        xdotool({"key", "Down", "Menu"});
        ASSERT_TRUE(waitUntil([&] { return windowsOf(nadrix.processID()).size() == 2; }));
        xdotool({"key", "Down", "Return"});
        waitForLaunches(work, ++launches);

        run({"xdg-open", link});
        EXPECT_THAT(waitForLaunches(work, ++launches).last().arguments, ElementsAre(arrived));
        EXPECT_TRUE(waitForLaunchKind("auto")) << qPrintable(link);
    }
    EXPECT_TRUE(home.launches().isEmpty());
}

TEST_F(ChooserJourney, AnAlertHoldsUpNeitherLinksNorTheChooser) {
    ruleFor(workApp, {"work.example"});
    nadrix.start();
    EXPECT_EQ(nadrix.command({"nadrix://open"}).exitCode, 1);
    ASSERT_TRUE(waitUntil([&] { return windowsOf(nadrix.processID()).size() == 1; }));
    // Remembers the alert's window, to tell later when the focus has left it.
    const QString alert = xdotool({"getwindowfocus"});

    nadrix.send({"https://work.example/", "https://other.example/"});
    EXPECT_THAT(linksOf(work), ElementsAre("https://work.example/"));
    // Two windows are not enough: the chooser may exist before it has the focus, and the key would
    // then go to the alert.
    ASSERT_TRUE(
        waitUntil([&] { return windowsOf(nadrix.processID()).size() == 2 && xdotool({"getwindowfocus"}) != alert; }));
    xdotool({"key", "1"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://other.example/"));
}

TEST_F(ChooserJourney, WithoutADisplayTheChoiceGoesToStandardError) {
    nadrix.start(RealNadrix::Display::none);
    const ProcessResult result = nadrix.command({"https://a.example/"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.standardError, Includes("https://a.example/ was not opened"));
    EXPECT_TRUE(nadrix.waitForLog("https://a.example/ was not opened"));
    EXPECT_THAT(nadrix.log(), Includes("Home Browser, Work Browser"));
    EXPECT_TRUE(waitForLaunchKind("cancelled"));
}
