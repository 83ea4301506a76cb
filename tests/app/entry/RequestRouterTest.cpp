/*
 * Routes links through a RequestRouter over an in-memory store and judges the result by what
 * reaches the recording applications, the alerts, the history and the chooser. The fixture gives
 * one web handler two applications, and each test adds rules, scripts or more handlers before it
 * sends links. The chooser is a callback that notes what it was asked and answers at once with an
 * empty list, so no test waits for a user.
 */
#include "app/entry/RequestRouter.h"

#include "core/model/NadrixURLShortener.h"
#include "tests/support/Fixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Testing.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

class RequestRouterTest : public testing::Test {
protected:
    // Hands back the running task instead of waiting for it, so that a test can change the store
    // while routing is suspended, or read the failures that the task returns.
    Task<QStringList> startRouting(const QStringList &links) {
        const OpenContextPtr context = OpenContext::make();
        for (const QString &link : links)
            context->urls.append(url(link));
        return router.processOpenRequest(context);
    }
    void route(const QStringList &links) { await(startRouting(links)); }
    // Needs at least one row in the history, as at(0) is out of range on an empty list.
    HistoryItemPtr latest() { return container->history().newest(1).at(0); }

    const RecordingApp home{"home"};
    const RecordingApp work{"work"};
    std::unique_ptr<PersistentContainer> container = PersistentContainer::inMemory();
    ConfigurationManager settings{UserDefaults::standard()};
    State<std::optional<QString>> focusHint;
    AlertRecorder alerts;
    /// For each time that the chooser was asked, "links → applications" of each request.
    QList<QStringList> choices;
    // Declared after the store, the settings, the hint and choices, because members are built in
    // the order of their declaration and destroyed in reverse. The router is handed the first
    // three, and its callback writes to the last.
    RequestRouter router{*container, settings, focusHint, [this](const QList<OpenContextPtr> &contexts, auto) {
                             // A new inner list for each call keeps one question about two
                             // requests, {{a, b}}, apart from two questions about one request
                             // each, {{a}, {b}}.
                             choices.emplaceBack();
                             for (const OpenContextPtr &context : contexts) {
                                 QStringList words;
                                 for (const URL &link : context->urls)
                                     words.append(link.absoluteString());
                                 words.append("→");
                                 for (const NadrixHandlerApp *app : context->visibleApps())
                                     words.append(app->displayName());
                                 choices.last().append(words.join(' '));
                             }
                             return ready(QStringList());
                         }};
    NadrixSchemeHandler *web = addSchemeHandler(container->viewContext());
    // The order matters: home is the first application and work the second, which the script with
    // getApps()[1] and the expected "home work" both count on.
    NadrixHandlerApp *homeApp = addApp(web, home);
    NadrixHandlerApp *workApp = addApp(web, work);
};

TEST_F(RequestRouterTest, TheFirstRuleThatLeavesAnApplicationDecides) {
    // Rules added later are tried earlier, so this one stands last in line and its name would show
    // up only if the deciding rule were passed over.
    addRule(web, {}, {homeApp})->name = "never reached";
    NadrixHandlerRule *deciding = addRule(web, {}, {workApp});
    deciding->name = "deciding";
    deciding->launchInBackground = true;
    NadrixHandlerRule *hiding = addRule(web);
    hiding->scriptUse = true;
    // Hides both applications, so the rule matches but leaves nothing to open the link with, and
    // the search goes on to the next rule.
    hiding->script = "ctx.getApps().forEach(app => app.visible = false)";
    // Nothing has started home, so a choice among the selected applications that are running comes
    // out empty and this rule is passed over too.
    addRule(web, {}, {homeApp})->showApplicationsType = NadrixHandlerRuleShowApplicationsType::selectedRunning;
    addRule(web, {}, {homeApp})->disabled = true;

    const OpenContextPtr context = OpenContext::make({url("https://a.example/")});
    // Without a token in the request, its absence from the launched environment would prove
    // nothing about launching in the background.
    context->activationToken = "token";
    await(router.processOpenRequest(context));

    EXPECT_FALSE(waitForLaunches(work)[0].environment.contains("XDG_ACTIVATION_TOKEN"));
    EXPECT_EQ(latest()->ruleName(), "deciding");
    EXPECT_THAT(alerts.texts(), IsEmpty());
}

