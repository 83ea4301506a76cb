/*
 * Checks when a rule matches a request, which applications it then shows and which split requests
 * may be joined again. matches() gives the verdict, apply() turns the rule's choice into visible
 * applications, and OpenContext::merged compares those choices between parts. The handler comes
 * from the fixture, and each test adds its own rules and applications to it.
 */
#include "app/routing/Rules.h"
#include "core/model/NadrixFocusHint.h"
#include "tests/app/routing/RoutingFixture.h"

#include <csignal>

using Rules = RoutingFixture;
using enum NadrixHandlerRuleShowApplicationsType;

TEST_F(Rules, EachConditionMustHoldAndNamesItsRule) {
    auto *work = context().insert<NadrixFocusHint>();
    work->name = "Work";
    using Change = std::function<void(OpenContext &)>;
    // Each row sets one condition, with a request that meets it and a near miss. Modifiers must
    // match exactly, so shift with control fails a rule for shift alone. A source folder is
    // cleaned up and compared by whole names in any case: /opt/Chat/bin/run lies in /opt/chat,
    // /opt/chatter does not. A desktop file counts by its file name, wherever it lies.
    const struct {
        QString title;
        std::function<void(NadrixHandlerRule &)> condition;
        Change meets, misses;
    } cases[] = {
        {"Handoff", [](auto &rule) { rule.useOnHandoff = true; }, [](auto &c) { c.handoff = true; },
         [](auto &c) { c.shareMenu = true; }},
        {"Share Extension", [](auto &rule) { rule.useOnShareExtension = true; }, [](auto &c) { c.shareMenu = true; },
         [](auto &c) { c.handoff = true; }},
        {"AirDrop", [](auto &rule) { rule.useOnAirDrop = true; },
         [](auto &c) { c.sourceApp.path = "/usr/libexec/sharingd"; }, [](auto &c) { c.sourceApp.path = "/bin/sh"; }},
        {"Browser Extension", [](auto &rule) { rule.useOnBrowserExtensionType = QSet<QString>{"link"}; },
         [](auto &c) { c.browserExtensionType = NadrixHandlerRuleBrowserExtensionType::link; },
         [](auto &c) { c.browserExtensionType = NadrixHandlerRuleBrowserExtensionType::toolbar; }},
        {"Work", [&](auto &rule) { rule.focusHint = work; }, [](auto &c) { c.focusHint = "Work"; },
         [](auto &c) { c.focusHint = "work"; }},
        {"Key Modifiers", [](auto &rule) { rule.useOnKeyModifierShift = true; },
         [](auto &c) { c.keyModifiers.shift = true; },
         [](auto &c) { c.keyModifiers = {.shift = true, .control = true}; }},
        {"chat", [](auto &rule) { rule.useOnSourceApps = QStringList{"/opt/x/../chat/"}; },
         [](auto &c) { c.sourceApp.path = "/opt/Chat/bin/run"; }, [](auto &c) { c.sourceApp.path = "/opt/chatter"; }},
        {"mail", [](auto &rule) { rule.useOnSourceApps = QStringList{"/nowhere/applications/mail.desktop"}; },
         [](auto &c) { c.sourceApp.path = "/home/me/applications/mail.desktop"; },
         [](auto &c) { c.sourceApp.path = "/nowhere/applications/email.desktop"; }},
        {"Rule",
         [](auto &rule) {
             // Any one domain is enough for a link, but every link needs one: a.org beside the
             // remaining example.com misses.
             rule.useOnDomains = QStringList{"a.org", "b.org"};
         },
         [](auto &c) {
             c.urls = {url("https://b.org"), url("https://a.org")};
         },
         [](auto &c) { c.urls.prepend(url("https://a.org")); }},
    };
    for (const auto &[title, condition, meets, misses] : cases) {
        SCOPED_TRACE(qPrintable(title));
        NadrixHandlerRule &rule = *addRule(handler);
        // Starts from a fresh request each time, so changes do not add up.
        const auto matchesAfter = [&](const Change &change) {
            const auto links = request({"https://example.com"});
            change(*links);
            return matches(rule, *links);
        };
        // Without a condition even the near miss matches, which proves that the later refusal
        // comes from the condition.
        EXPECT_TRUE(matchesAfter(misses));
        condition(rule);
        // Only a rule without a name takes its title from its condition.
        rule.name = "";
        EXPECT_TRUE(matchesAfter(meets));
        EXPECT_FALSE(matchesAfter(misses));
        EXPECT_FALSE(matchesAfter([](auto &) {}));
        EXPECT_EQ(displayName(rule), title);
    }
}

