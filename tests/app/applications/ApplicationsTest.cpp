/*
 * Works the applications page, its menus and its sheet through their widgets, then checks the
 * stored rows, the screen or the launched applications. The recording applications are installed
 * by a base class that is constructed before the fixture. A test adds entries to a handler, and
 * showList saves them and builds the page over them. The rows are read back by a separate sqlite3
 * process, so a change counts only once it has reached the disk.
 */
#include "app/profiles/PlindorApp.h"
#include "app/routing/Rewrite.h"
#include "core/model/NadrixFileHandler.h"
#include "core/store/Store.h"
#include "platform/timeline/WidgetCenter.h"
#include "tests/app/applications/ApplicationsFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/WithoutPrivileges.h"

#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <sys/stat.h>

using testing::ElementsAre;

namespace {

/// Installed before anything lists applications.
struct InstalledApps {
    static RecordingApp::Options drawn(const QString &name, const QString &icon) {
        return {.name = name, .extraLines = "Icon=" + icon};
    }

    const RecordingApp chromium{"chromium", drawn("Chromium", "/usr/share/icons/hicolor/128x128/apps/chromium.png")};
    const RecordingApp firefox{"firefox", drawn("Firefox", "/usr/share/icons/hicolor/128x128/apps/firefox-esr.png")};
    const RecordingApp reader{"org.example.Reader", {.name = "Reader"}};
    // Declares the zoommtg scheme alone; the menu test adds it to the web handler through
    // "Browse…".
    const RecordingApp zoom{"us.zoom.Zoom", {.name = "Zoom", .mimeTypes = {"x-scheme-handler/zoommtg"}}};
};

// InstalledApps stands first among the bases, so the applications exist before the fixture's
// constructor runs and outlast its members.
class Applications : protected InstalledApps, public ApplicationsFixture {
protected:
    // The size is deliberately not square, and the icon test recognises the picture by it.
    static QString writePicture(const QString &path) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return writeFile(path, PngImage(picture).bytes());
    }

    // Only "Profile 1" gets an avatar, so an entry for Work carries a profile icon and one for
    // Home does not.
    static void makeChromiumProfiles() {
        writeFile(homePath(".config/chromium/Default/Preferences"), R"({"profile":{"name":"Home"}})");
        writeFile(homePath(".config/chromium/Profile 1/Preferences"), R"({"profile":{"name":"Work"}})");
        writePicture(homePath(".config/chromium/Profile 1/Account Avatar"));
    }

    static void typeKey(const QString &text) {
        // The key code is unknown on purpose: the sheet has to go by the text, which also allows
        // letters that have no Qt key of their own.
        QTest::sendKeyEvent(QTest::Click, activeSheet("assignKeySheet").focusWidget(), Qt::Key_unknown, text, {});
    }

    static void waitUntilClosed(const QString &name) {
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(waitUntil([&] { return !findWidget(name); }));
    }

    void refuseWrites(bool refuses) {
        // SQLite then refuses writes on this connection while reads still work. Other connections,
        // such as that of stored(), are not affected.
        nadrix.objects().store().database().exec(refuses ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
    }
};

struct InstalledSafari {
    const RecordingApp safari{"com.apple.Safari", {.name = "Safari"}};
};

// Safari comes from a base of its own, so the other tests run without it. That base stands first,
// again to have it installed before the fixture is built.
class SafariApplications : protected InstalledSafari, public Applications {};

} // namespace

