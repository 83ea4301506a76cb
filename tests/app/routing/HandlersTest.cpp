/*
 * Checks how a link or file finds its handler and how Nadrix becomes, or stops being, the
 * desktop's default application. Lookups go through findHandler, which can create a handler and
 * save it, and reopen() separates what reached the store from what was only in memory. The default
 * tests seed a mimeapps.list, call setAsDefault or giveBackDefaults and read the result through
 * xdg-mime. RecordingApp objects play the installed applications and are declared first, before
 * handlers collect theirs.
 */
#include "app/routing/Handlers.h"
#include "app/routing/DefaultApplication.h"
#include "platform/bundle/Bundle.h"
#include "platform/workspace/Workspace.h"
#include "tests/app/routing/RoutingFixture.h"

#include <SQLiteCpp/Database.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class Handlers : public StoreFixture {
protected:
    NadrixHandler *handlerOf(const QString &link) { return findHandler(context(), *request({link})); }
    // The default contents matter when the extension settles nothing, because the type then comes
    // from the bytes.
    NadrixHandler *handlerOfFile(const QString &name, const QByteArray &contents = "text") {
        return handlerOf(URL::fromFilePath(writeFile(homePath(name), contents)).absoluteString());
    }

    // Keeps the order of apps(), so ElementsAre on the result also checks the order in which
    // applications are offered.
    static QStringList identifiers(const NadrixHandler *handler) {
        QStringList result;
        for (const NadrixHandlerApp *app : handler->apps())
            result.append(app->bundleIdentifier());
        return result;
    }

    // Asks xdg-mime and not Nadrix, so a wrong write cannot be masked by the same mistake in
    // reading.
    static QByteArray defaultFor(const QString &type) {
        return run({"xdg-mime", "query", "default", type}).standardOutput.trimmed();
    }

    AlertRecorder alerts;
};

} // namespace

TEST_F(Handlers, SchemesFindTheirHandlerAndANewOneGetsTheBrowsers) {
    // Of these four, the web handler below lists two. An empty MIME list does not shut an
    // application out, while Nadrix itself and the downloader with its blank extraLines are left
    // out.
    const RecordingApp nadrix(Bundle::identifier()), browser("browser"), undeclared("undeclared", {.mimeTypes = {}}),
        downloader("downloader", {.extraLines = ""});
    EXPECT_FALSE(hasHandlers(context()));
    EXPECT_EQ(handlerOf("HTTP://example.com"), handlerOf("https://example.com"));
    // The handler is found although the user never set it up, but it starts disabled, unlike the
    // web handler.
    EXPECT_FALSE(handlerOf("mailto:a@example.com")->enabled());
    // Fails only until addSchemeHandler adds the scheme; after that even "Custom:x" finds it.
    EXPECT_EQ(errorOf([&] { handlerOf("custom:x"); }), "could not find handler for custom:x");
    EXPECT_EQ(errorOf([&] { handlerOf("example.com"); }), "scheme is nil");
    EXPECT_EQ(errorOf([&] { findHandler(context(), *request({})); }), "No URLs in context");

    // The lookups above must have saved their handlers, since from here on everything is read back
    // from the store.
    reopen();
    EXPECT_TRUE(web()->enabled());
    EXPECT_THAT(identifiers(web()), ElementsAre("browser", "undeclared"));
    EXPECT_EQ(web()->rules().at(0)->name(), "Default");
    EXPECT_EQ(systemApplications(*web()).size(), 2);
    const auto *custom = addSchemeHandler(context(), "custom");
    EXPECT_EQ(handlerOf("Custom:x"), custom);
}

