/*
 * Runs the companion programs of the bundle the way a desktop user meets them: browser extensions
 * that reach the mavrenc helper through native messaging, and windows started from their desktop
 * entries. Rules and browsers are prepared in the test's own store first, and then nadrix.start()
 * or nadrix.save() comes before a companion starts. Input goes in as xdotool keys, drags and
 * clicks on named controls. The outcome is read from the launches that the two recording browsers,
 * work and home, have noted.
 */
#include "platform/bundle/Bundle.h"
#include "tests/journeys/Journey.h"

#include <QCryptographicHash>

using testing::ElementsAre;

class CompanionsJourney : public Journey {
protected:
    // The constructor runs ahead of the test body, so the controls are exposed before a test
    // starts any program.
    CompanionsJourney() { exposeControls(); }

    static void startFromItsEntry(const QString &name) {
        const QString entry = Bundle::prefixPath("share/applications/app.tarvelin.Nadrix." + name + ".desktop");
        // The validator prints what it finds, so even a warning that leaves its exit code at 0
        // fails here.
        EXPECT_EQ(run({"desktop-file-validate", entry}).standardOutput, "");
        EXPECT_EQ(run({"gio", "launch", entry}).exitCode, 0);
    }

    static QString windowNamed(const QString &title) {
        // The name is a regular expression: without the anchors, "Plindor" would also find
        // "Plindor Widget".
        return xdotool({"search", "--onlyvisible", "--name", '^' + title + '$'});
    }

    static QString waitForWindow(const QString &title) {
        // A timeout is reported but does not stop the test; the caller then gets an empty window
        // ID.
        EXPECT_TRUE(waitUntil([&] { return !windowNamed(title).isEmpty(); })) << qPrintable(title);
        return windowNamed(title);
    }
};

TEST_F(CompanionsJourney, ChromiumSendsALinkFromItsToolbar) {
    ruleFor(homeApp);
    // A later rule goes above the earlier ones, so this one is asked first, and the home rule,
    // which has no condition, takes what it leaves.
    ruleFor(workApp)->useOnBrowserExtensionType = {"toolbar"};
    nadrix.start();

    // The ID of an unpacked extension is the hash of its path, in the letters a to p.
    const QString extension = QDir(sourcePath("tests/journeys/extension")).canonicalPath();
    // Each of the first 32 hex digits becomes one letter: 0 gives a, 7 gives h and f gives p. The
    // path is canonical because a symbolic link in it would give another hash, and so an origin
    // that the manifest does not allow.
    QString origin = "chrome-extension://";
    for (const char digit : QCryptographicHash::hash(extension.toUtf8(), QCryptographicHash::Sha256).toHex().left(32))
        origin += QChar('a' + QByteArray(1, digit).toInt(nullptr, 16));
    // The name must equal the file's base name, and the allowed origin must end in a slash, or
    // Chromium refuses the host.
    const QJsonObject manifest{{"name", "app.tarvelin.nadrix"},
                               {"description", "Nadrix"},
                               {"path", Bundle::contentsPath("Helpers/mavrenc")},
                               {"type", "stdio"},
                               {"allowed_origins", QJsonArray{origin + '/'}}};
    writeFile(homePath(".config/chromium/NativeMessagingHosts/app.tarvelin.nadrix.json"),
              QJsonDocument(manifest).toJson());
    // The proxy on the loopback address keeps page loads off the network.
    startDetached({{"chromium", "--no-sandbox", "--no-first-run", "--disable-gpu", "--disable-dev-shm-usage",
                    "--password-store=basic", "--proxy-server=127.0.0.1:9", "--load-extension=" + extension.toUtf8(),
                    "about:blank"}});

    // A browser's first start can take long on a busy machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.launches().isEmpty(); }, 150'000));
    // The escapes must arrive as they were sent: a step that normalized the link would turn %7e
    // into a tilde.
    EXPECT_THAT(linksOf(work), ElementsAre("https://a.example/%7e?a=1&b=%26#c"));
    EXPECT_THAT(linksOf(home), ElementsAre("https://reply.example/true"));
}

// A Firefox that keeps its profiles in ~/.config/mozilla/ still reads the hosts from ~/.mozilla/, as the help says.
TEST_F(CompanionsJourney, FirefoxSendsALinkFromItsToolbar) {
    ruleFor(homeApp);
    ruleFor(workApp)->useOnBrowserExtensionType = {"toolbar"};
    nadrix.start();

    const QString id = "send-one-link@nadrix.example";
    ASSERT_EQ(run({"firefox-esr", "--headless", "-CreateProfile", "journey"}).exitCode, 0);
    // Firefox puts a random prefix before the profile's name, so the folder has to be searched
    // for.
    const QFileInfoList profiles = QDir(homePath(".config/mozilla/firefox")).entryInfoList({"*.journey"}, QDir::Dirs);
    ASSERT_EQ(profiles.size(), 1);
    const QString profile = profiles.first().filePath();
    // An unpacked extension is installed by a file that holds its folder.
    writeFile(profile + "/extensions/" + id,
              QDir(sourcePath("tests/journeys/firefox-extension")).canonicalPath().toUtf8());
    // Unsigned and sideloaded, and nothing leaves the machine.
    writeFile(profile + "/user.js", R"(user_pref("xpinstall.signatures.required", false);
user_pref("extensions.autoDisableScopes", 0);
user_pref("network.proxy.type", 1);
user_pref("network.proxy.http", "127.0.0.1");
user_pref("network.proxy.http_port", 9);
user_pref("network.proxy.ssl", "127.0.0.1");
user_pref("network.proxy.ssl_port", 9);
user_pref("network.dns.disabled", true);
)");
    // Firefox identifies the caller by the add-on's ID, so no origin has to be computed here.
    const QJsonObject manifest{{"name", "app.tarvelin.nadrix"},
                               {"description", "Nadrix"},
                               {"path", Bundle::contentsPath("Helpers/mavrenc")},
                               {"type", "stdio"},
                               {"allowed_extensions", QJsonArray{id}}};
    writeFile(homePath(".mozilla/native-messaging-hosts/app.tarvelin.nadrix.json"), QJsonDocument(manifest).toJson());
    startDetached({{"firefox-esr", "--headless", "-P", "journey", "about:blank"}});

    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.launches().isEmpty(); }, 150'000));
    EXPECT_THAT(linksOf(work), ElementsAre("https://a.example/%7e?a=1&b=%26#c"));
    EXPECT_THAT(linksOf(home), ElementsAre("https://reply.example/true"));
}

