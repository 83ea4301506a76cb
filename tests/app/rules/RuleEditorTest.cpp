/*
 * Drives the rule list and its sheets as a user would and then checks that links are routed by
 * what was saved. Most tests show the list for a handler, open the rule sheet, add or remove
 * conditions and confirm; opensWork then opens the store anew, sends a link through a
 * RequestRouter and tells which of two recording applications was started. Other tests compare the
 * stored rows, the spoken texts, the tips, the alerts or the keyboard focus. An edit reaches the
 * store when the rule sheet is confirmed, so the order of confirming nested sheets matters
 * throughout.
 */
#include "app/entry/RequestRouter.h"
#include "app/rules/HandlerRulesListView.h"
#include "app/rules/conditions/PatternPreview.h"
#include "core/model/NadrixFileHandler.h"
#include "core/model/NadrixFocusHint.h"
#include "platform/bundle/Bundle.h"
#include "platform/text/Localized.h"
#include "tests/core/StoreFixture.h"
#include "tests/support/Widgets.h"
#include "ui/form/Form.h"

#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

// Sets up a web handler with two browsers and one rule, "Default", which sends everything to Home
// Browser. Work Browser has no rule at first, so a link that arrives there proves that a rule made
// by the test has matched.
class RuleEditorTest : public StoreFixture {
protected:
    RuleEditorTest() {
        installTranslations(Bundle::contentsPath("Resources/translations"));
        NadrixHandler *handler = addSchemeHandler(context());
        addRule(handler, {}, {addApp(handler, home)})->name = "Default";
        addApp(handler, work);
        context().save();
        // Closes the tips up to the last one named here, so that they don't appear in sheets and
        // pictures that are not about tips. Tests of tips bring a container of their own with a
        // separate file.
        for (int tip = 0; tip <= int(Tip::AppEditChangeIconTip); ++tip)
            tips.close(Tip(tip));
    }

    void show(NadrixHandler *handler) {
        page = std::make_unique<Form>();
        page->add(new HandlerRulesListView(handler, tips));
        page->resize(420, 420);
        showWindow(*page);
    }

    static void addCondition(const QString &title) {
        click("addCondition");
        chooseMenuItem({title});
    }

    /// A disabled item starts with "-".
    static QStringList offeredConditions() {
        // The menu has to be opened before its items are read, and is closed again so that it does
        // not stay in the way of the next click.
        click("addCondition");
        QMenu &menu = *widget<QPushButton>("addCondition").menu();
        QStringList titles;
        for (const QAction *item : menu.actions()) {
            if (!item->isSeparator())
                titles.append((item->isEnabled() ? "" : "-") + item->text());
        }
        menu.close();
        return titles;
    }

    // Sheets lie on top of each other and have buttons of the same name, so the button is looked
    // up inside the named sheet, once that has appeared.
    static void confirm(const QString &sheet) { click("confirm", waitForWidget(sheet)); }
    static void cancel(const QString &sheet) { click("cancel", waitForWidget(sheet)); }

    // The button may be the one for a new hint or the edit button of an existing one. When the
    // name is refused, the sheet stays open behind an alert, which the caller has to answer.
    static void saveHint(const QString &button, const QString &name) {
        click(button);
        typeText("hintName", name);
        confirm("focusHintSheet");
    }

    // Reads what a screen reader is given, because marks such as "[Ignored]" are part of that
    // text.
    static QStringList spokenRows() {
        const QAbstractItemModel *model = widget<QAbstractItemView>("rules").model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data(Qt::AccessibleTextRole).toString());
        return rows;
    }

    // Leaves the rule sheet open with Work Browser chosen and no condition. Confirmed like this,
    // the rule would catch every link, so callers add a condition first.
    void beginRuleForWork() {
        click("rules.add");
        click("launchMode.2");
        click("launchApp.0");
    }

    /// Routes by what the store holds, and tells which application got the link.
    bool opensWork(const URL &link, const std::function<void(OpenContext &)> &prepare = {}) {
        const auto stored = open();
        // The last argument is asked when the rules leave the choice open. Here that is a failure,
        // and the empty answer lets the router finish instead of waiting.
        RequestRouter router(*stored, settings, activeHint, [](auto, auto) {
            ADD_FAILURE() << "Nothing decided";
            return ready(QStringList());
        });
        // Launches and log lines pile up over the calls within one test, so the state before this
        // request is noted and only the growth is judged.
        const qsizetype homeCount = home.launches().size(), workCount = work.launches().size();
        const qsizetype failures = logText().count("failed to open urls");
        const OpenContextPtr request = OpenContext::make({link});
        // The examples name files that nobody made.
        request->filesExist = false;
        // Runs after the defaults are set and before routing, so a caller can add keys, a sender
        // or a channel to an otherwise plain request.
        if (prepare)
            prepare(*request);
        await(router.processOpenRequest(request));
        // Either an application was started, or no handler took the link.
        EXPECT_TRUE(waitUntil([&] {
            return router.isIdle() && (home.launches().size() + work.launches().size() > homeCount + workCount ||
                                       logText().count("failed to open urls") > failures);
        }));
        // False means that Home Browser got the link or that no handler took it; a test that cares
        // which has to look further.
        return work.launches().size() > workCount;
    }

    // These must outlive the routing, since their launch records are compared before and after it.
    const RecordingApp home{"home", {.name = "Home Browser"}}, work{"work", {.name = "Work Browser"}};
    const RecordingApp chat{"chat", {.name = "Chat"}};
    const URL anyLink = url("https://any.test/");
    // The order of these members matters: the tips are built from the settings, and the page,
    // declared last, is destroyed first, while the tips that its list was given still exist.
    ConfigurationManager settings{UserDefaults::standard()};
    TipsContainer tips{homePath("tips.ini"), settings};
    // Handed to the router by opensWork; a value set by a test stays in force for the later calls
    // until the test resets it.
    State<std::optional<QString>> activeHint;
    std::unique_ptr<Form> page;
};

} // namespace

