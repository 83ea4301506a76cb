/*
 * Covers file types and groups in the Files tab, from adding an extension to opening real files
 * through the desktop's own tools. Tests either build handlers in the store and then show the tab,
 * or make them through the sheets, and compare the sidebar, the page and the database. Sidebar
 * positions count the rows of the buttons, which sidebar() leaves out of its lists, so the row
 * numbers in clicks can be higher than the places in the expected lists.
 */
#include "app/handlers/model/FileTypes.h"
#include "app/routing/DefaultApplication.h"
#include "platform/workspace/Workspace.h"
#include "tests/app/handlers/HandlersFixture.h"

namespace {

class FilesTest : public HandlersFixture {
protected:
    // Writes the group straight to the store. The save at the end lets queries against the
    // database see it and leaves the context without changes.
    NadrixFileGroupHandler *addGroup(const QString &name, const QStringList &extensions = {}) {
        auto *group = objects.insert<NadrixFileGroupHandler>();
        group->name = name;
        for (const QString &extension : extensions)
            group->addFilenameExtension(extension);
        objects.save();
        return group;
    }

    // The line break at the end of the text acts as Return and submits the sheet.
    static void addExtension(const QString &button, const QString &extension) {
        openSheet(button, "addFileTypeSheet");
        typeText("fileExtension", extension + '\n');
    }
};

} // namespace

TEST_F(FilesTest, AGroupMadeInSettingsRoutesItsFilesByRule) {
    showTab("files");
    inspect(*window, "files-empty");
    inspect(openSheet("placeholder.addFileType", "addFileTypeSheet"), "add-file-type");
    // The entry is trimmed, loses its dot and is lowered, so " .MD " ends up as the type shown as
    // .md.
    typeText("fileExtension", " .MD \n");
    EXPECT_THAT(visibleText(widget("handlerPage")), Includes(".md"));
    chooseFromRow("files", ".md", {"Move to Group", "New group…"});
    inspect(widget("newGroupSheet"), "new-group");
    typeText("newGroupName", "Notes\n");
    ASSERT_EQ(sidebar("files"), (QStringList{"Groups", "Notes", "File types"}));
    // The new group's page opens by itself.
    EXPECT_EQ(widget<QLineEdit>("groupName").text(), "Notes");
    EXPECT_EQ(rowTexts("members"), QStringList{".md"});

    addExtension("members.add", "txt");
    EXPECT_EQ(rowTexts("members"), (QStringList{".md", ".txt"}));
    // Editor declares both text/markdown and text/plain, so it is listed for the group without
    // being added by hand.
    EXPECT_EQ(rowTexts("applications"), QStringList{"Editor"});
    EXPECT_EQ(rowTexts("rules"), QStringList{"Default"});
    click("setAsDefault.md");
    // The button goes away once Nadrix is the default for that member, while the other members
    // keep theirs.
    EXPECT_FALSE(findWidget("setAsDefault.md"));
    click("setAsDefault.txt");
    openSheet("members.add", "addFileTypeSheet");
    click("type.inode/directory");
    // The button's name ends in the label of the type. An extension's label brings its own dot, as
    // in "setAsDefault.md", and a folder's has none.
    click("setAsDefaultfolder");

    NadrixHandler *group = fileGroupsByName(objects).first();
    // Declares no types, so the group does not pick it up by itself and addApp() has to put it
    // there.
    const RecordingApp viewer{"viewer", {.mimeTypes = {}}};
    group->rules().first()->showApplicationsType = NadrixHandlerRuleShowApplicationsType::selected;
    // Ties the default rule to Editor. Otherwise the viewer added next would be a second candidate
    // for whatever the new rule does not match.
    group->rules().first()->selectedApps = {group->apps().first()};
    addApp(group, viewer);
    click("rules.add");
    click("launchMode.2");
    click("launchApp.0");
    click("addCondition");
    chooseMenuItem({"Matches glob pattern…"});
    // Matches published/notes.md but not the folder published itself. The file therefore goes to
    // the viewer by the new rule, and the folder to Editor by the default one.
    typeText("pattern", "**/published/*.md\n");
    click("confirm", waitForWidget("ruleSheet"));

    nadrix.start();
    run({"xdg-open", writeFile(homePath("published/notes.md"), "# Notes\n")});
    EXPECT_THAT(waitForLaunches(viewer).first().arguments.join(' '), Includes("published/notes.md"));
    run({"gio", "open", homePath("published")});
    EXPECT_THAT(waitForLaunches(editor).first().arguments.join(' '), Includes("/published"));
    EXPECT_TRUE(waitUntil([&] { return nadrix.history().size() == 2; }));
}

