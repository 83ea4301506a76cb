/*
 * Works the Browsers tab and its sheets with clicks and keys, then checks the database, the alerts
 * or the link that an application receives. The first test goes all the way, from a script and a
 * domain entered in the sheets to a short link sent to a started Nadrix. The others look at one
 * thing each: what cancel and failed saves leave behind, how domains are edited and stored, and in
 * which order tips appear.
 */
#include "app/routing/Shorteners.h"
#include "core/model/NadrixURLShortener.h"
#include "tests/app/handlers/HandlersFixture.h"
#include "tests/support/LoopbackServer.h"

#include <QPlainTextEdit>

using BrowsersTest = HandlersFixture;

TEST_F(BrowsersTest, AShortLinkArrivesResolvedAndCleaned) {
    showTab("browsers");
    NadrixHandler *web = NadrixSchemeHandler::find(objects, "https");
    inspect(*window, "browsers");
    inspectWithTip(Tip::RemoveTrackingParametersTip, "browsers-tip");
    // With the browser as the one application left, the link can be launched without asking the
    // user to choose.
    for (NadrixHandlerApp *app : web->apps()) {
        if (app->path() != browser.desktopFile())
            objects.remove(app);
    }

    QWidget &sheet = openSheet("editCleanUp", "cleanUpSheet");
    click("scriptExamples");
    chooseMenuItem({"Remove tracking Query Parameters"});
    click("runScript");
    EXPECT_EQ(widget<QPlainTextEdit>("scriptResult").toPlainText(), "https://www.example.com/path1/path2/");
    inspect(sheet, "clean-up");
    click("confirm");

    openSheet("editShorteners", "shortenersSheet");
    click("shorteners.add");
    typeText("shorteners.field", "127.0.0.1");
    click("confirm");

    LoopbackServer server;
    // The target still carries a tracking parameter, so the test covers both steps and their
    // order: /short is resolved to /long?id=1&utm_source=x, and the clean-up script then shortens
    // that to /long?id=1.
    server.answer("/short",
                  "302 Found\r\nLocation: " + server.url("/long?id=1&utm_source=x").absoluteString().toUtf8());
    server.serve("/long?id=1&utm_source=x", {});
    nadrix.settings().redirectsTimeout = 60;
    // Writes the settings out before start(), since the Nadrix started next has to find the new
    // timeout there.
    UserDefaults::standard().synchronize();
    nadrix.start();
    nadrix.send({server.url("/short").absoluteString()});
    EXPECT_EQ(waitForLaunches(browser).first().arguments, QStringList{server.url("/long?id=1").absoluteString()});
}

TEST_F(BrowsersTest, CancelDropsTheSheetsChangesAndNoOthers) {
    showTab("browsers");
    NadrixHandler *web = NadrixSchemeHandler::find(objects, "https");
    openSheet("editCleanUp", "cleanUpSheet");
    typeText("script", "half");
    // Something else may save while the sheet is open. Even then, cancel has to bring back the
    // empty script and example link.
    objects.save();
    // An unsaved change outside the sheet. It would be lost if cancel rolled back the whole object
    // context instead of the sheet's own edits.
    web->rules().first()->name = "Unsaved";
    click("cancel");
    EXPECT_EQ(web->rules().first()->name(), "Unsaved");
    EXPECT_TRUE(web->script().isEmpty() && !web->scriptExampleURL());
    objects.save();

    // Cancel comes first because it leaves the table empty. After the confirm round the table
    // holds the 81 imported domains.
    for (const QString lastButton : {"cancel", "confirm"}) {
        openSheet("editShorteners", "shortenersSheet");
        click("importShorteners");
        EXPECT_FALSE(alertWarns());
        inspect(widget("alert"), "domains-imported");
        EXPECT_EQ(answerAlert(), "Imported 81 domains");
        failSaves(true);
        // The failed save leaves the sheet open with the import still in it, so the user can
        // either give up or try again with the last button.
        click("confirm");
        EXPECT_TRUE(alertWarns());
        EXPECT_EQ(answerAlert(), "Failed to save changes. attempt to write a readonly database");
        failSaves(false);
        click(lastButton);
        // Would store leftovers of a cancelled import if any were still waiting in the context.
        objects.save();
        EXPECT_EQ(stored("select count(*) from NadrixURLShortener"), lastButton == "cancel" ? "0" : "81");
    }

    // A switch saves at once, and says why it could not, as the sheets do.
    failSaves(true);
    click("warnWhenNotDefault");
    EXPECT_EQ(answerAlert(), "Failed to save changes. attempt to write a readonly database");
    failSaves(false);
}