TEST_F(RuleEditorTest, APatternRoutesAsItsPreviewSaid) {
    show(web());
    beginRuleForWork();
    inspect(widget("ruleSheet"), "rule-new");
    addCondition("Matches domain pattern…");

    // A scheme other than that of the web is refused: the reason is shown, there is no preview and
    // the pattern cannot be confirmed.
    typeText("pattern", "ftp://example.com");
    EXPECT_THAT(visibleText(widget("patternSheet")), Includes("should not start with a scheme"));
    EXPECT_FALSE(findWidget("patternPreview") || widget("confirm").isEnabled());
    inspect(widget("patternSheet"), "pattern-invalid");

    typeText("pattern", " https://*.example.com/path/* ");
    EXPECT_EQ(widget<QLineEdit>("pattern").text(), "*.example.com/path/*");
    EXPECT_EQ(widget<QLabel>("matchCount").text(), "12/18 match");
    inspect(widget("patternSheet"), "pattern");
    // The examples are copied now, because the preview goes away with its sheet when that is
    // confirmed.
    const QList<PatternExample> examples = widget<PatternPreview>("patternPreview").examples();
    confirm("patternSheet");
    // A rule without a name is called by its pattern, in the sheet as a placeholder and later in
    // the list.
    EXPECT_EQ(widget<QLineEdit>("ruleName").placeholderText(), "*.example.com/path/*");
    confirm("ruleSheet");

    EXPECT_EQ(rowTexts("rules"), (QStringList{"*.example.com/path/*", "Default"}));
    // Each example is really routed. One that the preview marks as matching must reach Work
    // Browser, and the others must fall through to "Default", so preview and routing cannot drift
    // apart unnoticed.
    for (const PatternExample &example : examples)
        EXPECT_EQ(opensWork(example.url), example.matches) << qPrintable(example.text());
}

TEST_F(RuleEditorTest, ThePatternHelpSaysWhatAPlainDomainMatches) {
    show(web());
    beginRuleForWork();
    addCondition("Matches domain pattern…");
    EXPECT_THAT(visibleText(widget("patternSheet")),
                Includes("<code>example.com</code> - the domain, with or without <code>www.</code>"));
    typeText("pattern", "example.com");
    confirm("patternSheet");
    confirm("ruleSheet");
    // A plain domain covers itself and its www form, but no other subdomain: mail.example.com goes
    // on to "Default".
    EXPECT_TRUE(opensWork(url("https://example.com/a")));
    EXPECT_TRUE(opensWork(url("https://www.example.com/a")));
    EXPECT_FALSE(opensWork(url("https://mail.example.com/a")));
}

TEST_F(RuleEditorTest, MailAndPhonePatternsRouteAsTheirPreviewSaid) {
    // The counts pin down how many of the examples match: two of four mail addresses and two of
    // three phone numbers.
    const struct {
        QString scheme;
        QString menuItem;
        QString pattern;
        QString count;
    } cases[] = {{"mailto", "Matches domain pattern…", "*@example.com", "2/4 match"},
                 {"tel", "Matches phone pattern…", "+1800*", "2/3 match"}};
    for (const auto &[scheme, menuItem, pattern, count] : cases) {
        SCOPED_TRACE(qPrintable(scheme));
        // Each scheme gets a handler with its own "Default" rule, so an example that does not
        // match still starts an application and does not end as a failure to open.
        NadrixHandler *handler = addSchemeHandler(context(), scheme);
        addRule(handler, {}, {addApp(handler, home)})->name = "Default";
        addApp(handler, work);
        context().save();
        show(handler);
        beginRuleForWork();
        addCondition(menuItem);
        typeText("pattern", pattern);
        EXPECT_EQ(widget<QLabel>("matchCount").text(), count);
        inspect(widget("patternSheet"), "pattern-" + scheme);
        const QList<PatternExample> examples = widget<PatternPreview>("patternPreview").examples();
        confirm("patternSheet");
        confirm("ruleSheet");
        for (const PatternExample &example : examples)
            EXPECT_EQ(opensWork(example.url), example.matches) << qPrintable(example.text());
    }
}