TEST_F(Applications, ThePlusMenuAddsApplicationsProfilesAndPrivateWindows) {
    makeChromiumProfiles();
    // Makes the discovery of Firefox's profiles fail. The failure must reach the log, and Firefox
    // itself must still be addable below.
    writeFile(PlindorApp::profilesFileURL("firefox"), "damaged");
    showList(web);
    inspect(*page, "list-empty");
    EXPECT_FALSE(tips.hasApps());
    addFromMenu({"Reader"});
    EXPECT_TRUE(waitUntil([&] { return tips.hasApps(); }));
    EXPECT_THAT(logText(), Includes("Failed to discover profiles for bundleId: firefox."));
    // The next entry cannot simply take the last number plus one, as that would overflow. The
    // stored orders 0 to 4 below show that the entries are numbered afresh.
    web->apps().last()->appOrder = INT_MAX;

    // Work and Home are display names from the Preferences files; what gets stored is the folder
    // name, "Profile 1" or "Default".
    addFromMenu({"Chromium", "Refresh Profiles"});
    addFromMenu({"Chromium", "Work"});
    addFromMenu({"Chromium", "Home — Incognito"});
    addFromMenu({"Firefox", "Firefox"});
    addFromMenu({"Browse…"});
    activeSheet("applicationPicker");
    // The line break stands for Enter, which takes the application found without a click on any
    // button.
    typeText("search", "zoom\n");
    // The columns tell the ways of adding apart. Work gives "1|0|Profile 1|@profileicon": with a
    // profile, not private, with the avatar as its badge. The incognito window sets both flags,
    // plain Firefox neither, and Zoom arrives with rewriting switched on.
    EXPECT_THAT(stored("appOrder, bundleIdentifier, browserUseProfiles, browserProfilePrivate, browserProfileName, "
                       "iconOverlay, rewriteURL"),
                ElementsAre("0|org.example.Reader|0|0|||0", "1|chromium|1|0|Profile 1|@profileicon|0",
                            "2|chromium|1|1|Default||0", "3|firefox|0|0|||0", "4|us.zoom.Zoom|0|0|||1"));
    // Uses the entry just as the menu made it: the number in the path /j/123 becomes confno, and
    // pwd is carried over.
    EXPECT_EQ(await(rewritten(url("https://team.zoom.us/j/123?pwd=x"), Rewrite(*web->apps().last()))),
              url("zoommtg://team.zoom.us/join?confno=123&pwd=x"));

    // Set only after the stored rows were compared, so that the drawn list shows a key and a badge
    // as well.
    web->apps()[1]->customKey = "w";
    web->apps()[3]->iconOverlay = "pawprint.fill";
    inspect(*page, "list");
    click("applications.add");
    inspect(*QApplication::activePopupWidget(), "plus-menu");
}