TEST_F(FilesTest, RefusalsSayWhoHandlesTheType) {
    NadrixFileGroupHandler *images = addGroup("Images", {"png"});
    addFileType(objects, QString("md"), nullptr);
    // A lone dot stands for files without an extension, and here that type belongs to the group.
    addFileType(objects, QString(" . "), images);
    // Each entry is cleaned up before it is judged: " " counts as empty, and " .MD " is reported
    // as .md. A type that is taken is named together with its group if it has one.
    const std::pair<QString, QString> cases[] = {
        {" ", "Enter a file extension."},
        {" .MD ", "Nadrix already handles .md."},
        {"png", "Nadrix already handles .png with group Images."},
        {".", "Nadrix already handles this file type with group Images."},
        {"no-such", "The system does not recognize \"no-such\" as a file extension."},
    };
    // The refusals are the same whether the type is meant for the group or, with a null target,
    // for a handler of its own. Even .png is refused for the group that already has it.
    for (NadrixFileGroupHandler *target : QList<NadrixFileGroupHandler *>{images, nullptr}) {
        // The init-capture gives the lambda an ordinary variable, as some compilers do not accept
        // a structured binding there.
        for (const auto &[entry, refusal] : cases)
            EXPECT_EQ(errorOf([&, entry = entry] { addFileType(objects, entry, target); }), refusal);
    }
    // A refused entry must leave no half-made handler behind, or the next save would store it.
    EXPECT_FALSE(objects.hasChanges());

    showTab("files");
    addExtension("addFileType", "md");
    EXPECT_EQ(answerAlert(), "Nadrix already handles .md.");
    // The sheet stays open with the text in it, ready to be corrected.
    EXPECT_EQ(widget<QLineEdit>("fileExtension").text(), "md");
}

TEST_F(FilesTest, PagesWarnUntilNadrixIsTheDefault) {
    addGroup("Notes 10");
    addInitialAppsAndRule(*addGroup("notes 9", {"txt", "rst", "org"}));
    for (const QString extension : {"pdf", "md", "html"})
        addFileType(objects, extension, nullptr);
    addFileType(objects, ContentType::folder(), nullptr);
    showTab("files");
    // Groups sort without regard to case and with numbers by value, so "notes 9" comes before
    // "Notes 10". The folder type comes ahead of the extensions.
    ASSERT_EQ(sidebar("files"),
              (QStringList{"Groups", "notes 9", "Notes 10", "File types", "folder", ".html", ".md", ".pdf"}));
    inspectWithTip(Tip::AddApplicationTip, "files-group-tip");
    inspect(*window, "files-group");

    // The arrow keys pass over the button and the header.
    clickRow("files", 2);
    pressKey(Qt::Key_Down);
    EXPECT_THAT(visibleText(widget("handlerPage")), Includes("folders handler"));
    inspect(*window, "files-folder");
    click("setAsDefault");
    EXPECT_TRUE(isNadrixDefault(ContentType::folder()));

    // Row 7 is .md. The sidebar warns through the row's tooltip, so the text can be read from the
    // model.
    const auto rowWarns = [] {
        return widget<QAbstractItemView>("files")
            .model()
            ->index(7, 0)
            .data(Qt::ToolTipRole)
            .toString()
            .contains("not set");
    };
    clickRow("files", 7);
    EXPECT_FALSE(findWidget("notDefault"));
    EXPECT_FALSE(rowWarns()) << "no warning where the page offers no fix";
    click("warnWhenNotDefault");
    // The switch stores the handler as enabled at once, and from then on both the page and the row
    // warn.
    EXPECT_EQ(stored("select preferredFilenameExtension from NadrixHandler where enabled"), "md");
    EXPECT_THAT(widget<QLabel>("notDefault").text(), Includes("<code>.md</code>"));
    EXPECT_TRUE(rowWarns());
    inspect(*window, "files-type");
    click("fixIt");
    // Page and row are both waited for, as they may not catch up with the new default in the same
    // moment.
    EXPECT_TRUE(waitUntil([&] { return !findWidget("notDefault") && !rowWarns(); }));
}