TEST_F(Rules, WhatMatchingKeepsFollowsEveryChangeOfTheRules) {
    auto *first = addRule(handler, {"a.org"});
    auto *second = addRule(handler, {"b.org"});
    // Sets the state that rollback() returns to further down.
    context().save();
    const auto links = request({"https://a.org"});
    const auto verdicts = [&] { return QList{matches(*first, *links), matches(*second, *links)}; };
    // Matches once before anything changes, so that results kept from this call would show up as
    // stale later.
    ASSERT_EQ(verdicts(), (QList{true, false}));
    ASSERT_EQ(handler->rules(), (QList{second, first}));

    const auto child = context().makeChild();
    child->objectFor(second)->useOnDomains = QStringList{"*.org"};
    child->objectFor(first)->ruleOrder = 5;
    // Reaches the parent context but not the store, which is why rollback() can still undo it.
    child->save();
    EXPECT_EQ(verdicts(), (QList{true, true}));
    // The higher order comes first, so 5 moves the first rule ahead of the newer one.
    EXPECT_EQ(handler->rules(), (QList{first, second}));

    context().rollback();
    EXPECT_EQ(verdicts(), (QList{true, false}));
    EXPECT_EQ(handler->rules(), (QList{second, first}));

    auto *hint = context().insert<NadrixFocusHint>();
    first->focusHint = hint;
    // A hint without a name sets no condition.
    EXPECT_TRUE(matches(*first, *links));
    // The rule itself does not change here, only the hint it refers to, and the verdict must still
    // follow.
    hint->name = "Work";
    EXPECT_FALSE(matches(*first, *links));
    context().remove(second);
    EXPECT_EQ(handler->rules(), QList{first});
}

TEST_F(Rules, ShowTypesFollowTheRunningApplications) {
    const RecordingApp busy("busy"), idle("idle");
    auto *busyApp = addApp(handler, busy);
    auto *idleApp = addApp(handler, idle);
    // Keeps the program alive, so it counts as running throughout the cases.
    busy.thenRun("sleep 600");
    const qint64 process = startDetached({{busy.program().toUtf8()}});
    waitForLaunches(busy);
    EXPECT_EQ(applicationOfProcess(process).value().identifier(), "busy");

    const struct {
        NadrixHandlerRuleShowApplicationsType type;
        QSet<NadrixHandlerApp *> selection;
        QList<NadrixHandlerApp *> visible;
    } cases[] = {{all, {idleApp}, {busyApp, idleApp}},
                 {allRunning, {idleApp}, {busyApp}},
                 {selected, {idleApp}, {idleApp}},
                 {selectedRunning, {idleApp, busyApp}, {busyApp}},
                 {selectedRunning, {idleApp}, {}}};
    for (const auto &[type, selection, visible] : cases) {
        auto *rule = addRule(handler, {}, selection);
        rule->showApplicationsType = type;
        const auto links = request({"https://example.com"});
        // Has to precede apply(), which marks applications already in the request.
        links->appendApps(*handler);
        EXPECT_EQ(matches(*rule, *links), !visible.isEmpty());
        links->apply(*rule);
        EXPECT_EQ(links->hasVisibleApps(), !visible.isEmpty());
        // When the rule leaves nothing visible, all of the handler's applications are offered,
        // although hasVisibleApps() stays false.
        EXPECT_EQ(links->visibleApps(), visible.isEmpty() ? handler->apps() : visible);
    }
    // The negative number signals the whole process group, so the sleep ends along with the
    // program that started it.
    kill(-process, SIGKILL);
}

TEST_F(Rules, RequestsJoinOnlyWhenTheyOfferTheSameApplications) {
    auto *first = addApp(handler, "/bin/first");
    auto *second = addApp(handler, "/bin/second");
    auto *mail = addSchemeHandler(context(), "mailto");
    addApp(mail, "/bin/mail");
    const auto whole = request({"https://a.org", "https://b.org", "https://c.org", "mailto:a@b.org"});
    whole->originalUrls.insert(url("https://c.org"), url("https://bit.ly/c"));
    const auto parts = whole->splitByURL();
    EXPECT_TRUE(parts[0]->originalUrls.isEmpty());
    for (const auto &part : parts)
        part->appendApps(part == parts.last() ? *mail : *handler);
    // Parts 0 and 2 now show the same application, part 1 shows none, and only part 2 asks for the
    // background.
    parts[0]->apps[0].visible = parts[2]->apps[0].visible = parts[2]->launchInBackground = true;

    // Part 2 joins part 0 across part 1, which has the same applications but another visible
    // choice. The mail part has a different application.
    EXPECT_EQ(OpenContext::merged(parts), (QList{parts[0], parts[1], parts[3]}));
    EXPECT_EQ(parts[0]->urls, (QList{url("https://a.org"), url("https://c.org")}));
    EXPECT_EQ(parts[0]->originalUrls, whole->originalUrls);
    // A wish for the background survives from either part.
    EXPECT_TRUE(parts[0]->launchInBackground);

    context().remove(first);
    // The only visible application is gone, so the remaining one is offered instead.
    EXPECT_EQ(parts[0]->visibleApps(), QList{second});
}