TEST_F(Applications, EachChangeOfTheListIsStoredBeforeTheWidgetHearsOfIt) {
    for (const RecordingApp *app : {&chromium, &firefox, &reader, &zoom})
        addApp(web, *app);
    showList(web);
    int reloads = 0;
    WidgetCenter::onReload(WidgetCenter::browserWidget, page.get(), [&] { ++reloads; });
    const auto storedAtReload = [&](const QString &columns) {
        // The exchange resets the counter, so each call needs a reload of its own. The store is
        // read only after that: a widget told too early would let the old rows be seen here.
        EXPECT_TRUE(waitUntil([&] { return std::exchange(reloads, 0) > 0; }));
        return stored(columns).join(' ');
    };

    clickRow("applications", 3);
    // Zoom moves from row 3 to row 2 and stays selected. Adding row 0 to the selection therefore
    // removes Chromium and Zoom together, and the remaining two are numbered 0 and 1.
    pressKey(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(storedAtReload("bundleIdentifier"), "chromium firefox us.zoom.Zoom org.example.Reader");
    clickRow("applications", 0, Qt::ControlModifier);
    click("applications.remove");
    EXPECT_EQ(storedAtReload("appOrder, bundleIdentifier"), "0|firefox 1|org.example.Reader");

    openRowMenu("applications", 1);
    chooseMenuItem({"Icon", "Overlay", "leaf"});
    EXPECT_EQ(storedAtReload("iconOverlay"), "leaf.fill");
    openRowMenu("applications", 1);
    chooseMenuItem({"Assign key…"});
    // A digit is refused: the key stays empty and the sheet stays open, so the next key can be
    // typed without opening it again. A letter outside ASCII is accepted.
    typeKey("7");
    EXPECT_EQ(web->apps()[1]->customKey(), "");
    inspect(widget("assignKeySheet"), "assign-key");
    typeKey("ж");
    EXPECT_EQ(storedAtReload("customKey"), "ж");
    openRowMenu("applications", 1);
    chooseMenuItem({"Assign key…"});
    click("clearKey");
    EXPECT_EQ(storedAtReload("customKey"), "");

    // From here on saving fails. The alert must carry SQLite's own message, and the list keeps
    // showing the new order although it was not stored.
    refuseWrites(true);
    clickRow("applications", 1);
    showWindow(*page);
    pressKey(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(answerAlert(), "Failed to save the order. attempt to write a readonly database");
    EXPECT_THAT(rowTexts("applications"), ElementsAre("Reader", "Firefox"));
}

TEST_F(Applications, TheSheetOffersWhatSuitsTheEntryAndItsHandler) {
    NadrixHandler *mail = addSchemeHandler(nadrix.objects(), "mailto");
    NadrixHandler *phone = addSchemeHandler(nadrix.objects(), "tel");
    // The offered names must stand in the order of the list that is searched below, with "warning"
    // at the end, because the joined texts are compared.
    const struct {
        NadrixHandler *handler;
        const RecordingApp &app;
        QString offered;
    } cases[] = {
        {web, firefox, "mode rewriteType editScript activates extension"},
        {web, zoom, "rewriteType editScript activates warning"},
        {mail, chromium, "mode editScript activates warning"},
        {phone, reader, "activates"},
        {nadrix.objects().insert<NadrixFileHandler>(), reader, "parentFolder activates"},
    };
    for (int number = 0; const auto &[handler, app, offered] : cases) {
        addApp(handler, app);
        showList(handler);
        // The web handler occurs twice and keeps its first entry, so the entry just added is
        // always the last row.
        QWidget &sheet = edit(int(handler->apps().size()) - 1);
        QStringList found{"mode", "rewriteType", "editScript", "parentFolder", "activates", "extension", "script"};
        // Searches this sheet only. What remains are the controls that exist, so one too many
        // fails the comparison just as one missing does.
        found.removeIf([&](const QString &name) { return !findWidget(name, &sheet); });
        if (visibleText(sheet).contains("does not support"))
            found.append("warning");
        EXPECT_EQ(found.join(' '), offered);
        inspect(sheet, QString("sheet-%1").arg(number++));
        click("cancel");
    }
}

TEST_F(Applications, ThePlusMenuSaysWhenNoInstalledApplicationTakesTheType) {
    const auto offered = [this](NadrixHandler *handler) {
        showList(handler);
        click("applications.add");
        inspect(*QApplication::activePopupWidget(), "plus-menu-" + QString::number(handler->objectID().id));
        QStringList titles;
        for (const QAction *item : QApplication::activePopupWidget()->actions())
            titles.append(item->text());
        // Closed here because the next call again takes whichever popup is active.
        QApplication::activePopupWidget()->close();
        return titles;
    };
    // Only the first three titles are compared, and sliced() requires that there are at least that
    // many.
    EXPECT_THAT(offered(addSchemeHandler(nadrix.objects(), "ssh")).sliced(0, 3),
                ElementsAre("Discovered apps", "No application on this computer opens these", ""));
    EXPECT_THAT(offered(web), testing::Contains("Chromium"));
}

TEST_F(Applications, CancelDiscardsEverythingEvenAKeyAndANewScript) {
    addApp(web, reader);
    showList(web);
    // All columns are kept, so a change to any field of the entry would show at the end.
    const QStringList before = stored("*");
    edit(0);
    typeText("name", "Other");
    // The key has a sheet of its own that closes by itself, yet cancelling the outer sheet must
    // still take the key back.
    click("assignedKey");
    typeKey("k");
    waitUntilClosed("assignKeySheet");
    click("cancel");
    addFromMenu({"Add zsh script…"});
    inspect(activeSheet("applicationSheet"), "sheet-script");
    pressKey(Qt::Key_Escape);
    waitUntilClosed("applicationSheet");
    EXPECT_EQ(stored("*"), before);
    // An abandoned script entry left in memory would not show in the rows above, but the next save
    // would write it.
    EXPECT_FALSE(nadrix.objects().hasChanges());
}

TEST_F(Applications, AProfileIsRefreshedChosenOrAddedByHand) {
    makeChromiumProfiles();
    NadrixHandlerApp *app = addApp(web, chromium);
    // The folder name is right and the display name outdated, so the refresh has to find the
    // profile by its folder and rename it to Work. Profiles are not switched on, which is why the
    // sheet first opens without the profile box.
    app->browserProfileName = "Profile 1";
    app->browserProfileDisplayName = "Old name";
    addApp(web, firefox);
    showList(web);
    QWidget &sheet = edit(0);
    EXPECT_FALSE(findWidget("profile"));
    click("mode.1");
    EXPECT_FALSE(widget("activates").isEnabled());
    EXPECT_EQ(widget<QComboBox>("profile").currentText(), "Old name");
    click("refreshProfiles");
    EXPECT_EQ(widget<QComboBox>("profile").currentText(), "Work");
    inspect(sheet, "sheet-profile");
    choose("profile", "Home");
    click("confirm");

    edit(1);
    click("mode.2");
    EXPECT_FALSE(widget("newInstance").isEnabled());
    click("addManualProfile");
    typeText("profileName", " Spare ");
    // A location of blanks counts as empty, so even Enter must not add the profile.
    typeText("profileLocation", "  \n");
    EXPECT_FALSE(widget("addProfile").isEnabled());
    // A folder in place of the file makes the write fail whatever rights the test runs with.
    QDir().mkpath(PlindorApp::profilesFileURL("firefox"));
    typeText("profileLocation", " ~/spare \n");
    EXPECT_THAT(visibleText(widget("popover")), Includes("Failed to write"));
    inspect(widget("popover"), "manual-profile");
    QDir().rmdir(PlindorApp::profilesFileURL("firefox"));
    // Nothing is typed again: the popover has to keep its fields after the failed write.
    click("addProfile");
    EXPECT_EQ(widget<QComboBox>("profile").currentText(), "Spare");
    click("confirm");
    // The blanks around name and location are gone and "~" is expanded to the home folder.
    // Firefox's private mode stores 0 and 1 in the two flags, whereas the incognito entry of
    // Chromium from the menu stores 1 and 1.
    EXPECT_THAT(stored("browserUseProfiles, browserProfilePrivate, browserProfileDisplayName, browserProfileName"),
                ElementsAre("1|0|Home|Default", "0|1|Spare|" + homePath("spare")));
}

TEST_F(Applications, AnUnreadableBrowserFolderIsAskedForAndThenReported) {
    makeChromiumProfiles();
    showList(web);
    // Root reads a folder whatever its mode, so chmod would have no effect without this. It must
    // live until the end of the test.
    const WithoutPrivileges ordinaryUser;
    const QString folder = homePath(".config/chromium");
    chmod(qPrintable(folder), 0);
    addFromMenu({"Chromium", "Refresh Profiles"});
    // Declining to pick the folder ends in an alert; the second attempt below picks it.
    widget<QDialog>("filePanel").reject();
    EXPECT_THAT(answerAlert(), Includes("profiles cannot be discovered"));

    addFromMenu({"Chromium", "Refresh Profiles"});
    waitForWidget("filePanel");
    // The rights return only once the panel is open, so the command has already met the closed
    // folder and asked for it. Then both profiles, Home and Work, must be found.
    chmod(qPrintable(folder), 0700);
    pickFile(folder);
    EXPECT_TRUE(waitUntil([] { return PlindorApp::cachedProfiles("chromium").size() == 2; }));
}

TEST_F(Applications, AnIconComesFromThePlaygroundOrAFileThatCanBeRead) {
    const NadrixHandlerApp *app = addApp(web, chromium);
    showList(web);
    const auto chooseIcon = [](const QString &title) {
        openRowMenu("applications", 0);
        chooseMenuItem({"Icon", title});
    };
    chooseIcon("Image Playground…");
    typeText("letters", "Wk");
    click("lettered.2");
    inspect(widget("imagePlayground"), "playground");
    click("confirm");
    // A point near the upper edge, to meet the ground of the tile and not its letters.
    const QColor ground = app->customIcon().image().pixelColor(96, 8);
    EXPECT_GT(ground.green(), std::max(ground.red(), ground.blue()));

    chooseIcon("Browse…");
    pickFile(writePicture(homePath("icon.png")));
    // The good picture comes first, so that the damaged one has something to spoil: the alert
    // names the file, and the icon must still be 40 by 30.
    chooseIcon("Browse…");
    pickFile(writeFile(homePath("damaged.png"), "no picture"));
    EXPECT_THAT(answerAlert(), Includes("damaged.png"));
    EXPECT_EQ(app->customIcon().image().size(), QSize(40, 30));
    chooseIcon("App icon");
    EXPECT_TRUE(app->customIcon().isNull());
}

namespace {

/// Where the X server has the window, which is where the user sees it.
QPoint placeOnScreen(const QWidget &window) {
    // Asks the server through another program, because Qt's own position is only what Qt believes
    // and may lag behind.
    const QString info = run({"xwininfo", "-id", QString::number(window.winId())}).standardOutput;
    const auto value = [&](const QString &axis) {
        // The minus sign is allowed for windows that reach past the left or upper edge. Without a
        // match the result is 0.
        return QRegularExpression("Absolute upper-left " + axis + R"(:\s+(-?\d+))").match(info).captured(1).toInt();
    };
    return {value("X"), value("Y")};
}

} // namespace

TEST_F(Applications, EveryMenuOfTheSheetOpensAtItsControlEveryTime) {
    NadrixHandlerApp *app = addApp(web, chromium);
    app->browserProfileName = "Profile 1";
    app->browserProfileDisplayName = "Work";
    showList(web);
    // Repeated because the first opening alone would not show a place remembered from before. Each
    // round builds a new sheet and opens the menu twice, before and after a move.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QWidget &sheet = edit(0);
        // Where menus, lists and tips of the sheet are placed from.
        ASSERT_TRUE(waitUntil([&] { return placeOnScreen(sheet) == sheet.windowHandle()->position(); }))
            << "Qt has the sheet at " << sheet.windowHandle()->position().x() << ','
            << sheet.windowHandle()->position().y() << ", the screen at " << placeOnScreen(sheet).x() << ','
            << placeOnScreen(sheet).y();
        QWidget &button = widget("changeIcon", &sheet);
        click(button);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        // The lower left corner of the button, taken from the screen's idea of the sheet plus the
        // offset within it. The few pixels of tolerance below leave room for frames.
        const QPoint under = placeOnScreen(sheet) + button.mapTo(&sheet, QPoint(0, button.height()));
        EXPECT_TRUE(waitUntil([&] { return (placeOnScreen(*menu) - under).manhattanLength() < 8; }))
            << "menu at " << placeOnScreen(*menu).x() << ',' << placeOnScreen(*menu).y() << ", button's foot at "
            << under.x() << ',' << under.y();
        if (round == 0)
            inspect(sheet, "sheet-icon-menu");
        menu->close();

        click("mode.1");
        auto &profiles = widget<QComboBox>("profile", &sheet);
        profiles.showPopup();
        // The list is a top-level window of its own, so its place can be asked for like that of
        // the menu.
        QWidget &list = *profiles.view()->window();
        const int left = placeOnScreen(sheet).x() + profiles.mapTo(&sheet, QPoint()).x();
        EXPECT_TRUE(waitUntil([&] { return list.isVisible() && std::abs(placeOnScreen(list).x() - left) < 8; }))
            << "list at " << placeOnScreen(list).x() << ", its box at " << left;
        profiles.hidePopup();

        // A sheet goes where its window goes, and its menus with it.
        page->move(page->pos() + QPoint(round % 2 ? 30 : -30, 20));
        // The page goes 30 pixels left and right in turn and 20 down each time. The sheet has
        // settled when Qt and the server agree and its middle is over that of the page; one pixel
        // is allowed for halving odd widths.
        EXPECT_TRUE(waitUntil([&] {
            return placeOnScreen(sheet) == sheet.windowHandle()->position() &&
                   std::abs(placeOnScreen(sheet).x() + sheet.width() / 2 - placeOnScreen(*page).x() -
                            page->width() / 2) <= 1;
        }));
        click(button);
        // Fetched again, since the second opening may show a different menu object.
        ASSERT_TRUE(menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        const QPoint moved = placeOnScreen(sheet) + button.mapTo(&sheet, QPoint(0, button.height()));
        EXPECT_TRUE(waitUntil([&] { return (placeOnScreen(*menu) - moved).manhattanLength() < 8; }));
        menu->close();
        click("cancel", &sheet);
        // Without this wait the next round could find the old sheet still closing.
        ASSERT_TRUE(waitUntil([] { return !findWidget("applicationSheet"); }));
    }
}

TEST_F(Applications, EachTipOfTheListPointsAtWhatItSpeaksOf) {
    addApp(web, chromium);
    // The fixture hides tips, so they must be switched on before the page is built.
    nadrix.settings().hideTips = false;
    showList(web);
    // In the order in which they come.
    const std::pair<Tip, QString> cases[] = {
        {Tip::AddApplicationTip, "applications"},
        {Tip::DoubleClickTip, "applications"},
        {Tip::RemoveAllApplicationTip, "applications.remove"},
    };
    for (const auto &[tip, control] : cases) {
        SCOPED_TRACE(qPrintable(control));
        ASSERT_TRUE(waitUntil([&] { return tips.isCurrent(tip) && findWidget("tip"); }));
        QWidget &callout = widget("tip");
        // The callout may exist before it is laid out, and a grab taken then would show no arrow.
        ASSERT_TRUE(waitUntil([&] { return callout.isVisible() && callout.height() > 40; }));
        const QWidget &anchor = widget(control);
        // The arrow rises from the body to a point over the middle of the control: there the rows above the body are
        // painted, and beside it they are not.
        const QImage picture = callout.grab().toImage();
        // The middle of the control in the callout's own coordinates; it can lie outside the
        // callout when the control is off to one side.
        const int x = callout.mapFromGlobal(anchor.mapToGlobal(anchor.rect().center())).x();
        const int y = 12;
        const auto differs = [&](int at) { return picture.pixelColor(at, y) != picture.pixelColor(at, 2); };
        // The clamp keeps the arrow clear of the corners: in a callout 300 wide, a middle at 340
        // is looked for at 269. The 31 also keeps the point 30 further right, probed next, inside
        // the picture, at 299 at most.
        EXPECT_TRUE(differs(std::clamp(x, 31, callout.width() - 31)))
            << "no arrow at " << x << " of " << callout.width();
        EXPECT_FALSE(differs(std::clamp(x, 31, callout.width() - 31) + 30));
        inspect(*page, QString("list-tip-%1").arg(int(tip)));
        // Closing a tip is what brings up the next one, so the cases must stay in their order.
        tips.close(tip);
    }
}

TEST_F(Applications, TheIconTipLeavesTheHeaderAsItIs) {
    addApp(web, chromium);
    nadrix.settings().hideTips = false;
    // Tips come one at a time, so all that precede the icon's tip in the enumeration are closed
    // first.
    for (int tip = 0; tip < int(Tip::AppEditChangeIconTip); ++tip)
        tips.close(Tip(tip));
    showList(web);
    QWidget &sheet = edit(0);
    ASSERT_TRUE(waitUntil([] { return findWidget("tip") && widget("tip").isVisible(); }));
    const auto header = [&] {
        const auto labels = sheet.findChildren<Label *>();
        // The label is found by its full text, since the shown text may be shortened. A width of
        // -1 means that there is no such label.
        const auto path = std::ranges::find(labels, chromium.desktopFile(), &Label::fullText);
        return std::pair(widget("changeIcon").width(), path == labels.end() ? -1 : (*path)->width());
    };
    const auto withTip = header();
    inspect(sheet, "sheet-icon-tip");
    tips.close(Tip::AppEditChangeIconTip);
    ASSERT_TRUE(waitUntil([] { return !findWidget("tip"); }));
    // A tip that took up room in the header would squeeze the button or the path, and one of the
    // two widths would differ.
    EXPECT_EQ(withTip, header());
}

TEST_F(Applications, EveryBadgeHasADrawing) {
    addApp(web, chromium)->iconOverlay = "leaf.fill";
    nadrix.settings().hideTips = false;
    showList(web);
    inspect(*page, "list-tip");
    inspect(edit(0), "sheet-tip");
    click("changeIcon");
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    menu->setActiveAction(menu->actions().last());
    QMenu *overlays = menu->actions().last()->menu();
    for (const QAction *item : overlays->actions()) {
        // Both sides are negated alike: an entry has an icon exactly when it is not a separator.
        EXPECT_NE(item->icon().isNull(), !item->isSeparator()) << qPrintable(item->text());
        // Titles and stored names differ, so the entry stored as "leaf.fill" must check "leaf" and
        // nothing else.
        EXPECT_EQ(item->isChecked(), item->text() == "leaf");
    }
    inspect(*overlays, "badges");
}

TEST_F(Applications, EditedEntriesActSoInTheChooser) {
    addApp(web, reader);
    addApp(web, zoom);
    showList(web);
    const auto assign = [](const QString &key) {
        click("assignedKey");
        typeKey(key);
        waitUntilClosed("assignKeySheet");
    };
    QWidget &sheet = edit(0);
    typeText("name", "Later");
    assign("l");
    click("changeIcon");
    chooseMenuItem({"Image Playground…"});
    click("lettered.2");
    click("confirm");
    click("changeIcon");
    chooseMenuItem({"Overlay", "book"});
    click("rewrite");
    click("rewriteType.1");
    typeText("expression", "^https://(.*)");
    typeText("substitution", "later://$1");
    inspect(sheet, "sheet-regex");
    click("confirm");

    edit(1);
    assign("z");
    click("rewrite");
    click("editScript");
    typeText("script", "url.hostname = 'b.example'");
    // Escape leaves the script editor without discarding the text; the host b.example in Zoom's
    // launch proves that it was kept.
    pressKey(Qt::Key_Escape);
    click("confirm");

    addFromMenu({"Add zsh script…"});
    activeSheet("applicationSheet");
    typeText("script", "print -r -- $1 > ~/received");
    assign("s");
    click("confirm");
    // Zoom's entry got a key and a script but no name or badge, so both columns stay empty. The
    // zsh entry was not named either and is called Script.
    EXPECT_THAT(stored("name, iconOverlay"), ElementsAre("Later|book.fill", "|", "Script|"));

    // Only the green tile that the entry got has this colour.
    const auto greenPixels = [] {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        int count = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const QColor pixel = screen.pixelColor(x, y);
                // Compares the hue, so that smoothed edges still count. The saturation bound drops
                // near-grey pixels, whose hue says little.
                count += std::abs(pixel.hslHue() - QColor(0x36a352).hslHue()) < 8 && pixel.hslSaturation() > 80;
            }
        }
        return count;
    };
    // The editing page goes away before Nadrix starts and reads the store, so its window cannot be
    // mistaken for the chooser.
    page.reset();
    nadrix.start();
    // Each letter picks the entry it was assigned to. "l" has to come last, because the newest
    // history entry is expected to be Later.
    for (const char *key : {"z", "s", "l"}) {
        nadrix.send({"https://a.example/page"});
        ASSERT_TRUE(waitForActiveWindow("Nadrix"));
        // The window can have the keyboard before its first paint reaches the screen.
        if (*key == 'z') {
            EXPECT_TRUE(waitUntil([&] { return greenPixels() > 50; }));
        }
        xdotool({"key", key});
        // The next link must not be sent while the old chooser is open, or the next key could land
        // in that window.
        ASSERT_TRUE(waitUntil([&] { return windowsOf(nadrix.processID()).isEmpty(); }));
    }
    EXPECT_THAT(waitForLaunches(zoom).at(0).arguments, ElementsAre("https://b.example/page"));
    EXPECT_THAT(waitForLaunches(reader).at(0).arguments, ElementsAre("later://a.example/page"));
    EXPECT_TRUE(waitUntil([] { return readFile(homePath("received")) == "https://a.example/page\n"; }));
    EXPECT_TRUE(waitUntil([&] { return nadrix.history().at(0)->targetAppName() == "Later"; }));
}