TEST_F(RequestRouterTest, TheHandlerScriptCleansLinksAndMayDecideBeforeTheRules) {
    addRule(web, {}, {homeApp})->name = "rule";
    // For home.example the comparison is false and work is hidden; for work.example it is true and
    // work is chosen. The new path is part of the link by the time it is launched, so /dirty
    // arrives as /clean.
    web->script = "ctx.getApps()[1].visible = ctx.url.hostname == 'work.example'; ctx.url.pathname = '/clean'";

    route({"https://home.example/dirty", "https://work.example/dirty"});
    EXPECT_THAT(alerts.texts(), IsEmpty());
    EXPECT_THAT(waitForLaunches(home)[0].arguments, ElementsAre("https://home.example/clean"));
    // The rule names home, so a link that arrives at work shows that the script had the say. The
    // history row then carries an empty rule name.
    EXPECT_THAT(waitForLaunches(work)[0].arguments, ElementsAre("https://work.example/clean"));
    EXPECT_EQ(latest()->ruleName(), "");
}

TEST_F(RequestRouterTest, FailingScriptsAreReportedAndTheLinkStillOpens) {
    NadrixHandlerRule *rule = addRule(web, {}, {workApp});
    rule->name = "Work";
    rule->scriptUse = true;
    rule->script = "throw 'second'";
    web->script = "throw 'first'";

    route({"https://a.example/"});
    waitForLaunches(work);
    // The handler's script runs before those of the rules, which fixes the order of the two
    // alerts. The failing rule script takes nothing away, so the rule still sends the link to its
    // own application.
    EXPECT_THAT(alerts.texts(),
                ElementsAre(AllOf(Includes("Failed to execute the handler script.\n\n"), Includes("first")),
                            AllOf(Includes("Failed to execute the script from rule Work.\n\n"), Includes("second"))));
}

TEST_F(RequestRouterTest, OneDeliveryAsksOnceWhatItCannotDecide) {
    addApp(addSchemeHandler(container->viewContext(), "mailto"), work);
    addSchemeHandler(container->viewContext(), "tel");
    settings.alwaysShowTheAppSelectionWindow = true;
    settings.storeHistoryLogPeriod = StoreHistoryPeriod::never;

    route({"https://a.example/", "tel:1", "mailto:b", "http://c.example/"});
    // The https and http links share the web handler and so make up one request, while mailto has
    // a handler of its own and makes a second. Both come in the same call of the chooser. The tel
    // link has a handler without applications, so it ends in an alert and is not asked about.
    EXPECT_THAT(choices,
                ElementsAre(ElementsAre("https://a.example/ http://c.example/ → home work", "mailto:b → work")));
    EXPECT_THAT(alerts.texts(), ElementsAre("No applications available for tel:1"));
    EXPECT_THAT(container->history().newest(1), IsEmpty());
}

TEST_F(RequestRouterTest, ALinkWithoutAHandlerCostsTheOthersNothing) {
    const QStringList failures = await(startRouting({"https://a.example/", "unheard-of:x", "https://b.example/"}));
    // The failure goes two ways, to the caller through the task's result and to the user as an
    // alert. The two links around it stay together in one request.
    EXPECT_THAT(failures, ElementsAre("could not find handler for unheard-of:x"));
    EXPECT_THAT(alerts.texts(), ElementsAre("could not find handler for unheard-of:x"));
    EXPECT_THAT(choices, ElementsAre(ElementsAre("https://a.example/ https://b.example/ → home work")));
}

