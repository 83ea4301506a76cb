/*
 * Covers the Schemes tab: adding a scheme through the searchable sheet, the sidebar's categories,
 * the page of a scheme and the warnings on it. Tests reach their state through the sheet or by
 * storing handlers before showTab(), and then read the sidebar, the focus or the database. The
 * sidebar lists a header for each category in use, with its schemes below it, and has no button
 * rows, so row numbers match the expected lists.
 */
#include "app/handlers/model/SchemeCategories.h"
#include "app/routing/DefaultApplication.h"
#include "platform/workspace/Workspace.h"
#include "tests/app/handlers/HandlersFixture.h"

using SchemesTest = HandlersFixture;

TEST_F(SchemesTest, ASchemeAddedWithTheKeyboardRoutesItsLinks) {
    showTab("schemes");
    // From the tab bar, the sidebar comes before the page, and its empty list is passed over.
    widget("tab.schemes").setFocus();
    pressKey(Qt::Key_Tab);
    ASSERT_TRUE(widget("addScheme").hasFocus());
    pressKey(Qt::Key_Space);
    showWindow(widget("addSchemeSheet"));
    inspect(widget("addSchemeSheet"), "add-scheme");
    // Web links have a tab of their own, so the sheet does not offer their schemes.
    typeText("search", "https");
    EXPECT_THAT(visibleText(widget("addSchemeSheet")), Includes("No Results"));
    typeText("search", " SSH ");
    // Tab goes from the search field to the one result, and Space picks it.
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Space);

    EXPECT_EQ(sidebar("schemes"), (QStringList{"Remote & terminal", "SSH"}));
    // Terminal declares x-scheme-handler/ssh, so the new handler starts out with it.
    EXPECT_EQ(rowTexts("applications"), QStringList{"Terminal"});
    click("fixIt");
    EXPECT_TRUE(waitUntil([] { return !findWidget("notDefault"); }));
    nadrix.start();
    run({"xdg-open", "ssh://host"});
    EXPECT_EQ(waitForLaunches(terminal).first().arguments, QStringList{"ssh://host"});
    EXPECT_TRUE(waitUntil([&] { return nadrix.history().size() == 1; }));

    openSheet("addScheme", "addSchemeSheet");
    // A scheme that has been added is no longer offered.
    EXPECT_FALSE(findWidget("scheme.ssh"));
}

TEST_F(SchemesTest, TheSearchKnowsNamesSchemesAndAliases) {
    // The text is looked for in names, schemes and aliases alike. "message" finds mailto, though
    // neither its scheme nor its name contains the word, and "http" finds nothing.
    const std::pair<QString, QStringList> cases[] = {
        {"git", {"github-mac"}}, {"message", {"mailto"}}, {"vs code", {"vscode", "vscode-insiders"}}, {"http", {}}};
    for (const auto &[text, expected] : cases) {
        QStringList found;
        for (const CategorySection &section : categorySections()) {
            for (const URLTypeScheme scheme : section.schemes) {
                if (matchesSearch(scheme, text))
                    found.append(scheme.rawValue());
            }
        }
        EXPECT_EQ(found, expected);
    }
}

TEST_F(SchemesTest, DownUpAndReturnGoFromTheSearchThroughTheResultsAndPickOne) {
    showTab("schemes");
    openSheet("addScheme", "addSchemeSheet");
    typeText("search", "vs code");
    const auto focused = [] { return QApplication::focusWidget()->objectName(); };
    QStringList path;
    // Two results match, so the third Down has nowhere to go and stays on the last. The first Up
    // goes back to the first result, the second to the search field, and the third stays there.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
        pressKey(key);
        path.append(focused());
    }
    EXPECT_EQ(path, (QStringList{"scheme.vscode", "scheme.vscode-insiders", "scheme.vscode-insiders", "scheme.vscode",
                                 "search", "search"}));
    pressKey(Qt::Key_Down);
    // Two presses lead to the second result, so Return has to pick the focused one and not simply
    // the first.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([] { return !findWidget("addSchemeSheet"); }));
    EXPECT_THAT(sidebar("schemes"), testing::Contains(Includes("Insiders")));

    // Return in the search picks the first result.
    openSheet("addScheme", "addSchemeSheet");
    typeText("search", "vs code");
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([] { return !findWidget("addSchemeSheet"); }));
    // The Insiders scheme is already added, so the first result left is vscode. One header and two
    // schemes make three rows.
    EXPECT_EQ(sidebar("schemes").size(), 3);
}