TEST_F(RuleEditorTest, AFilePatternRoutesAsItsPreviewSaid) {
    // The web handler takes no part here. The new one is enabled explicitly and gets the same two
    // applications, so opensWork can be used unchanged.
    auto *handler = context().insert<NadrixFileHandler>();
    handler->filenameExtension = "txt";
    handler->enabled = true;
    addRule(handler, {}, {addApp(handler, home)})->name = "Default";
    addApp(handler, work);
    context().save();
    show(handler);
    beginRuleForWork();
    addCondition("Matches glob pattern…");
    typeText("pattern", "**/*.txt");
    const QList<PatternExample> examples = widget<PatternPreview>("patternPreview").examples();
    // A name that only starts with a dot has no extension, and goes to no handler of "txt".
    ASSERT_TRUE(std::ranges::any_of(examples, [](const auto &example) { return example.text().endsWith("/.txt"); }));
    inspect(widget("patternSheet"), "pattern-file");
    confirm("patternSheet");
    confirm("ruleSheet");
    // For the name that only starts with a dot, no application is started; opensWork then ends by
    // the log line and returns false, which the preview must have said too.
    for (const PatternExample &example : examples)
        EXPECT_EQ(opensWork(example.url), example.matches) << qPrintable(example.text());
}

TEST_F(RuleEditorTest, AFilePatternCanBeTypedWithSpaces) {
    show(context().insert<NadrixFileHandler>());
    click("rules.add");
    addCondition("Matches glob pattern…");
    // Only the space at the end is removed. The one inside "Tax Papers" belongs to the path and
    // has to survive.
    typeText("pattern", "/srv/Tax Papers/**/*.pdf ");
    inspect(widget("patternSheet"), "pattern-file");
    confirm("patternSheet");
    EXPECT_EQ(rowTexts("patterns"), QStringList{"/srv/Tax Papers/**/*.pdf"});
}

TEST_F(RuleEditorTest, EachOtherKindOfConditionDecidesTheNextLink) {
    using Origin = NadrixHandlerRuleBrowserExtensionType;
    // For each menu item, fillIn completes the condition in the sheet and meet makes a request
    // satisfy it. Where fillIn is empty, choosing the menu item is enough.
    const struct {
        QString menuItem;
        Action fillIn;
        std::function<void(OpenContext &)> meet;
    } cases[] = {
        {"Key modifiers", [] { click("keys.option"); }, [](auto &request) { request.keyModifiers.option = true; }},
        {"Received from Share Menu or Services", [] {}, [](auto &request) { request.shareMenu = true; }},
        {"Received from Handoff", [] {}, [](auto &request) { request.handoff = true; }},
        {"Received from Browser Extension", [] { click("receivedFrom.link"); },
         [](auto &request) { request.browserExtensionType = Origin::toolbar; }},
        {"Received from the app…", [] { typeText("search", "chat\n"); },
         [this](auto &request) { request.sourceApp.path = chat.desktopFile(); }},
        {"In focus…",
         [] {
             // Hints are made in a sheet of their own, which must be confirmed before the new one
             // can be chosen. The name is typed with spaces around it and is stored without them.
             click("editFocusHints");
             saveHint("addHint", " Office ");
             confirm("focusHintsSheet");
             choose("focusHint", "Office");
         },
         [this](auto &) { activeHint = "Office"; }},
    };
    show(web());
    // The rules of earlier cases stay in the list. A plain link meets none of their conditions, so
    // the first check still shows that the new rule holds back, and the second that it takes the
    // link.
    for (const auto &[menuItem, fillIn, meet] : cases) {
        SCOPED_TRACE(qPrintable(menuItem));
        beginRuleForWork();
        addCondition(menuItem);
        fillIn();
        confirm("ruleSheet");
        EXPECT_FALSE(opensWork(anyLink));
        EXPECT_TRUE(opensWork(anyLink, meet));
    }
    // The last case left the hint active, and its rule would take any link.
    activeHint = std::nullopt;
    // The click on "receivedFrom.link" took that origin out of the condition, so a link from there
    // is not matched, although one from the toolbar was.
    EXPECT_FALSE(opensWork(anyLink, [](auto &request) { request.browserExtensionType = Origin::link; }));
}

TEST_F(RuleEditorTest, RemovingAHintSaysWhoUsesItAndNeverWidensARule) {
    NadrixHandlerApp *workApp = web()->apps().last();
    // Two rules share the hint: this one has no other condition, while the next one also tests a
    // domain. Removing the hint must affect them differently.
    NadrixHandlerRule *onlyHint = addRule(web(), {}, {workApp});
    onlyHint->name = "Work";
    NadrixHandlerRule *alsoPattern = addRule(web(), {"office.test"}, {workApp});
    alsoPattern->name = "Office";
    auto *hint = context().insert<NadrixFocusHint>();
    hint->name = "Work 10";
    onlyHint->focusHint = hint;
    alsoPattern->focusHint = hint;
    context().save();
    show(web());

    // A new rule that is not saved yet uses the hint as well. The alert names the stored rules
    // only, but the sheet must lose the condition too.
    click("rules.add");
    addCondition("In focus…");
    click("editFocusHints");
    click("hint.0.remove");
    EXPECT_EQ(answerAlert("cancel"),
              "Remove the focus hint “Work 10”?\nThese rules test for it: Office, Work. A rule "
              "that has no other condition is turned off, so that it does not catch every link.");
    // Cancelling the question keeps the hint.
    EXPECT_THAT(visibleText(widget("focusHintsSheet")), Includes("Focus Hints (1)"));
    click("hint.0.remove");
    answerAlert("confirm");
    EXPECT_TRUE(waitUntil([] { return visibleText(widget("focusHintsSheet")).contains("Focus Hints (0)"); }));
    confirm("focusHintsSheet");
    EXPECT_THAT(visibleText(widget("ruleSheet")), Includes("No conditions defined"));
    // The new rule is given an application and a key, so that it is saved with a condition and
    // does not catch the plain link below.
    click("launchMode.2");
    click("launchApp.0");
    addCondition("Key modifiers");
    click("keys.option");
    confirm("ruleSheet");

    // Without its hint the first rule would match everything, so it is switched off. The second
    // keeps its domain and now takes office.test whatever the focus is.
    ASSERT_TRUE(waitUntil([&] { return !onlyHint->focusHint() && onlyHint->disabled(); }));
    EXPECT_FALSE(alsoPattern->disabled());
    EXPECT_THAT(rowTexts("rules"), testing::Not(testing::Contains(Includes("Catch all"))));
    EXPECT_FALSE(opensWork(anyLink));
    EXPECT_TRUE(opensWork(url("https://office.test/")));
}