TEST_F(RequestRouterTest, WhatIsDeletedWhileAScriptRunsIsDropped) {
    NadrixHandlerRule *later = addRule(web, {}, {workApp});
    later->name = "deleted";
    NadrixHandlerRule *waiting = addRule(web, {}, {homeApp});
    waiting->scriptUse = true;
    // The script changes no application. Its use is that routing is suspended while it is
    // evaluated, which gives the test time to delete things after startRouting() has returned.
    waiting->script = "1";

    Task<QStringList> routing = startRouting({"https://a.example/"});
    container->viewContext().remove(homeApp);
    container->viewContext().remove(later);
    await(std::move(routing));

    // With home and the later rule gone, work is the one application left. It gets the link
    // without a rule, hence the empty rule name below.
    waitForLaunches(work);
    EXPECT_THAT(home.launches(), IsEmpty());
    EXPECT_EQ(latest()->ruleName(), "");
}

TEST_F(RequestRouterTest, AShortenedLinkIsRoutedByItsTargetUnlessResolvingIsOff) {
    LoopbackServer server;
    server.answer("/short", "301 Moved\r\nLocation: /long");
    server.answer("/long", "200 OK");
    container->viewContext().insert<NadrixURLShortener>()->domain = "127.0.0.1";
    addRule(web, {}, {homeApp});
    // Matches the target of the redirect but not the short link, so the application that is
    // launched tells which of the two addresses the rules were given. The rule for home takes
    // whatever this one does not.
    addRule(web, {"127.0.0.1:*/long"}, {workApp});
    settings.redirectsTimeout = 600;

    route({server.url("/short").absoluteString()});
    EXPECT_THAT(waitForLaunches(work)[0].arguments, ElementsAre(server.url("/long").absoluteString()));
    EXPECT_EQ(latest()->originalUrlRepresentation(), server.url("/short").absoluteString());

    // The same short link now matches only the rule for home, and it is handed over as it was
    // sent, with no redirect followed.
    settings.shouldResolveShorteners = false;
    route({server.url("/short").absoluteString()});
    EXPECT_THAT(waitForLaunches(home)[0].arguments, ElementsAre(server.url("/short").absoluteString()));
}

// A request sent again after a Nadrix ended opens nothing twice, and keeps the row that the first Nadrix wrote of its
// launch, or writes one where that Nadrix ended first.
TEST_F(RequestRouterTest, AResentRequestKeepsTheRowOfWhatWasLaunchedOrWritesOne) {
    addRule(web, {}, {homeApp});
    const auto send = [this](const QString &delivery, const QStringList &links) {
        const OpenContextPtr context = OpenContext::make();
        context->delivery = delivery;
        for (const QString &link : links)
            context->urls.append(url(link));
        await(router.processOpenRequest(context));
    };
    send("00112233445566778899aabbccddeeff", {"https://a.example/kept", "https://a.example/lost"});
    // Both links travel in one launch, so the application records one start, while the history
    // gets a row for each link.
    EXPECT_EQ(waitForLaunches(home).size(), 1);
    ASSERT_TRUE(waitUntil([&] { return container->history().newest(5).size() == 2; }));
    // As if the first Nadrix ended before it wrote the row of one link.
    for (const HistoryItemPtr &item : container->history().newest(5)) {
        if (item->urlRepresentation().endsWith("lost"))
            container->history().remove({item});
    }

    send("00112233445566778899aabbccddeeff", {"https://a.example/kept", "https://a.example/lost"});
    ASSERT_TRUE(waitUntil([&] { return container->history().newest(5).size() == 2; }));
    QStringList rows;
    for (const HistoryItemPtr &item : container->history().newest(5))
        rows.append(item->urlRepresentation() + ' ' + item->targetAppName());
    // Sorted so that the check does not depend on which row was written first.
    rows.sort();
    // The row that was kept still names its application. The one written for the resent link has
    // no application name, which leaves the space at its end.
    EXPECT_THAT(rows, ElementsAre("https://a.example/kept home", "https://a.example/lost "));
    EXPECT_EQ(home.launches().size(), 1);
}