TEST_F(CompanionsJourney, ADigitInPlindorStartsABrowserAndPlindorComesBack) {
    nadrix.start();
    startFromItsEntry("Plindor");
    ASSERT_TRUE(waitForActiveWindow("Plindor"));
    // Kept to prove later that the same process shows its window again, not a new one.
    const QString process = xdotool({"getwindowfocus", "getwindowpid"});
    // The second browser is work, since the fixture adds home first.
    xdotool({"key", "2"});
    // linksOf() waits for a launch first, so this means one start without arguments, not the lack
    // of a start.
    EXPECT_THAT(linksOf(work), ElementsAre());

    QWidget otherApplication;
    otherApplication.show();
    // Each poll asks for the focus again and then looks whether Plindor has hidden its window.
    ASSERT_TRUE(waitUntil([&] { return otherApplication.activateWindow(), windowNamed("Plindor").isEmpty(); }));
    startFromItsEntry("Plindor");
    ASSERT_TRUE(waitForActiveWindow("Plindor"));
    EXPECT_EQ(xdotool({"getwindowfocus", "getwindowpid"}), process);
    xdotool({"key", "Left", "Return"});
    waitForLaunches(home);
    // One launch each: a key that started a browser twice would show here.
    EXPECT_EQ(work.launches().size() + home.launches().size(), 2);
}

TEST_F(CompanionsJourney, TheCommandThatTheHelpGivesForAShortcutStartsPlindor) {
    nadrix.save();
    const QString page = readFile(sourcePath("docs/companions.md"));
    // The captured part is relative to ~/.local, so the same path can be looked up under the
    // prefix of the bundle under test.
    const QString path = QRegularExpression("`~/\\.local/([^`]+/Plindor)`").match(page).captured(1);
    ASSERT_FALSE(path.isEmpty());
    startDetached({{Bundle::prefixPath(path).toUtf8()}});
    EXPECT_TRUE(waitForActiveWindow("Plindor"));
}

TEST_F(CompanionsJourney, AWidgetTileStartsItsBrowserAndTheWidgetKeepsItsPlace) {
    nadrix.save();
    startFromItsEntry("Quembly");
    const QString window = waitForWindow("Plindor Widget");
    ASSERT_TRUE(clickControl("Work Browser"));
    EXPECT_THAT(linksOf(work), ElementsAre());
    EXPECT_THAT(home.launches(), testing::IsEmpty());

    const auto isAtItsNewPlace = [] {
        // The window is looked up each time because it has another ID after the restart. The space
        // after 200 keeps 2001 from matching.
        return xdotool({"getwindowgeometry", windowNamed("Plindor Widget")}).contains("Position: 100,200 ");
    };
    // The widget is gripped at 200,20 inside itself and dropped with the pointer at 300,220 on the
    // screen, so its corner lands at 100,200 wherever it was before.
    xdotool(
        {"mousemove", "--window", window, "200", "20", "mousedown", "1", "mousemove", "300", "220", "mouseup", "1"});
    ASSERT_TRUE(waitUntil(isAtItsNewPlace));
    xdotool({"click", "3"});
    // Up in a freshly opened menu goes to its last entry, which takes the widget away.
    ASSERT_TRUE(waitUntil([] { return xdotool({"key", "Up", "Return"}), windowNamed("Plindor Widget").isEmpty(); }));
    startFromItsEntry("Quembly");
    EXPECT_TRUE(waitUntil(isAtItsNewPlace));
}

TEST_F(CompanionsJourney, TheHistoryWidgetOffersALinkRightAfterItWasRouted) {
    ruleFor(workApp);
    nadrix.start();
    startFromItsEntry("Sorvath");
    waitForWindow("Nadrix History Widget");
    nadrix.send({"https://a.example/again"});
    // The row slides in as it arrives, so a click may find it still on its way.
    ASSERT_TRUE(waitUntil([&] { return clickControl("a.example/again") && work.launches().size() > 1; }));
    // Index 0 is the link sent above and index 1 the first click on the row; the clicks may have
    // repeated, so the whole list is not compared.
    EXPECT_EQ(linksOf(work).at(1), "https://a.example/again");
}