TEST_F(BrowsersTest, DomainsAreEditedInPlace) {
    Shorteners::addDefaults(objects);
    showTab("browsers");
    QWidget &sheet = openSheet("editShorteners", "shortenersSheet");
    click("shorteners.add");
    typeText("shorteners.field", "a.a");
    // Adding the next row also accepts the text typed in the one before, so "a.a" needs no Return
    // of its own.
    click("shorteners.add");
    typeText("shorteners.field", "0.example");
    inspect(sheet, "shorteners");
    pressKey(Qt::Key_Return);
    // Accepted domains move to their sorted place: "0.example" goes before "1url.cz", and "a.a"
    // between "2.gp" and "a.co".
    EXPECT_EQ(rowTexts("shorteners").first(5), (QStringList{"0.example", "1url.cz", "2.gp", "a.a", "a.co"}));

    pressKey(Qt::Key_F2);
    typeText("shorteners.field", "mistake");
    // Escape ends the editing and puts the old text back; the row stays selected for the Delete
    // that follows.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(rowTexts("shorteners").first(), "0.example");
    pressKey(Qt::Key_Delete);
    // 81 defaults and two added domains, less the deleted one, make 82.
    EXPECT_THAT(visibleText(sheet), Includes("Domains (82)"));
}

TEST_F(BrowsersTest, DomainsAreStoredAsTheyAreMatchedAndOnlyOnce) {
    objects.insert<NadrixURLShortener>()->domain = "bit.ly";
    objects.save();
    showTab("browsers");
    openSheet("editShorteners", "shortenersSheet");
    // Blanks are trimmed, capitals lowered and the umlaut turned into its xn-- form before the
    // domain is compared and stored. The empty entry adds no row, and " BIT.LY" becomes "bit.ly",
    // which is there already and is refused.
    for (const QString typed : {" Cap.Test ", "*.Bücher.example", "", " BIT.LY"}) {
        click("shorteners.add");
        typeText("shorteners.field", typed);
        pressKey(Qt::Key_Return);
    }
    EXPECT_EQ(answerAlert(), "bit.ly is already in the list.");
    click("confirm");
    EXPECT_EQ(stored("select group_concat(domain, ' ') from (select domain from NadrixURLShortener order by domain)"),
              "*.xn--bcher-kva.example bit.ly cap.test");
    EXPECT_TRUE(Shorteners::shouldResolve(objects, url("https://cap.test/x")));
}

TEST_F(BrowsersTest, ANewUserSeesOneTipAtATimeInTheOrderOfThePageAndTheSheetsOverIt) {
    showTab("browsers");
    addRule(NadrixSchemeHandler::find(objects, "https"), {"*.example.com"})->name = "Work";
    objects.save();
    ConfigurationManager::shared().hideTips = false;
    const auto shownTitles = [] {
        QStringList titles;
        // allWidgets() also returns hidden widgets and those of other windows, so each tip is
        // checked for being visible. The first line of its text is the title.
        for (QWidget *tip : QApplication::allWidgets()) {
            if (tip->objectName() == "tip" && tip->isVisible())
                titles.append(visibleText(*tip).section('\n', 0, 0));
        }
        return titles;
    };
    const auto showsOnly = [&](const QString &title) {
        // ADD_FAILURE() has no value of its own, so the comma expression first reports the titles
        // that were really on show and then yields false.
        return waitUntil([&] { return shownTitles() == QStringList{title}; }) ||
               (ADD_FAILURE() << qPrintable(shownTitles().join(" | ")), false);
    };
    ASSERT_TRUE(showsOnly("Add the same app multiple times"));

    // A sheet's own tip stands in for the page's while it is open.
    doubleClickRow("applications", 0);
    QWidget &sheet = widget("applicationSheet");
    showWindow(sheet);
    EXPECT_TRUE(showsOnly("Change icon"));
    inspect(sheet, "application-sheet-tip");
    click("cancel", &sheet);
    // Cancelling the sheet does not count as closing the page's tip, so the same one is back.
    EXPECT_TRUE(showsOnly("Add the same app multiple times"));

    for (const QString next : {"Double-click to edit", "Remove all applications", "Drag and drop rules to reorder them",
                               "Add rules", "Remove tracking parameters from URL"}) {
        click("closeTip");
        EXPECT_TRUE(showsOnly(next));
    }
    inspect(*window, "browsers-one-tip");
}