TEST_F(FilesTest, AFailedSaveIsReportedAndADeletedHandlerLeavesNoPage) {
    NadrixFileGroupHandler *group = addGroup("Text", {"txt"});
    addFileType(objects, QString("md"), nullptr);
    // Or the default for plain text would hold for Markdown too.
    Workspace::setDefaultApplication("editor", "text/markdown");
    setNadrixAsDefault(group->utTypes().first());
    showTab("files");
    typeText("groupName", "Notes\n");
    EXPECT_EQ(stored("select name from NadrixHandler where kind = 'fileGroup'"), "Notes");

    failSaves(true);
    chooseFromRow("files", ".md", {"Move to Group", "Notes"});
    EXPECT_EQ(answerAlert("keep"),
              "Move .md to “Notes”?\n.md has its own Editor, rule “Default”. Moving drops them unless the group keeps "
              "them.");
    EXPECT_EQ(answerAlert(),
              "Failed to move file extension handler to the group. attempt to write a readonly database");
    // The move is undone as a whole. With Markdown given to the editor above, the group can count
    // as default below only if .md is not in it.
    EXPECT_EQ(group->filenameExtensions(), QStringList{"txt"});
    EXPECT_TRUE(isDefault(*group));
    failSaves(false);
    chooseFromRow("files", ".md", {"Move to Group", "Notes"});
    answerAlert("drop");
    EXPECT_EQ(sidebar("files"), (QStringList{"Groups", "Notes", "File types"}));
    // Dropping the type's own applications and rule deletes its handler, which was the one on
    // show, so the page goes with it.
    EXPECT_FALSE(findWidget("handlerPage"));

    clickRow("files", 1);
    chooseFromRow("members", ".txt", {"Remove"});
    EXPECT_EQ(rowTexts("members"), QStringList{".md"});
    // Removing a member is saved at once and leaves nothing pending.
    EXPECT_FALSE(objects.hasChanges());
    chooseFromRow("files", "Notes", {"Delete"});
    EXPECT_EQ(answerAlert("confirm"), "Delete Notes?");
    // The placeholder appears when no handler is left to show.
    waitForWidget("placeholder.addGroup");
    EXPECT_EQ(stored("select count(*) from NadrixHandler"), "0");

    // The group stays, for the next save to store.
    failSaves(true);
    click("placeholder.addGroup");
    typeText("newGroupName", "Later\n");
    EXPECT_EQ(answerAlert(), "Failed to save the group. attempt to write a readonly database");
    failSaves(false);
    EXPECT_EQ(sidebar("files"), (QStringList{"Groups", "Later", "File types"}));
    objects.save();
    EXPECT_EQ(stored("select name from NadrixHandler"), "Later");
}

TEST_F(FilesTest, TypesWhoseDefaultCannotBeFixedHaveANote) {
    addFileType(objects, QString("."), nullptr);
    addFileType(objects, QString("html"), nullptr);
    // Gives HTML a default other than Nadrix, so that the enabled handler has something to warn
    // about.
    Workspace::setDefaultApplication("editor", "text/html");
    for (NadrixFileHandler *handler : objects.fetch<NadrixFileHandler>())
        handler->enabled = true;
    objects.save();
    showTab("files");
    ASSERT_EQ(sidebar("files"), (QStringList{"Groups", "File types", "no extension", ".html"}));
    EXPECT_THAT(visibleText(widget("handlerPage")), Includes("no default application for files without an extension"));
    // The handler is enabled, yet there is no warning, since files without an extension have no
    // default that could be set.
    EXPECT_FALSE(findWidget("notDefault"));

    // Row 1 is the button below the empty groups, row 2 the header and row 3 "no extension", which
    // puts .html in row 4.
    clickRow("files", 4);
    EXPECT_THAT(visibleText(widget("handlerPage")), Includes("default for HTML files apart from the default browser"));
    // The page warns without offering "Fix it", but its separate "Set as default" button still
    // works and clears the warning.
    EXPECT_TRUE(findWidget("notDefault") && !findWidget("fixIt"));
    inspect(*window, "files-html");
    click("setAsDefault");
    EXPECT_TRUE(waitUntil([] { return !findWidget("notDefault"); }));
}

TEST_F(FilesTest, ATypeWithoutApplicationsIsMadeNadrixsOnlyOnceTheUserAgrees) {
    // With a null group, addFileType() makes a handler for the single type, which is what the cast
    // relies on.
    auto *handler = static_cast<NadrixFileHandler *>(addFileType(objects, QString("rst"), nullptr));
    for (NadrixHandlerApp *app : handler->apps())
        objects.remove(app);
    handler->enabled = true;
    objects.save();
    showTab("files");
    clickRow("files", 3);
    const ContentType type = *handler->utType();
    click("fixIt");
    EXPECT_THAT(answerAlert("cancel").toStdString(), testing::HasSubstr("no applications yet"));
    // Being asked changes nothing by itself: the default stays as it was until the question is
    // confirmed.
    EXPECT_FALSE(isNadrixDefault(type));
    click("fixIt");
    answerAlert("confirm");
    EXPECT_TRUE(waitUntil([&] { return isNadrixDefault(type); }));
}