TEST_F(RuleEditorTest, TakingAwayTheLastConditionOfAnyKindTurnsTheRuleOff) {
    using Rule = NadrixHandlerRule;
    const auto onlyPattern = [](Rule &rule) { rule.useOnDomains = {"work.test"}; };
    const auto onlySender = [this](Rule &rule) { rule.useOnSourceApps = {chat.desktopFile()}; };
    const auto onlyOption = [](Rule &rule) { rule.useOnKeyModifierOption = true; };
    const auto onlyHandoff = [](Rule &rule) { rule.useOnHandoff = true; };
    // Assigning yields the property itself, and calling that gives the hint just stored, so that
    // it can be named in the same statement.
    const auto onlyHint = [](Rule &rule) {
        (rule.focusHint = rule.context().insert<NadrixFocusHint>())()->name = "Office";
    };
    // Most kinds come twice: emptied entry by entry and removed as a whole section. Both ways
    // leave a rule that tests nothing. A script counts here as well, since it can decide whether
    // the rule applies.
    const struct {
        const char *removal;
        std::function<void(Rule &)> condition;
        Action remove;
    } cases[] = {
        {"the last pattern", onlyPattern, [] { clickRow("patterns", 0), click("patterns.remove"); }},
        {"the patterns", onlyPattern, [] { click("patterns.delete"); }},
        {"the last sender", onlySender, [] { clickRow("sourceApps", 0), click("sourceApps.remove"); }},
        {"the senders", onlySender, [] { click("sourceApps.delete"); }},
        {"the last key", onlyOption, [] { click("keys.option"); }},
        {"the keys", onlyOption, [] { click("keys.delete"); }},
        {"the last channel", onlyHandoff, [] { click("receivedFrom.handoff"); }},
        {"the channels", onlyHandoff, [] { click("receivedFrom.delete"); }},
        {"the hint, for none", onlyHint, [] { choose("focusHint", "None"); }},
        {"the hint", onlyHint, [] { click("focusHint.delete"); }},
        {"the script", [](Rule &rule) { rule.scriptUse = true; }, [] { click("useScript"); }},
    };
    for (const auto &[removal, condition, remove] : cases) {
        SCOPED_TRACE(removal);
        Rule *rule = addRule(web(), {}, {web()->apps().last()});
        rule->name = "Work";
        condition(*rule);
        context().save();
        show(web());
        // A rule added later is listed above the earlier ones, so the rule under test is row 0 and
        // "Default" is below it.
        doubleClickRow("rules", 0);
        remove();
        confirm("ruleSheet");
        EXPECT_EQ(answerAlert("confirm"), "Turn off the rule “Work”?\nIt has no condition left. A rule that has no "
                                          "other condition is turned off, so that it does not catch every link.");
        ASSERT_TRUE(waitUntil([&] { return rule->disabled(); }));
        // The rule would now match everything; being disabled is all that holds it back, and the
        // list must not mark it as a catch-all.
        EXPECT_TRUE(rule->catchAllRule());
        EXPECT_THAT(rowTexts("rules"), testing::Not(testing::Contains(Includes("Catch all"))));
        EXPECT_FALSE(opensWork(anyLink));
        // Removed again, so that the next case finds row 0 free and no second rule called "Work".
        context().remove(rule);
        context().save();
    }
}

