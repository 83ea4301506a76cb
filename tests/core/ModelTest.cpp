#include "core/catalogue/BrowserProfile.h"
#include "core/catalogue/KnownBundles.h"
#include "core/catalogue/URLTypeScheme.h"
#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "core/script/TrindleTask.h"
#include "tests/core/StoreFixture.h"

using ModelTest = StoreFixture;

TEST_F(ModelTest, AnEntryIsListedUnderItsNameAndProfile) {
    const RecordingApp browser("browser", {.name = "Web 2.0"});
    const struct {
        const char *identifier, *name, *profile;
        bool isPrivate;
        const char *expected;
    } cases[] = {
        {"chromium", "", "", false, "Web 2.0"},
        {"chromium", "Web 2.0", "Work", false, "Web 2.0 — Work"},
        {"chromium", "", "Work", true, "Web 2.0 — Work — Incognito"},
        {"chromium", "", "", true, "Web 2.0 — Incognito"},
        {"chromium", "Mine", "Work", true, "Mine"},
        {"microsoft-edge", "", "", true, "Web 2.0 — Private"},
        {"com.apple.SafariTechnologyPreview", "", "Work", true, "Web 2.0 — Private"},
    };
    auto *app = addApp(addSchemeHandler(context()), browser);
    for (const auto &row : cases) {
        app->bundleIdentifier = row.identifier;
        app->name = row.name;
        app->browserProfileName = row.profile;
        app->browserUseProfiles = *row.profile != 0;
        app->browserProfilePrivate = row.isPrivate;
        EXPECT_EQ(app->displayName(), row.expected);
    }
    EXPECT_TRUE(app->nativeSchemeSupport());

    app->path = "/gone/old.desktop";
    EXPECT_EQ(app->appOriginalName(), "old");
    EXPECT_FALSE(app->nativeSchemeSupport());
}

TEST_F(ModelTest, RenumberingKeepsTheOrderInWhichTheNewerOfEqualRulesLeads) {
    auto *handler = addSchemeHandler(context());
    const QList rules{addRule(handler), addRule(handler), addRule(handler)};
    rules[0]->ruleOrder = 9;
    rules[1]->ruleOrder = 4;
    rules[2]->ruleOrder = 4;
    handler->updateRulesOrder();
    EXPECT_EQ(handler->rules(), (QList{rules[0], rules[2], rules[1]}));
    EXPECT_EQ(rules[0]->ruleOrder(), 2);
}

TEST_F(ModelTest, AGroupKeepsATypeWhileOneOfItsExtensionsRemains) {
    auto *group = context().insert<NadrixFileGroupHandler>();
    const auto names = [&] {
        QStringList result;
        for (const auto &member : group->members())
            result.append(member.displayName());
        return result;
    };
    group->identifiers = {"text/html"};
    group->addUTType(ContentType::folder());
    group->addFilenameExtension(" .HTM");
    group->addFilenameExtension("html");
    group->addUTType(ContentType::withoutExtension());
    EXPECT_EQ(names(), (QStringList{".html", ".htm", "folder", "no extension"}));
    EXPECT_EQ(group->utTypes().size(), 3);

    group->remove({.filenameExtension = "html"});
    EXPECT_TRUE(group->claims(ContentType::html()));
    EXPECT_FALSE(group->claims("html"));
    group->remove({.filenameExtension = "htm"});
    group->remove({.utType = ContentType::folder()});
    EXPECT_EQ(names(), QStringList{"no extension"});
}

TEST_F(ModelTest, AFileHandlerTakesItsTypeFromItsExtensionElseItsIdentifier) {
    auto *handler = context().insert<NadrixFileHandler>();
    handler->identifier = "no/such-type";
    EXPECT_EQ(handler->displayName(), "Unknown");
    handler->identifier = "inode/directory";
    EXPECT_TRUE(handler->isFolder());
    handler->filenameExtension = ".HTML";
    EXPECT_EQ(handler->displayName(), ".html");
    EXPECT_TRUE(handler->isHtmlFile());
}

TEST(URLTypeScheme, KnowsAliasesInAnyLetterCase) {
    EXPECT_EQ(URLTypeScheme::fromRawValue("HTTP"), URLTypeScheme::browser);
    EXPECT_EQ(URLTypeScheme::fromRawValue("zoomus")->rawValue(), "zoommtg");
    EXPECT_FALSE(URLTypeScheme::fromRawValue(""));
}

TEST(KnownBundles, TheFirstExistingDataFolderCounts) {
    EXPECT_EQ(KnownBundles::dataFolder("firefox-esr"), homePath(".config/mozilla/firefox"));
    const std::pair<const char *, const char *> cases[] = {
        {"firefox-esr", ".mozilla/firefox"},
        {"org.mozilla.firefox", ".var/app/org.mozilla.firefox/.mozilla/firefox"},
        {"com.google.Chrome", ".var/app/com.google.Chrome/config/google-chrome"},
        {"chromium_chromium", "snap/chromium/common/chromium"},
    };
    for (const auto &[identifier, folder] : cases) {
        QDir().mkpath(homePath(folder));
        EXPECT_EQ(KnownBundles::dataFolder(identifier), homePath(folder));
    }
}

TEST(BrowserProfile, JsonLeavesOutWhatIsAbsentAndRefusesWrongTypes) {
    const QByteArray json = R"([{"name":"A"},{"folder":"Profile 1","index":0,"manual":true,"name":"B"}])";
    const auto profiles = BrowserProfile::decode(json);
    EXPECT_EQ(BrowserProfile::encode(profiles), json);
    EXPECT_EQ(profiles[0].id() + profiles[1].id(), "A0");
    EXPECT_TRUE(BrowserProfile::decode(R"([{"name":"A","imageData":"AAAA"}])").first().image.isNull());
    for (const char *bad : {"", "{}", "[1]", "[{}]", R"([{"name":"A","index":1.5}])"})
        EXPECT_THROW(BrowserProfile::decode(bad), Error) << bad;
}

TEST(TrindleTask, SurvivesItsJson) {
    const TrindleTask task{.script = "x",
                           .taskRule = TrindleTaskRule{.urls = {"https://a.test"},
                                                       .apps = {{.name = "A", .profile = "P", .visible = true}, {}},
                                                       .optionPressed = false,
                                                       .isHandoff = true}};
    EXPECT_EQ(TrindleTask::decode(task.encode()), task);
    EXPECT_FALSE(task.encode().contains("shiftPressed"));
}