TEST_F(SafariApplications, ItsProfilesAreStoredByNameAndNumberAndItsPrivateWindowHasNone) {
    // Written by hand, because Safari's profiles cannot be discovered here, as the alert below
    // says.
    writeFile(PlindorApp::profilesFileURL(safari.identifier()),
              R"([{"name":"Personal","index":0},{"name":"Work","index":1}])");
    const QString columns = "browserUseProfiles, browserProfilePrivate, browserProfileName, browserProfileNumber";
    showList(web);
    addFromMenu({"Safari", "Work"});
    addFromMenu({"Safari", "Private"});
    // A profile is stored with both its name and its number, while the private window has an empty
    // name and the number 0.
    EXPECT_THAT(stored(columns), ElementsAre("1|0|Work|1", "1|1||0"));

    QWidget &sheet = edit(0);
    EXPECT_FALSE(findWidget("addManualProfile"));
    click("refreshProfiles");
    EXPECT_THAT(answerAlert(), Includes("cannot drive Safari on Linux"));
    showWindow(sheet);
    inspect(sheet, "application-safari");
    // The failed refresh must leave the known profiles in place, so Personal can still be chosen
    // and its number changes along with its name.
    choose("profile", "Personal");
    click("confirm");
    waitUntilClosed("applicationSheet");
    EXPECT_THAT(stored(columns), ElementsAre("1|0|Personal|0", "1|1||0"));

    edit(1);
    EXPECT_FALSE(findWidget("profile"));
}