TEST_F(RuleEditorTest, OnlyARuleThatStillTestsSomethingOrNeverDidIsSavedOn) {
    NadrixHandlerRule *rule = addRule(web(), {"work.test"}, {web()->apps().last()});
    rule->useOnKeyModifierOption = true;
    context().save();
    show(web());

    doubleClickRow("rules", 0);
    // One of two conditions goes. The domain remains, so no question is asked and the rule stays
    // on.
    click("keys.delete");
    confirm("ruleSheet");
    ASSERT_TRUE(waitUntil([&] { return !rule->usesKeyModifiers(); }));
    EXPECT_FALSE(rule->disabled());

    // Unnamed, it is called what the list called it; and the question leads back to the sheet.
    doubleClickRow("rules", 0);
    click("patterns.delete");
    confirm("ruleSheet");
    // The alert opens after the click has returned, so the picture has to wait for it.
    ASSERT_TRUE(waitUntil([] { return findWidget("alert"); }));
    inspect(widget<QMessageBox>("alert"), "rule-turned-off");
    EXPECT_THAT(answerAlert("cancel"), Includes("Turn off the rule “work.test”?"));
    // Cancelling returns to the sheet with the edits still in it: the pattern stays removed, and
    // adding a key now lets the rule be saved switched on.
    EXPECT_TRUE(widget("ruleSheet").isVisible());
    addCondition("Key modifiers");
    click("keys.shift");
    confirm("ruleSheet");
    ASSERT_TRUE(waitUntil([&] { return rule->useOnDomains().isEmpty(); }));
    EXPECT_FALSE(rule->disabled());

    // A catch-all that the user made stays as it is.
    const NadrixHandlerRule *fallback =
        web()->rules().value(0) == rule ? web()->rules().value(1) : web()->rules().value(0);
    // "Default" never had a condition, so renaming it asks nothing. The line break at the end of
    // the typed name confirms the sheet.
    doubleClickRow("rules", 1);
    typeText("ruleName", "Fallback\n");
    ASSERT_TRUE(waitUntil([&] { return fallback->name() == "Fallback"; }));
    EXPECT_FALSE(fallback->disabled());
}

TEST_F(RuleEditorTest, TheScriptIsTriedAndStoredWithTheRule) {
    show(web());
    doubleClickRow("rules", 0);
    // The editor can be opened only after the script is switched on.
    EXPECT_FALSE(widget("editScript").isEnabled());
    click("useScript");
    click("editScript");
    typeText("script", "ctx.url.hostname = 'b.test'");
    typeText("exampleURL", "\n");
    click("runScript");
    // The trial changes the host of the example and leaves its path alone.
    EXPECT_THAT(widget<QPlainTextEdit>("scriptResult").toPlainText(), Includes("https://b.test/path1/"));
    confirm("ruleSheet");
    EXPECT_FALSE(opensWork(anyLink));
    // The edited rule is "Default", so Home Browser gets the link. Its argument shows that the
    // stored script ran on routing too: any.test has become b.test.
    EXPECT_EQ(home.launches().last().arguments, QStringList{"https://b.test/"});
}

TEST_F(RuleEditorTest, ARuleWithoutConditionsSaysWhatItsScriptLeavesToTheRulesAfterIt) {
    NadrixHandlerRule *rule = web()->rules().first();
    // The script is stored but not in use, so at first the rule counts as a plain catch-all.
    rule->script = "ctx.url.hostname = 'b.test'";
    context().save();
    show(web());
    doubleClickRow("rules", 0);
    const auto notice = [] { return visibleText(widget("ruleSheet")); };
    EXPECT_THAT(notice(), Includes("Any rules listed after this one will be ignored."));
    // A script can pass a link on, so later rules are no longer said to be ignored; the notice has
    // to follow the switch in both directions.
    click("useScript");
    EXPECT_THAT(notice(), Includes("its script runs on all inputs"));
    inspect(widget("ruleSheet"), "rule-script-without-conditions");
    EXPECT_THAT(notice(), testing::Not(Includes("will be ignored")));
    click("useScript");
    EXPECT_THAT(notice(), Includes("will be ignored"));
}

