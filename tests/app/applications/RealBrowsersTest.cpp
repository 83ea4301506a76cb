/*
 * Runs real Chromium and Firefox processes against a loopback web server to check that a link
 * lands in the chosen browser profile or in a private window. Both tests make two profiles on
 * disk, let the app discover them through its menu, and then hand one profile to a shared check
 * that adds two rules and sends three links. Where a link went is judged by the cookie in the
 * recorded request and by the text of the files in the browser's data folder.
 */
#include "app/profiles/PlindorApp.h"
#include "core/catalogue/KnownBundles.h"
#include "tests/app/applications/ApplicationsFixture.h"
#include "tests/support/LoopbackServer.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTest>

namespace {

// Both browsers get a proxy that does not exist, which keeps them off everything but loopback.
const QString chromiumCommand = "chromium --no-sandbox --no-first-run --disable-gpu --disable-dev-shm-usage "
                                "--password-store=basic --proxy-server=127.0.0.1:9";
constexpr char firefoxPreferences[] = R"(
user_pref("network.proxy.type", 1);
user_pref("network.proxy.socks", "127.0.0.1");
user_pref("network.proxy.socks_port", 9);
user_pref("network.proxy.failover_direct", false);
user_pref("network.proxy.allow_bypass", false);
user_pref("network.dns.forceResolve", "127.0.0.1");
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.preonboarding.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
)";

/// A browser can take long on a busy machine.
bool waitLong(const std::function<bool()> &condition) {
    // The comma expression waits 200 ms and then counts as false, so a condition that reads whole
    // folders is tried only about five times a second. A condition that holds at once costs no
    // wait.
    return QTest::qWaitFor([&] { return condition() || (QTest::qWait(200), false); }, 150'000);
}

bool anyFileHolds(const QString &folder, const QByteArray &text) {
    for (QDirIterator files(folder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories); files.hasNext();) {
        if (readFile(files.next()).contains(text))
            return true;
    }
    return false;
}

// The desktop entries through which the browsers become handlers of https links. As the first base
// of RealBrowsers it is built before ApplicationsFixture, so the entries are on disk when that
// fixture starts.
struct InstalledBrowsers {
    InstalledBrowsers() {
        // arg() fills the numbered markers alone, so %U stays in the entry as the place for the
        // links.
        const QString entry =
            "[Desktop Entry]\nType=Application\nMimeType=x-scheme-handler/https;\nName=%1\nExec=%2 %U\n";
        const QString folder = homePath(".local/share/applications/");
        writeFile(folder + "chromium.desktop", entry.arg("Chromium", chromiumCommand).toUtf8());
        writeFile(folder + "firefox-esr.desktop", entry.arg("Firefox", "firefox-esr").toUtf8());
    }
};

class RealBrowsers : InstalledBrowsers, public ApplicationsFixture {
protected:
    RealBrowsers() {
        for (const char *path : {"/first-visit", "/secret-visit", "/second-visit"})
            server.serve(path, "<p>Hello", "Content-Type: text/html\r\nSet-Cookie: id=1");
    }

    /// The request for this path, once it has come.
    QByteArray requestFor(const QByteArray &path) {
        // The space after the path ends the comparison there, so /first-visit does not match a
        // longer path that begins the same way.
        const auto isFor = [&](const QByteArray &request) { return request.startsWith("GET " + path + ' '); };
        if (!waitLong([&] { return std::ranges::any_of(server.requests, isFor); }))
            throw Error("No browser asked for " + path);
        // Gives the earliest request for the path. A test that sent the same path twice would get
        // the old request again, so each link needs a path of its own.
        return *std::ranges::find_if(server.requests, isFor);
    }

    QByteArray route(const QByteArray &path) {
        nadrix.send({server.url(path).absoluteString()});
        return requestFor(path);
    }

    // The identifier is the name of the desktop entry without its extension. The profiles file
    // appears only after the refresh has run, so the cached list is read after that.
    QList<BrowserProfile> discover(const QString &browser, const QString &identifier) {
        showList(web);
        addFromMenu({browser, "Refresh Profiles"});
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(PlindorApp::profilesFileURL(identifier)); }));
        return PlindorApp::cachedProfiles(identifier);
    }

    // The order of the two menu picks matters: app 0 becomes the ordinary window of the profile
    // and app 1 its private one, and the rules refer to them by these positions.
    void expectLinksToReach(const QString &browser, const BrowserProfile &profile, const QString &privateWord) {
        addFromMenu({browser, profile.name});
        addFromMenu({browser, profile.name + " — " + privateWord});
        addRule(web, {}, {web->apps().at(0)});
        addRule(web, {"127.0.0.1:*/secret*"}, {web->apps().at(1)});
        nadrix.start();
        const QDir root(KnownBundles::dataFolder(web->apps().at(0)->bundleIdentifier()));

        route("/first-visit");
        // A request looks the same from any profile, so only the visit written below this folder
        // proves that the right one opened the link.
        ASSERT_TRUE(waitLong([&] { return anyFileHolds(root.filePath(*profile.folder), "/first-visit"); }));
        // The first answer left a cookie in the profile, which its private window does not have.
        EXPECT_THAT(route("/secret-visit"), testing::Not(Includes("Cookie:")));
        EXPECT_THAT(route("/second-visit"), Includes("Cookie: id=1"));
        // Searches the whole data folder rather than the one profile, so a private visit stored
        // anywhere in it would be found.
        EXPECT_FALSE(anyFileHolds(root.path(), "/secret-visit"));
    }

    LoopbackServer server;
};

} // namespace