TEST_F(Handlers, FilesGoByFolderThenExtensionThenContent) {
    const RecordingApp viewer("viewer", {.mimeTypes = {"image/png", "application/pdf"}}),
        reader("reader", {.mimeTypes = {"application/pdf"}});
    // The folder's ".png" must not count, only the extension of the last name, in any case. The
    // contents are plain text, so this also shows that a known extension beats content.
    NadrixHandler *pdf = handlerOfFile("folder.png/a.PDF");
    EXPECT_THAT(identifiers(pdf), UnorderedElementsAre("viewer", "reader"));
    // Nothing is known about this extension, so the leading %PDF decides and leads to the existing
    // handler, not to a new one.
    EXPECT_EQ(handlerOfFile("download.unheardof", "%PDF-1.4\n"), pdf);
    EXPECT_EQ(handlerOfFile("b.jpg"), handlerOfFile("b.jpeg"));
    // Needs the folder made by the a.PDF file above; being a folder outranks the .png in its name.
    EXPECT_TRUE(static_cast<NadrixFileHandler *>(handlerOf("file://" + homePath("folder.png")))->isFolder());
    EXPECT_TRUE(static_cast<NadrixFileHandler *>(handlerOfFile(".profile"))->isDotFile());
    EXPECT_EQ(findOrCreateFileHandler(context(), QString()), handlerOfFile("notes"));
    // Listed by what it holds, and not as a lone dot.
    EXPECT_EQ(static_cast<NadrixFileHandler *>(handlerOfFile("notes"))->displayName(), "no extension");
    // Asking for an unknown extension by name is an error, as there is no content to fall back on.
    EXPECT_THAT(errorOf([&] { findOrCreateFileHandler(context(), "unheardof"); }), Includes("\"unheardof\""));

    const NadrixHandler *archive = findOrCreateFileHandler(context(), "tar.gz");
    // Only a known double extension counts as one: "1.gz" is plain gz, while "2.TAR.gz" below
    // still ends in tar.gz.
    EXPECT_NE(handlerOfFile("log.1.gz"), archive);
    EXPECT_EQ(handlerOfFile("source-1.2.TAR.gz"), archive);

    auto *group = context().insert<NadrixFileGroupHandler>();
    group->addFilenameExtension("png");
    group->addFilenameExtension("pdf");
    // No handler for png exists yet, so the group takes the file. For pdf the handler made earlier
    // wins over the group.
    EXPECT_EQ(handlerOfFile("c.png"), group);
    EXPECT_EQ(handlerOfFile("c.pdf"), pdf);
    // A group offers only applications that open all its types: viewer has png and pdf, reader
    // lacks png.
    ASSERT_EQ(systemApplications(*group).size(), 1);
    EXPECT_EQ(systemApplications(*group)[0].path, viewer.desktopFile());
}

TEST_F(Handlers, ANewTypeServesWhileTheStoreCannotBeWrittenAndALaterLookupSavesIt) {
    const RecordingApp writer("writer", {.mimeTypes = {"application/vnd.oasis.opendocument.text"}});
    {
        // Another program holds the store longer than Nadrix waits for it.
        SQLite::Database holder(QFile::encodeName(path()).constData(), SQLite::OPEN_READWRITE);
        // Takes the write lock at once, so other connections can read but not write. The lock goes
        // when holder is destroyed at the end of this block.
        holder.exec("BEGIN IMMEDIATE");
        // Added in the settings, it fails as the user's other changes do.
        EXPECT_THAT(errorOf([&] { findOrCreateFileHandler(context(), "odt"); }), Includes("database is locked"));
        // The failed handler must be taken back, or the next successful save would store it after
        // all.
        EXPECT_FALSE(context().hasChanges());

        NadrixHandler *odt = handlerOfFile("a.odt");
        EXPECT_THAT(identifiers(odt), ElementsAre("writer"));
        // The unsaved handler is found again; a second one would break the count of one below.
        EXPECT_EQ(handlerOfFile("b.odt"), odt);
        EXPECT_TRUE(context().hasChanges());
    }
    // Any lookup that saves also writes what is pending, here the odt handler.
    handlerOf("https://example.com");
    EXPECT_FALSE(context().hasChanges());
    reopen();
    const QList<NadrixFileHandler *> saved = context().fetch<NadrixFileHandler>();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]->filenameExtension(), "odt");
    EXPECT_THAT(identifiers(saved[0]), ElementsAre("writer"));
}