TEST_F(RuleEditorTest, TheListMarksWhatRoutingNeverReachesAndStoresEachChange) {
    // Rules added later stand higher, so the list reads Paused, Everything, the wiki pattern,
    // Default. Paused has no conditions either, but being disabled it hides nothing; Everything
    // hides the two below it.
    addRule(web(), {"intranet.example.com/wiki/**"});
    addRule(web())->name = "Everything";
    NadrixHandlerRule *paused = addRule(web());
    paused->name = "Paused";
    paused->disabled = true;
    show(web());
    EXPECT_EQ(spokenRows(), (QStringList{"Paused", "Everything [Catch all rule]",
                                         "intranet.example.com/wiki/** [Ignored]", "Default [Ignored]"}));
    inspect(*page, "rules");

    // Joins name and order number from the top of the list down. The pattern rule has an empty
    // name and shows as its number alone, as in "Paused3,2,Everything1,Default0".
    const QString storedOrder = "SELECT group_concat(name || ruleOrder) FROM "
                                "(SELECT * FROM NadrixHandlerRule ORDER BY ruleOrder DESC)";
    // Moving Everything down one place swaps its number 2 with the 1 of the pattern rule, and the
    // change is in the store at once, with no sheet to confirm.
    clickRow("rules", 1);
    pressKey(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(query(storedOrder).toString(), "Paused3,2,Everything1,Default0");
    // The selection has moved along with the rule, so this removes Everything, and the remaining
    // numbers close up to 2, 1, 0.
    click("rules.remove");
    EXPECT_EQ(query(storedOrder).toString(), "Paused2,1,Default0");
    // With Everything gone, Default is reached again. As the last rule it hides nothing and
    // carries no mark.
    EXPECT_EQ(spokenRows().last(), "Default");
}

TEST_F(RuleEditorTest, TheMenuKeepsKindsApartThatCannotBeCombined) {
    show(web());
    click("rules.add");
    addCondition("Received from AirDrop");
    // The button for the first condition gives way once there is one, and Handoff cannot be ticked
    // beside AirDrop.
    EXPECT_FALSE(findWidget("addFirstCondition") || widget("receivedFrom.handoff").isEnabled());
    // The excluded kinds stay in the menu, disabled and with the reason in their text.
    EXPECT_EQ(offeredConditions(),
              (QStringList{"-Key modifiers (Cannot combine with Received from ...)", "Matches domain pattern…",
                           "-Received from the app… (Cannot combine with Received from ...)", "In focus…"}));
    inspect(widget("ruleSheet"), "rule-received");
    // The key goes to the focus of the window that has the keyboard.
    ASSERT_TRUE(waitUntil([] {
        // Focus is asked for again on each try, since it does not take hold before the window is
        // active.
        widget("receivedFrom.delete").setFocus();
        return QApplication::focusWidget() == &widget("receivedFrom.delete");
    }));
    pressKey(Qt::Key_Space);
    // The button that had the focus vanishes with its section. The focus must land on the button
    // that replaces it, or someone working by keyboard loses their place.
    EXPECT_TRUE(waitUntil([] { return QApplication::focusWidget() == &widget("addFirstCondition"); }));
    click("addFirstCondition");
    chooseMenuItem({"Key modifiers"});
    EXPECT_EQ(QApplication::focusWidget(), &widget("addCondition"));
    // The exclusion works from the other side too: with a key section present, four of the
    // "Received from" items are disabled.
    EXPECT_EQ(offeredConditions().filter(QRegularExpression("^-Received from .*or key modifiers\\)$")).size(), 4);
    // No key was chosen, so the section tests nothing. The rule is saved as a catch-all without a
    // question, because it never had a condition to lose.
    confirm("ruleSheet");
    EXPECT_TRUE(web()->rules().first()->catchAllRule());

    show(addSchemeHandler(context(), "tel"));
    click("rules.add");
    // For phone links the menu has neither AirDrop nor the other channels, and the pattern item is
    // worded for phones.
    EXPECT_EQ(offeredConditions(),
              (QStringList{"Key modifiers", "Matches phone pattern…", "Received from the app…", "In focus…"}));
}

TEST_F(RuleEditorTest, EditsOfEveryKindLeaveNoTraceAfterCancel) {
    // Unsorted, with a duplicate, so that the check at the end notices any tidying that slips into
    // the store.
    NadrixHandlerRule *rule = addRule(web(), {"z.test", "b.test", "b.test"});
    rule->useOnKeyModifierShift = true;
    rule->useOnSourceApps = {chat.desktopFile()};
    // The menu keeps this apart from keys and applications, but what is stored is shown.
    rule->useOnHandoff = true;
    // The second pass replaces the hint of the first. The rule ends up with "work 2", while both
    // hints exist in the store.
    for (const char *name : {"Work 10", "work 2"})
        (rule->focusHint = context().insert<NadrixFocusHint>())()->name = name;
    context().save();
    show(web());
    doubleClickRow("rules", 0);
    widget("ruleSheet").resize(640, 1000);
    inspect(widget("ruleSheet"), "rule");
    click("receivedFrom.delete");

    // Row 1 is one of the two "b.test" entries. After the edit the list is sorted with capitals
    // first, which puts "Zeta.test" on top.
    doubleClickRow("patterns", 1);
    typeText("pattern", "Zeta.test\n");
    EXPECT_EQ(rowTexts("patterns"), (QStringList{"Zeta.test", "b.test", "z.test"}));
    doubleClickRow("patterns", 0);
    typeText("pattern", "other.test");
    // A cancelled pattern sheet changes nothing, as the list shows after the next removal: no
    // "other.test" in it.
    cancel("patternSheet");
    clickRow("patterns", 1);
    click("patterns.remove");
    EXPECT_EQ(rowTexts("patterns"), (QStringList{"Zeta.test", "z.test"}));

    click("editFocusHints");
    // A name of spaces counts as empty. The sheet stays open after each refusal, so the next name
    // is typed into the same field.
    saveHint("addHint", "  ");
    EXPECT_EQ(answerAlert(), "Focus hint cannot have empty name");
    typeText("hintName", "work 2\n");
    EXPECT_EQ(answerAlert(), "Focus hint work 2 already exists in the list");
    inspect(widget("focusHintSheet"), "hint");
    typeText("hintName", "Home\n");
    // The hints are ordered Home, work 2, Work 10, by number and regardless of case. Number 2 is
    // therefore Work 10 itself, and saving it under its own name is not a duplicate.
    saveHint("hint.2.edit", "Work 10");
    EXPECT_FALSE(findWidget("focusHintSheet"));
    EXPECT_THAT(visibleText(widget("focusHintsSheet")), Includes("Focus Hints (3)"));
    widget("hint.1.edit").setFocus();
    inspect(widget("focusHintsSheet"), "hints");
    EXPECT_EQ(widget<QComboBox>("focusHint").currentText(), "work 2");
    click("hint.1.remove");
    // The rule has no name and is called after its sending application.
    EXPECT_THAT(answerAlert("confirm"), Includes("These rules test for it: Chat."));
    confirm("focusHintsSheet");
    EXPECT_EQ(widget<QComboBox>("focusHint").currentText(), "None");

    click("sourceApps.add");
    click("other");
    // An ordinary text file is picked where an application is expected; it is refused and the list
    // of senders stays as it was.
    QFile(homePath("notes.txt")).open(QIODevice::WriteOnly);
    pickFile(homePath("notes.txt"));
    EXPECT_THAT(answerAlert(), Includes("Failed to get selected applications."));
    cancel("applicationPicker");
    EXPECT_EQ(rowTexts("sourceApps").size(), 1);
    click("sourceApps.delete");
    // This discards everything done so far, even the hints whose own sheet was confirmed: "Home"
    // is not stored, and "work 2" is still there and still used by the rule.
    cancel("ruleSheet");
    click("rules.add");
    cancel("ruleSheet");
    // "Default" and the rule under test; the second sheet was cancelled and left no rule behind.
    EXPECT_EQ(web()->rules().size(), 2);
    EXPECT_EQ(rule->useOnDomains(), (QStringList{"z.test", "b.test", "b.test"}));
    EXPECT_EQ(rule->useOnSourceApps().size(), 1);
    EXPECT_TRUE(rule->useOnHandoff());
    EXPECT_EQ(rule->focusHint()->name(), "work 2");
    EXPECT_EQ(query("SELECT count(*) FROM NadrixFocusHint"), 2);
}

TEST_F(RuleEditorTest, AFailedSaveIsToldAndLosesNothing) {
    show(web());
    // Makes SQLite refuse writes, so that saving fails while reading still works.
    query("PRAGMA query_only = 1");
    doubleClickRow("rules", 0);
    typeText("ruleName", "Pending\n");
    EXPECT_THAT(answerAlert(), Includes("Failed to save the rule. "));
    query("PRAGMA query_only = 0");
    // The new name was kept in the context after the failure, so a plain save is enough to write
    // it.
    context().save();
    EXPECT_EQ(query("SELECT name FROM NadrixHandlerRule"), "Pending");

    doubleClickRow("rules", 0);
    // The rule disappears while its sheet is open. Confirming must report that and keep the sheet
    // with the typed text.
    context().remove(web()->rules().first());
    typeText("ruleName", "Kept\n");
    EXPECT_THAT(answerAlert(), Includes("Failed to save the rule. The item was removed"));
    EXPECT_EQ(widget<QLineEdit>("ruleName").text(), "Kept");
}

TEST_F(RuleEditorTest, TipsFollowTheRulesAndTheRuleThatIsEdited) {
    TipsContainer fresh(homePath("fresh.ini"), settings);
    // These tips would be shown before the ones about rules. The container is declared before the
    // form, so it outlives the list that was given it.
    for (const Tip tip : {Tip::AddApplicationTip, Tip::DoubleClickTip, Tip::RemoveAllApplicationTip})
        fresh.close(tip);
    // A second rule is needed for the tip about reordering to appear.
    addRule(web())->name = "Work";
    context().save();
    Form form;
    form.add(new HandlerRulesListView(web(), fresh));
    showWindow(form);
    EXPECT_EQ(fresh.rulesCount(), 2);
    EXPECT_THAT(visibleText(widget("tip", &form)), Includes("Drag and drop rules to reorder them"));
    click("closeTip", &form);
    EXPECT_TRUE(waitUntil([&] { return visibleText(widget("tip", &form)).contains("Add rules"); }));

    click("rules.add");
    const QWidget &sheet = widget("ruleSheet");
    EXPECT_THAT(visibleText(widget("tip", &sheet)), Includes("No conditions specified"));
    addCondition("Key modifiers");
    // The section alone is not a condition yet; the tip moves on to the applications when a key is
    // chosen.
    EXPECT_THAT(visibleText(widget("tip", &sheet)), Includes("No conditions specified"));
    click("keys.option");
    EXPECT_THAT(visibleText(widget("tip", &sheet)), Includes("Which apps to use?"));
    inspect(widget("ruleSheet"), "rule-tip");
    click("confirm", &sheet);
    EXPECT_TRUE(waitUntil([&] { return fresh.rulesCount() == 3; }));
}

TEST_F(RuleEditorTest, TextsOfferOnlyWhatThisDesktopReports) {
    TipsContainer fresh(homePath("fresh.ini"), settings);
    for (const Tip tip : {Tip::AddApplicationTip, Tip::DoubleClickTip, Tip::RemoveAllApplicationTip})
        fresh.close(tip);
    Form form;
    form.add(new HandlerRulesListView(web(), fresh));
    showWindow(form);
    const QString tip = visibleText(widget("tip", &form));
    ASSERT_THAT(tip, Includes("Add rules"));
    inspect(form, "rules-add-tip");

    click("rules.add");
    addCondition("Key modifiers");
    QStringList offered;
    for (const char *key : {"shift", "function", "option", "command"})
        offered.append(widget(QString("keys.") + key).accessibleName());
    // Takes the key names out of the tip as it is worded for the user, so the tip and the sheet
    // are compared by the names actually shown.
    const QString held = QRegularExpression("hold the (.+?) keys?\\b").match(tip).captured(1);
    ASSERT_FALSE(held.isEmpty()) << tip.toStdString();
    for (const QString &key : held.split(QRegularExpression(", | or | and ")))
        EXPECT_TRUE(offered.contains(key)) << key.toStdString() << " is not among " << offered.join(", ").toStdString();

    const auto warns = [](const QString &text) { return visibleText(widget("ruleSheet")).contains(text); };
    // The warning appears when the fn key is chosen, not as soon as the section is there.
    EXPECT_FALSE(warns("never reports the fn key"));
    click("keys.function");
    EXPECT_TRUE(warns("never reports the fn key"));
    inspect(widget("ruleSheet"), "rule-fn");
    // Keys cannot be combined with a channel, so this section has to go before AirDrop can be
    // added.
    click("keys.delete");
    addCondition("Received from AirDrop");
    EXPECT_TRUE(warns("Nothing sends links by AirDrop"));
    inspect(widget("ruleSheet"), "rule-airdrop");
    click("receivedFrom.airDrop");
    EXPECT_FALSE(warns("Nothing sends links by AirDrop"));
}

TEST_F(RuleEditorTest, TabVisitsEveryControlOfTheSheetInTheOrderShownWhateverCameFirst) {
    // With the tips of a new user.
    TipsContainer fresh{homePath("fresh-tips.ini"), settings};
    page = std::make_unique<Form>();
    page->add(new HandlerRulesListView(web(), fresh));
    showWindow(*page);
    click("rules.add");
    QWidget &sheet = widget("ruleSheet");
    // The sheet takes the keyboard once its window is active.
    ASSERT_TRUE(
        waitUntil([&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &sheet; }));
    // One round, from the focused control back to it.
    const auto round = [&] {
        QStringList path{QApplication::focusWidget()->objectName()};
        do {
            pressKey(Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            if (!focused || focused->window() != &sheet) {
                ADD_FAILURE() << "left the sheet after " << qPrintable(path.join(' '));
                break;
            }
            path.append(focused->objectName());
        } while (path.last() != path.first() && path.size() < 60);
        return path;
    };
    // A round before the rule has grown leaves no order of its own behind.
    const QStringList before = round();
    EXPECT_EQ(before.last(), before.first()) << qPrintable(before.join(' '));
    addCondition("Matches domain pattern…");
    typeText("pattern", "*.example.com");
    confirm("patternSheet");
    // The click also takes the focus, so the second round starts here, in the middle of the sheet.
    click("launchMode.2");
    const QStringList path = round();
    // A missing name gives -1. The chain below starts at 0 and must rise with each step, so a
    // control that Tab skips fails the test as well.
    const auto at = [&](const QString &name) { return path.indexOf(name); };
    EXPECT_EQ(path.first(), "launchMode.2");
    EXPECT_EQ(path.last(), "launchMode.2") << qPrintable(path.join(' '));
    EXPECT_LT(at("launchMode.2"), at("launchApp.0")) << qPrintable(path.join(' '));
    EXPECT_LT(at("launchApp.0"), at("launchApp.1"));
    EXPECT_LT(at("launchApp.1"), at("useScript"));
    EXPECT_LT(at("useScript"), at("cancel"));
    EXPECT_LT(at("cancel"), at("confirm"));
    // Only then round to the top.
    EXPECT_LT(at("confirm"), at("ruleDisabled"));
    EXPECT_LT(at("ruleDisabled"), at("ruleName"));
}

TEST_F(RuleEditorTest, LongListsShowTheirRowsAfterEveryScroll) {
    // Thirty entries with distinct names are meant to be more than the lists can show at once, so
    // that there is something to scroll. The numbers are padded to two digits, from site00 to
    // site29.
    QStringList domains;
    for (int number = 0; number < 30; ++number)
        domains.append(QString("site%1.example.com").arg(number, 2, 10, QChar('0')));
    addRule(web(), domains)->name = "Many sites";
    NadrixHandlerRule *senders = addRule(web());
    senders->name = "Many senders";
    QStringList paths;
    for (int number = 0; number < 30; ++number)
        paths.append(QString("/usr/share/applications/sender%1.desktop").arg(number, 2, 10, QChar('0')));
    senders->useOnSourceApps = paths;
    for (int number = 0; number < 30; ++number)
        addRule(web())->name = "Rule " + QString::number(number);
    show(web());
    EXPECT_THAT(scrollsLeavingOldPixels(widget<QAbstractItemView>("rules"), "rules"), testing::IsEmpty());
    // The row is looked up by its text, because the thirty rules added later stand above this one.
    doubleClickRow("rules", int(rowTexts("rules").indexOf("Many sites")));
    showWindow(widget("ruleSheet"));
    EXPECT_THAT(scrollsLeavingOldPixels(widget<QAbstractItemView>("patterns"), "domains"), testing::IsEmpty());
    cancel("ruleSheet");
    doubleClickRow("rules", int(rowTexts("rules").indexOf("Many senders")));
    showWindow(widget("ruleSheet"));
    EXPECT_THAT(scrollsLeavingOldPixels(widget<QAbstractItemView>("sourceApps"), "source-apps"), testing::IsEmpty());
}