TEST_F(Applications, LongListsShowTheirRowsAfterEveryScroll) {
    // A deque does not move its elements when it grows at the end, so the applications added
    // earlier stay where they are.
    std::deque<RecordingApp> installed;
    for (int number = 0; number < 30; ++number)
        addApp(web, installed.emplace_back(QString("app%1").arg(number, 2, 10, QChar('0'))));
    showList(web);
    // Checked for the list of the page and for that of the picker, as each is a view of its own.
    EXPECT_THAT(scrollsLeavingOldPixels(widget<QAbstractItemView>("applications"), "applications"), testing::IsEmpty());
    addFromMenu({"Browse…"});
    activeSheet("applicationPicker");
    EXPECT_THAT(scrollsLeavingOldPixels(widget<QAbstractItemView>("installedApplications"), "choose-application"),
                testing::IsEmpty());
}

TEST_F(Applications, ShiftTabWalksBackEveryStepThatTabTakes) {
    makeChromiumProfiles();
    for (const RecordingApp *browser : {&firefox, &chromium}) {
        SCOPED_TRACE(browser->identifier().toStdString());
        NadrixHandlerApp *app = addApp(web, *browser);
        // Switches on the profile mode, so that the controls for profiles take part in the round
        // as well.
        app->browserUseProfiles = true;
        showList(web);
        // The handler keeps Firefox when Chromium is added, so the sheet wanted is that of the
        // last row.
        QWidget &sheet = edit(int(web->apps().size()) - 1);
        widget("name", &sheet).setFocus(Qt::TabFocusReason);
        const QStringList forward = focusRound(sheet);
        QStringList backward = focusRound(sheet, Qt::Key_Backtab);
        // Walking back visits the same controls in the opposite order, so the reversed list must
        // equal the first one.
        std::ranges::reverse(backward);
        EXPECT_EQ(backward, forward) << qPrintable(forward.join(' ')) << "\n" << qPrintable(backward.join(' '));
        // Two rounds that both stop early would also be equal; the minimum length rules that out.
        EXPECT_GT(forward.size(), 8);
        click("cancel", &sheet);
        waitUntilClosed("applicationSheet");
    }
}