TEST_F(SchemesTest, TheMailPageWarnsAboutItsSecondScheme) {
    using enum URLTypeScheme::Case;
    // Of the six, only tel stays disabled, so there is one handler whose page has no reason to
    // warn.
    for (const URLTypeScheme scheme : {URLTypeScheme::browser, ssh, xManPage, mail, webcal, tel})
        findOrCreate(objects, scheme)->enabled = scheme != tel;
    showTab("schemes");
    // Categories keep a fixed order, and the schemes in each sort by their shown names. The
    // browser scheme has no row, as it belongs to another tab.
    EXPECT_EQ(sidebar("schemes"), (QStringList{"Mail & calls", "Call apps", "Mail apps", "Remote & terminal",
                                               "Man Pages", "SSH", "Calendar", "Calendar Subscriptions"}));
    EXPECT_FALSE(findWidget("notDefault") || findWidget("resolveShorteners"));
    click("messageScheme");
    // The second scheme is a flag on the mailto handler and not a handler of its own.
    EXPECT_EQ(stored("select scheme from NadrixHandler where supportAdditionalScheme"), "mailto");
    EXPECT_THAT(widget<QLabel>("notDefault").text(), Includes("message:"));
    inspect(*window, "schemes-mail");
    inspectWithTip(Tip::MailToMessageSchemeTip, "schemes-mail-tip");

    widget("schemes").setFocus();
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(answerAlert("confirm"), "Delete Mail apps?");
    // The page falls back to the placeholder even though other schemes are still in the sidebar.
    waitForWidget("placeholder.addScheme");
    EXPECT_FALSE(sidebar("schemes").contains("Mail apps"));
}

TEST_F(SchemesTest, AStoredSchemeOutsideTheCatalogueHasARowAndAPage) {
    // Three kinds of stored scheme: ssh has its own category, magnet has a display name but goes
    // under "Other", and gopher is shown by its bare scheme.
    for (const QString scheme : {"gopher", "ssh", "magnet"}) {
        auto *handler = objects.insert<NadrixSchemeHandler>();
        handler->scheme = scheme;
        handler->enabled = true;
    }
    objects.save();
    showTab("schemes");
    EXPECT_EQ(sidebar("schemes"), (QStringList{"Remote & terminal", "SSH", "Other", "gopher", "Magnet Links"}));
    clickRow("schemes", 1);
    // The help belongs to pages of schemes outside the catalogue, so it must be gone for ssh and
    // back for gopher.
    EXPECT_TRUE(waitUntil([] { return !findWidget("schemeHelp"); }));
    clickRow("schemes", 3);
    waitForWidget("schemeHelp");
    inspect(*window, "schemes-unknown");
    // Its "Fix it" does what it says.
    click("fixIt");
    // No application here declares gopher, so Nadrix asks before it makes itself the default.
    answerAlert("confirm");
    EXPECT_TRUE(waitUntil([] {
        const auto entry = Workspace::defaultApplication("x-scheme-handler/gopher");
        return entry && isThisApplication(entry->path());
    }));
}

TEST_F(SchemesTest, WithEverySchemeAddedTheSheetSaysSo) {
    // Stores a handler for everything the sheet could offer, which leaves it an empty list.
    for (const CategorySection &section : categorySections()) {
        for (const URLTypeScheme scheme : section.schemes)
            objects.insert<NadrixSchemeHandler>()->scheme = scheme.rawValue();
    }
    objects.save();
    showTab("schemes");
    inspect(*window, "schemes-all");
    QWidget &sheet = openSheet("addScheme", "addSchemeSheet");
    EXPECT_THAT(visibleText(sheet), Includes("All schemes added"));
    inspect(sheet, "add-scheme-all");
    typeText("search", "ssh");
    // A search does not bring back schemes that are already added, so "ssh" finds nothing here.
    EXPECT_THAT(visibleText(sheet), Includes("No Results"));
}

TEST_F(SchemesTest, ALongSidebarShowsItsRowsAfterEveryScroll) {
    for (const CategorySection &section : categorySections()) {
        for (const URLTypeScheme scheme : section.schemes)
            findOrCreate(objects, scheme)->enabled = true;
    }
    nadrix.save();
    showTab("schemes");
    // Makes sure that the list is long before it is scrolled, as a short one would pass the next
    // check without moving.
    ASSERT_GT(sidebar("schemes").size(), 30);
    EXPECT_THAT(scrollsLeavingOldPixels(widget<QAbstractItemView>("schemes"), "sidebar"), testing::IsEmpty());
}
