/*
 * Runs user scripts against small requests and checks what they change. A request goes into
 * runRuleScript, the script edits links and applications through ctx, and await holds the test
 * until the outcome is there; the same request object then carries the changes. The last test
 * tries rewrite scripts and handler settings instead, and checks the shared log, which it switches
 * off again at its end.
 */
#include "app/routing/ScriptExecutorLogger.h"
#include "app/routing/ScriptTrials.h"
#include "tests/app/routing/RoutingFixture.h"

using Scripts = RoutingFixture;
using ScriptExecutorWrapper::runRuleScript;

TEST_F(Scripts, ARuleScriptSeesTheRequestAndWritesBack) {
    addApp(handler, "/bin/first");
    auto *work = addApp(handler, "/bin/second");
    work->browserUseProfiles = true;
    work->browserProfileName = "Profile 1";
    work->browserProfileDisplayName = "Work";
    const auto links = request({"https://a.org/?utm=1", "https://b.org/%7e"});
    links->appendApps(*handler);
    links->focusHint = "Work";
    links->sourceApp.path = "/opt/chat";

    const auto outcome = await(runRuleScript(R"(
        ctx.url.searchParams.delete("utm");
        ctx.getApps().forEach(app => app.visible = app.profile == ctx.getFocusHint());
        console.log(ctx.getSourceApp().path);)",
                                             links));
    EXPECT_THAT(outcome.consoleLog.value(), Includes("/opt/chat"));
    EXPECT_FALSE(links->urls[0].absoluteString().contains("utm"));
    // The script did not touch this link, so its %7e must not turn into a tilde on the way back.
    EXPECT_EQ(links->urls[1], url("https://b.org/%7e"));
    EXPECT_EQ(links->visibleApps(), QList{work});
}

TEST_F(Scripts, ALinkThatAScriptLeavesIsReadAsABrowserReadsIt) {
    const auto links = request({"https://a.org/", "https://b.org/"});
    await(runRuleScript(R"(
        ctx.getURLs()[0].href = "https://a.org\\@evil.test/";
        ctx.getURLs()[1].href = " https://b.org/x\ty\n";)",
                        links));
    EXPECT_EQ(links->urls, (QList{url("https://a.org/@evil.test/"), url("https://b.org/xy")}));
}

TEST_F(Scripts, AFailedScriptChangesNothing) {
    // The thrown megabyte checks that error texts are cut, here to under 5000 characters.
    const std::pair<QString, QString> cases[] = {{"throw new Error('boom')", "boom"},
                                                 {"throw 'x'.repeat(1e6)", "xxx"},
                                                 {"for (;;) {}", "task timed out"},
                                                 {"console.log('x'.repeat(2e7))", "task "}};
    for (const auto &[script, text] : cases) {
        const auto links = request({"https://a.org/"});
        // The host is changed before the failure, so finding a.org afterwards proves that a
        // half-done edit is dropped.
        const QString error = errorOf([&] { await(runRuleScript("ctx.url.hostname = 'b.org';" + script, links)); });
        EXPECT_THAT(error, Includes(text));
        EXPECT_LT(error.size(), 5000);
        EXPECT_EQ(links->urls[0], url("https://a.org/"));
    }
}

TEST_F(Scripts, TrialsNeedAnExampleAndAreLoggedOnRequest) {
    auto *app = addApp(handler, "/bin/first");
    app->rewriteURLScriptText = "url.hostname = 'b.org'";
    // The missing example is reported first, although rewriting is switched off as well.
    EXPECT_EQ(errorOf([&] { await(testRewriteScript(app)); }), "Example URL cannot be empty");
    app->rewriteURLScriptExample = url("https://a.org/");
    EXPECT_EQ(errorOf([&] { await(testRewriteScript(app)); }), "Nothing to rewrite");
    app->rewriteURL = true;
    EXPECT_EQ(await(testRewriteScript(app)).url, url("https://b.org/"));
    EXPECT_FALSE(await(testScript(handler)).consoleLog);

    auto &logger = ScriptExecutorLogger::shared();
    EXPECT_TRUE(logger.log().isEmpty());
    logger.setEnabled(true);
    // Twenty old entries and the two of the next trial make 22; the log keeps 20, so the new ones
    // sit at 18 and 19.
    for (int count = 0; count < 20; ++count)
        logger.append("old");
    await(testRewriteScript(app));
    ASSERT_EQ(logger.log().size(), 20);
    EXPECT_THAT(logger.log().mid(18), testing::ElementsAre(Includes("https://a.org/"), Includes("https://b.org/")));
    logger.setEnabled(false);
    EXPECT_TRUE(logger.log().isEmpty());
}
