/*
 * Puts requests to the chooser's model without a window and checks the history, launches and rules
 * that come of them. The fixture's request() records a context in the history, addSelections()
 * queues it, and shown() gives the selection whose turn it is. A pick enters the history at once,
 * but its launch is held until no selection is left; then the model asks to be closed and the held
 * launches go out.
 */
#include "app/chooser/model/AppSelectionsViewModel.h"
#include "app/chooser/model/RowKey.h"
#include "platform/pasteboard/Pasteboard.h"
#include "tests/app/chooser/ChooserFixture.h"

namespace {

class ChooserModel : public ChooserFixture {
protected:
    ChooserModel() {
        model.onRequestClose = [this] { ++closings; };
    }

    AppSelectionPtr shown() const { return model.selectedViewModel(); }

    AppSelectionsViewModel model{*container};
    int closings = 0;
};

TEST_F(ChooserModel, AnswersTheNewestFirstAndOpensWhenAllAreAnswered) {
    model.addSelections(request({"https://old.test"}));
    model.addSelections(request({"https://new.test"}, {apps[1], apps[2]}));
    // Kept because shown() moves on to the older request after the first pick. The second pick
    // through this pointer must change nothing: birch stays recorded and cedar is not launched.
    const AppSelectionPtr newest = shown();
    newest->openHighlighted();
    newest->openApp(apps[2]);
    EXPECT_EQ(outcome("https://new.test"), "userPicked birch birch");
    EXPECT_EQ(closings, 0);

    shown()->openApp(apps[0]);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(waitForLaunches(birch).at(0).arguments, QStringList{"https://new.test"});
    EXPECT_EQ(waitForLaunches(amber).at(0).arguments, QStringList{"https://old.test"});
    EXPECT_TRUE(cedar.launches().isEmpty());
}

TEST_F(ChooserModel, DismissalCancelsQueuedPicksToo) {
    model.addSelections(request({"https://old.test"}));
    model.addSelections(request({"https://new.test"}, {apps[1], apps[2]}));
    shown()->openHighlighted();
    // new.test is already recorded as picked for birch, so dropping the held launch must also
    // overwrite that entry.
    model.finishSelection(AppSelectionsViewModel::Delayed::drop);
    EXPECT_EQ(outcome("https://old.test"), "cancelled");
    EXPECT_EQ(outcome("https://new.test"), "cancelled");

    // Opened with birch as well, so that a leftover launch of new.test would show up as a second
    // one.
    model.addSelections(request({"https://later.test"}));
    shown()->openApp(apps[1]);
    const auto launches = waitForLaunches(birch);
    EXPECT_EQ(launches.size(), 1);
    EXPECT_EQ(launches.at(0).arguments, QStringList{"https://later.test"});
}

TEST_F(ChooserModel, ARemovedLinkIsCopiedAndNeverOpened) {
    model.addSelections(request({"https://a.test", "https://b.test", "https://a.test"}));
    shown()->moveHighlight(1);
    shown()->removeURL(url("https://a.test"));
    EXPECT_EQ(Pasteboard::readURLs(), QList{url("https://a.test")});

    const OpenContextPtr cleanedUp = request({"https://c.test", "https://d.test?utm=1"});
    // The history keeps the address recorded by request(), so the outcome is looked up below with
    // ?utm=1 although the link removed has none.
    cleanedUp->replaceURL(1, url("https://d.test"));
    model.addSelections(cleanedUp);
    // Requests that offer the same apps share one selection, which now holds b, c and d.
    ASSERT_EQ(model.selections().size(), 1);
    shown()->removeURL(url("https://d.test"));
    shown()->openHighlighted();
    EXPECT_EQ(waitForLaunches(amber).at(0).arguments, (QStringList{"https://b.test", "https://c.test"}));
    EXPECT_EQ(outcome("https://a.test"), "cancelled");
    EXPECT_EQ(outcome("https://d.test?utm=1"), "cancelled");
    EXPECT_EQ(outcome("https://c.test"), "userPicked amber amber");
}

TEST_F(ChooserModel, RemovingTheLastLinkOpensTheQueuedPicks) {
    model.addSelections(request({"https://old.test"}));
    model.addSelections(request({"https://new.test"}, {apps[1], apps[2]}));
    shown()->openHighlighted();
    shown()->removeURL(url("https://old.test"));
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(outcome("https://old.test"), "cancelled");
    EXPECT_EQ(waitForLaunches(birch).size(), 1);
}

TEST_F(ChooserModel, DeletedEntriesLeaveTheRequest) {
    model.addSelections(request({"https://old.test"}, {apps[0], apps[1]}));
    model.addSelections(request({"https://new.test"}, {apps[2], apps[1]}));
    shown()->openHighlighted();
    shown()->highlight(1);
    // cedar is the held pick for new.test, and amber stands above the highlighted birch. Once
    // amber is gone, the highlight has to follow birch from row 1 to row 0.
    container->viewContext().remove(apps[0]);
    container->viewContext().remove(apps[2]);
    processEvents();
    EXPECT_EQ(shown()->apps(), QList{apps[1]});
    EXPECT_EQ(shown()->highlightedIndex()(), 0);

    // With no app left the older request is cancelled, and so is new.test, whose picked app is
    // gone.
    container->viewContext().remove(apps[1]);
    processEvents();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(outcome("https://old.test"), "cancelled");
    EXPECT_EQ(outcome("https://new.test"), "cancelled");
}

TEST_F(ChooserModel, ANewRuleIsSavedAboveAllOthers) {
    addRule(web)->ruleOrder = 7;
    model.addSelections(request({"https://www.a.test"}));
    // With no domain given, the rule is named after the source app, cedar, not after birch, which
    // opens the link.
    shown()->createRuleAndOpen({}, cedar.desktopFile(), apps[1]);
    const NadrixHandlerRule *rule = web->rules().first();
    EXPECT_EQ(rule->name(), "cedar");
    EXPECT_EQ(rule->useOnSourceApps(), QStringList{cedar.desktopFile()});
    EXPECT_EQ(rule->showApplicationsType(), NadrixHandlerRuleShowApplicationsType::selected);
    EXPECT_EQ(rule->selectedApps(), QSet{apps[1]});
    EXPECT_FALSE(container->viewContext().hasChanges());
    EXPECT_EQ(waitForLaunches(birch).size(), 1);
}

// A rule for a public suffix would catch every site under it.
TEST_F(ChooserModel, RulesAreOfferedFromTheRegistrableDomainUp) {
    // In the first case the public suffix is co.uk, so the list starts one label above it and
    // grows label by label to the whole host. github.io is a public suffix too, hence
    // user.github.io. Case and port are dropped.
    const std::pair<const char *, QStringList> cases[] = {
        {"https://www.sub.example.co.uk/", {"example.co.uk", "sub.example.co.uk", "www.sub.example.co.uk"}},
        {"https://dark.example.com/page", {"example.com", "dark.example.com"}},
        {"https://user.github.io/", {"user.github.io"}},
        {"https://co.uk/", {}},
        {"http://localhost:8080/", {}},
        {"http://192.168.1.10/", {"192.168.1.10"}},
        {"http://[0:0::1]/", {"[::1]"}},
        {"https://EXAMPLE.com:443/", {"example.com"}},
    };
    for (const auto &[link, domains] : cases)
        EXPECT_EQ(AppSelectionViewModel::ruleDomains(url(link)), domains) << link;
}

TEST_F(ChooserModel, OwnKeysDisplaceDigits) {
    while (web->apps().size() < 11)
        addApp(web, amber);
    apps[2]->customKey = "1";
    web->apps()[3]->customKey = "ab";
    web->apps()[4]->customKey = "A";
    const QList<RowKey> keys = rowKeys(web->apps());
    QStringList hints;
    for (const RowKey &key : keys)
        hints.append(key.hint);
    // Eleven rows share ten digits, so the last has no key. Row 0 loses 1 to row 2, and the digit
    // 3 that row 2 gave up goes to no other row.
    EXPECT_EQ(hints.join(','), ",2,1,AB,A,6,7,8,9,0,");
    // The start of a key is enough: "a" finds "ab" in row 3, but "b" finds nothing.
    for (const auto &[text, row] : {std::pair{"1", 2}, {"a", 3}, {"A", 4}, {"0", 9}, {"b", -1}, {"3", -1}, {"", -1}})
        EXPECT_EQ(rowForTypedText(keys, text), row) << text;
}

} // namespace