TEST_F(Handlers, BecomingTheDefaultChangesOnlyTheTypesAskedFor) {
    const RecordingApp nadrix(Bundle::identifier(), {.mimeTypes = {}}), other("other");
    const QStringList claimed{"x-scheme-handler/http", "x-scheme-handler/https", "x-scheme-handler/mailto",
                              "x-scheme-handler/custom", "image/png"};
    // Types the handlers touch without claiming them: the group holds html and files without
    // extension, and .profile is plain text, yet their defaults must stay with other.
    const QStringList untouched{"x-scheme-handler/message", "text/html", "text/plain"};
    // Gives every type its own "type=other.desktop" line; the separator ends all but the last,
    // which gets its ending separately.
    writeFile(
        homePath(".config/mimeapps.list"),
        ("[Default Applications]\n" + (claimed + untouched).join("=other.desktop\n") + "=other.desktop\n").toUtf8());
    auto *browsing = addSchemeHandler(context());
    auto *mail = addSchemeHandler(context(), "mailto");
    auto *group = context().insert<NadrixFileGroupHandler>();
    group->addFilenameExtension("png");
    group->addFilenameExtension("html");
    group->addUTType(ContentType::withoutExtension());
    browsing->notifiedUserNotDefault = QDateTime::currentDateTime();
    EXPECT_FALSE(isDefault(*browsing));

    // A scheme outside the catalogue is claimed as it is named.
    NadrixHandler *custom = addSchemeHandler(context(), "Custom");
    for (NadrixHandler *handler : QList<NadrixHandler *>{browsing, mail, group, handlerOfFile(".profile"), custom})
        EXPECT_TRUE(setAsDefault(*handler));

    for (const QString &type : claimed + untouched)
        EXPECT_EQ(defaultFor(type), claimed.contains(type) ? "app.tarvelin.Nadrix.desktop" : "other.desktop")
            << qPrintable(type);
    // xdg-mime sees the change at once, but isDefault() catches up later, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return isDefault(*browsing); }));
    EXPECT_FALSE(browsing->notifiedUserNotDefault().isValid());
    EXPECT_TRUE(checkIsDefault(*mail));
    // The extra scheme makes mail answer for one more type, which nothing has claimed, so it stops
    // being the default.
    mail->supportAdditionalScheme = true;
    EXPECT_FALSE(checkIsDefault(*mail));
    EXPECT_THAT(alerts.texts(), ElementsAre());
}

TEST_F(Handlers, ADeletedHandlerGivesItsTypesBackToTheApplicationBefore) {
    // With no MIME types declared, only the line in mimeapps.list ties other to ssh, so giving
    // back depends on Nadrix having remembered it.
    const RecordingApp nadrix(Bundle::identifier(), {.mimeTypes = {}}), other("other", {.mimeTypes = {}});
    // As other tools write it, without an added association.
    writeFile(homePath(".config/mimeapps.list"), "[Default Applications]\nx-scheme-handler/ssh=other.desktop\n");
    NadrixHandler *ssh = addSchemeHandler(context(), "ssh");
    ASSERT_TRUE(setAsDefault(*ssh));
    ASSERT_EQ(defaultFor("x-scheme-handler/ssh"), "app.tarvelin.Nadrix.desktop");

    giveBackDefaults(context(), *ssh);
    EXPECT_EQ(defaultFor("x-scheme-handler/ssh"), "other.desktop");
    // What the desktop offers first for the type, in its menus and where no default is read.
    const QString list = readFile(homePath(".config/mimeapps.list"));
    // [^[]* cannot cross the next section header, so a match lies within Added Associations.
    // Without a match the capture is empty and the check fails.
    const QString added =
        QRegularExpression(R"(\[Added Associations\][^[]*\nx-scheme-handler/ssh=([^\n]*))").match(list).captured(1);
    EXPECT_TRUE(added.startsWith("other.desktop;")) << qPrintable(list);
    EXPECT_THAT(alerts.texts(), ElementsAre());
}

TEST_F(Handlers, ADefaultThatDoesNotTakeEffectIsReported) {
    const RecordingApp nadrix(Bundle::identifier()), other("other");
    // A list named after the current desktop, in lower case, takes precedence over mimeapps.list,
    // so what Nadrix writes there has no effect.
    qputenv("XDG_CURRENT_DESKTOP", "Strict");
    writeFile(homePath(".config/strict-mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/http=other.desktop\nx-scheme-handler/tel=other.desktop\n");
    EXPECT_THAT(errorOf([&] { setAsDefault(*addSchemeHandler(context())); }), Includes("still names other"));
    // The web handler throws, but here the call returns true and the failure shows up as the
    // single alert checked below.
    EXPECT_TRUE(setAsDefault(*addSchemeHandler(context(), "tel")));
    EXPECT_THAT(alerts.texts(), ElementsAre(Includes("Failed to set as default call app. ")));
}