TEST_F(RealBrowsers, ChromiumOpensLinksInADiscoveredProfileAndIncognito) {
    const auto openProfile = [&](const QByteArray &folder) {
        const QByteArray path = "/made-" + folder.toHex();
        // The command is split first and the folder added afterwards, so the space in "Profile 1"
        // stays within one argument.
        const qint64 process =
            startDetached({chromiumCommand.toUtf8().split(' ')
                           << "--profile-directory=" + folder << server.url(path).absoluteString().toUtf8()});
        requestFor(path);
        return process;
    };
    // Chromium overwrites its environment, by which the desktop would find it at the end.
    const QScopeGuard quit([browser = openProfile("Profile 1")] { kill(pid_t(-browser), SIGKILL); });
    // The one that was used last would get a link that names no profile.
    openProfile("Default");
    // The request can arrive before Chromium has written its list of profiles, so discovery waits
    // until the second profile is in that file.
    ASSERT_TRUE(waitLong([] { return readFile(homePath(".config/chromium/Local State")).contains("\"Default\":{"); }));

    const QList<BrowserProfile> profiles = discover("Chromium", "chromium");
    ASSERT_EQ(profiles.size(), 2);
    EXPECT_NE(profiles[1].name, profiles[1].folder);
    expectLinksToReach("Chromium", profiles[1], "Incognito");
}

TEST_F(RealBrowsers, FirefoxOpensLinksInADiscoveredProfileAndPrivately) {
    for (const char *name : {"Home", "Work"})
        ASSERT_EQ(run({"firefox-esr", "--headless", "-CreateProfile", name}).exitCode, 0);

    const QList<BrowserProfile> profiles = discover("Firefox", "firefox-esr");
    ASSERT_EQ(profiles.size(), 2);
    // Firefox reads user.js when it starts, so the preferences have to be in place before the
    // first link launches it.
    for (const BrowserProfile &profile : profiles)
        writeFile(*profile.folder + "/user.js", firefoxPreferences);
    const auto work = std::ranges::find(profiles, "Work", &BrowserProfile::name);
    ASSERT_NE(work, profiles.end());
    expectLinksToReach("Firefox", *work, "Private");

    // By now Firefox also has a database of profile groups open.
    await(PlindorApp::discoverProfiles("firefox-esr", {}));
    EXPECT_EQ(PlindorApp::cachedProfiles("firefox-esr"), profiles);
}
