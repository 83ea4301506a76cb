#include "platform/workspace/Workspace.h"
#include "platform/workspace/ContentType.h"
#include "platform/workspace/DesktopEntry.h"
#include "tests/support/Testing.h"

TEST(DesktopEntry, IsFoundByIdentifierAndByPath) {
    const RecordingApp app("org.test.Mail", {.name = "Mail", .mimeTypes = {"text/plain", "x-scheme-handler/mailto"}});
    const QString nested =
        writeFile(homePath(".local/share/applications/kde/pad.desktop"), readFile(app.desktopFile()));

    const auto entry = DesktopEntry::fromIdentifier("org.test.Mail").value();
    EXPECT_EQ(entry.path(), app.desktopFile());
    EXPECT_EQ(entry.name(), "Mail");
    EXPECT_EQ(entry.schemes(), QStringList{"mailto"});
    EXPECT_EQ(DesktopEntry::fromPath(nested)->identifier(), "kde-pad");
    EXPECT_EQ(DesktopEntry::all().size(), 2);
    EXPECT_FALSE(DesktopEntry::fromPath(writeFile(homePath("broken.desktop"), "nonsense")));
}

TEST(ContentType, ComesFromAnExtensionAsTyped) {
    EXPECT_EQ(ContentType::getTypeForNadrix(" .MD\n")->identifier(), "text/markdown");
    EXPECT_EQ(ContentType::getTypeForNadrix("htm"), ContentType::html());
    EXPECT_EQ(ContentType::getTypeForNadrix(" . "), ContentType::withoutExtension());
    EXPECT_FALSE(ContentType::getTypeForNadrix("nosuchextension"));
    EXPECT_FALSE(ContentType::fromIdentifier("no/such-type"));
    EXPECT_EQ(ContentType::html().preferredFilenameExtension(), "html");
    EXPECT_EQ(ContentType::folder().preferredFilenameExtension(), "");
}

TEST(ContentType, OfAFileWithoutExtensionComesFromTheFileItself) {
    const auto typeOf = [](const QString &path) { return ContentType::ofFile(path.toUtf8()).value().identifier(); };
    const QString tool = writeFile(homePath("tool"), "#!/bin/sh\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);

    EXPECT_EQ(typeOf(QDir::homePath()), "inode/directory");
    EXPECT_EQ(typeOf(tool), "public.unix-executable");
    EXPECT_EQ(typeOf(writeFile(homePath(".profile"), "x=1\n")), "dyn.age8u");
    EXPECT_EQ(typeOf(writeFile(homePath("notes"), "words\n")), "dyn.age8u");
    EXPECT_EQ(typeOf(writeFile(homePath("paper"), "%PDF-1.4\n")), "application/pdf");
    EXPECT_FALSE(ContentType::ofFile("/no/such/file"));
}

TEST(Workspace, ARemovedApplicationLeavesTheTypeToTheOthersUntilItIsSetAgain) {
    const RecordingApp mine("org.test.Mine", {.mimeTypes = {"x-scheme-handler/ssh"}});
    const RecordingApp other("org.test.Other", {.mimeTypes = {"x-scheme-handler/ssh"}});
    const auto defaultFor = [] { return Workspace::defaultApplication("x-scheme-handler/ssh").value().identifier(); };
    Workspace::setDefaultApplication("org.test.Mine", "x-scheme-handler/ssh");
    ASSERT_EQ(defaultFor(), "org.test.Mine");

    Workspace::removeApplication("org.test.Mine", "x-scheme-handler/ssh");
    EXPECT_EQ(defaultFor(), "org.test.Other");
    Workspace::setDefaultApplication("org.test.Mine", "x-scheme-handler/ssh");
    EXPECT_EQ(defaultFor(), "org.test.Mine");
}
