/*
 * Drives the Safari functions against SimulatedSafari and compares the resulting windows, alerts
 * and pauses with tables of cases. A row's ARRANGE code changes a fresh browser and request, the
 * function under test runs to its end, and the outcome is compared as text. Constructing a
 * SimulatedSafari also installs it in Safari::Environment::shared(), so it has to exist before the
 * environment is read. Other tests cover the reading of strings files, the exact scripts sent, and
 * the way from an app entry through open().
 */
#include "app/profiles/PlindorApp.h"
#include "app/routing/Open.h"
#include "platform/bundle/Bundle.h"
#include "platform/plist/StringsFile.h"
#include "platform/text/Localized.h"
#include "tests/app/routing/RoutingFixture.h"
#include "tests/app/safari/SimulatedSafari.h"

#include <QStringEncoder>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Arrange = std::function<void(SimulatedSafari &, Safari::OpenRequest &)>;
// Variadic, so that a comma outside parentheses in the statements does not split them into several
// arguments. The lambda captures nothing, so a row can use just the two parameters and names from
// namespace scope, such as a.
#define ARRANGE(...)                                                                                                   \
    []([[maybe_unused]] SimulatedSafari &safari, [[maybe_unused]] Safari::OpenRequest &request) { __VA_ARGS__; }

const QString identifier = "com.apple.Safari";
const QString a = "https://a.example/";
const QString b = "https://b.example/";
// Follows the notation of SimulatedSafari::windows(): the profile, a colon and the links of the
// tabs, with a star before the current one.
const QString blank = "Personal: *favorites://";
const QString tabs = "Work: " + a + " *" + b;

/// {"New %@ Window": "Neues Fenster „%@“"}
const QByteArray binaryList = QByteArray::fromHex(
    "62706c6973743030d101025d4e65772025402057696e646f776f1012004e0065007500650073002000460065006e0073007400650072002020"
    "1e00250040201c080b190000000000000101000000000000000300000000000000000000000000000040");

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding, QStringConverter::Flags flags = {}) {
    return QStringEncoder(encoding, flags)(text);
}

// Gives the simulated browser the menu titles of a language and writes strings files to match.
// format needs a %1 for the profile name, and localizable is the raw content of
// Localizable.strings. The quote and backslash in the titles make the cases depend on correct
// escaping in both files and scripts.
void speak(SimulatedSafari &safari, const QString &code, const QString &format, const QByteArray &localizable) {
    safari.file = "Ab\"lage " + code;
    safari.edit = "Bearbeiten";
    safari.newWindow = "Neues \\ Fenster";
    // In German this reads Neues Fenster „privat“, which would also fit a profile named privat.
    // The expected profile lists leave it out.
    safari.newPrivateWindow = format.arg("privat");
    safari.newProfileWindow = format;
    const QString titles = QString(R"("81.title" = "Ab\"lage %1"; "163.title" = "Bearbeiten";
        "82.title" = "Neues \\ Fenster"; "CV2-YC-yYw.title" = "%2";)")
                               .arg(code, safari.newPrivateWindow);
    writeFile(homePath("Safari/" + code + ".lproj/MainMenu.strings"), titles.toUtf8());
    writeFile(homePath("Framework/" + code + ".lproj/Localizable.strings"), localizable);
    writeFile(homePath("Safari/broken.lproj/MainMenu.strings"), "a = b;");
}

void speakGerman(SimulatedSafari &safari) {
    speak(safari, "de", "Neues Fenster „%1“", binaryList);
}

// Profile numbers count from zero, so number 1 and the name "Work" both mean the second default
// profile, after "Personal".
Safari::OpenRequest workRequest() {
    return {{url(a), url(b)}, "Safari", identifier, false, 1, "Work"};
}

// Windows are listed front first and pauses in milliseconds. A row that leaves out alerts or
// pauses gets empty lists, so an unexpected alert or wait fails it.
struct WindowCase {
    const char *name;
    Arrange arrange;
    QStringList windows;
    QStringList alerts;
    QList<int> pauses;
};

void check(Task<> (*open)(Safari::Environment, Safari::OpenRequest), const QList<WindowCase> &cases) {
    for (const WindowCase &test : cases) {
        SCOPED_TRACE(test.name);
        AlertRecorder alerts;
        SimulatedSafari safari;
        Safari::OpenRequest request = workRequest();
        test.arrange(safari, request);
        await(open(Safari::Environment::shared(), request));
        EXPECT_EQ(safari.windows(), test.windows);
        EXPECT_EQ(alerts.texts(), test.alerts);
        EXPECT_EQ(safari.pauses, test.pauses);
    }
    // Links a and b both contain ".example", so this catches a link that was logged while the
    // cases ran.
    EXPECT_THAT(logText(), testing::Not(Includes(".example")));
}

class SafariEntry : public RoutingFixture {
protected:
    // The default initializer of entry runs before this body, so addApp() has already supplied the
    // app that is set up here.
    SafariEntry() {
        entry->bundleIdentifier = identifier;
        entry->browserUseProfiles = true;
        entry->browserProfileName = "Work";
    }

    void refresh() { await(PlindorApp::discoverProfiles(identifier, entry->path())); }

    NadrixHandlerApp *entry = addApp(handler, "/Applications/Safari.app");
};

} // namespace

TEST(StringsFile, EveryFormatIsReadAndDamageIsAnError) {
    // The pair inside the first comment must not reach the table, and \U201E has to decode to the
    // same opening quote that german contains.
    const QString text = "/* \"no\" = \"pair\"; */\n\"New %@ Window\" // why\n= \"Neues Fenster \\U201E%@“\";\n";
    const StringTable german{{"New %@ Window", "Neues Fenster „%@“"}};
    const auto read = [](const QByteArray &bytes) { return readStringsFile(writeFile(homePath("a.strings"), bytes)); };
    // An empty optional is expected for a property list that is readable but is not a dictionary
    // of strings; the damaged inputs further down must throw. In the row with escapes, \101 is
    // octal, 64 + 1 = 65, the letter A, and a key without a value stands for itself.
    const QList<std::pair<QByteArray, std::optional<StringTable>>> cases{
        {text.toUtf8(), german},
        {"\xEF\xBB\xBF" + text.toUtf8(), german},
        {encoded(text, QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom), german},
        {encoded(text, QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom), german},
        {encoded(text, QStringConverter::Utf16LE), german},
        {binaryList, german},
        {R"(a.b = "\"//\\\n\101"; alone; e = "";)", StringTable{{"a.b", "\"//\\\nA"}, {"alone", "alone"}, {"e", ""}}},
        {"<plist><dict><key>a</key><string>b</string></dict></plist>", StringTable{{"a", "b"}}},
        {"<plist><dict><key>a</key><integer>1</integer></dict></plist>", std::nullopt},
        {"<plist><array/></plist>", std::nullopt},
    };
    for (const auto &[bytes, table] : cases)
        EXPECT_EQ(read(bytes), table) << bytes.constData();
    // In order: a binary list cut short, a missing semicolon, an open string, an open comment, and
    // a byte that UTF-8 does not allow.
    for (const QByteArray &bytes : QByteArrayList{binaryList.chopped(9), "a = b", "a = \"b;", "a; /*", "a = \"\xFF\";"})
        EXPECT_THROW(read(bytes), Error) << bytes.constData();
}

TEST(SafariProfiles, TheyAreReadFromTheMenus) {
    struct Case {
        const char *name;
        Arrange arrange;
        QString result;
        QList<int> pauses;
    };
    const QString both = "Personal|Work";
    // Three failed looks at the menu bar cost three pauses of 50 ms; after nine the code goes on
    // without it and still finds both profiles. The start is waited for in steps of 1000 ms, at
    // most ten. The untrusted row has no pause although Safari is not running, so permission has
    // to be checked before that wait. The parentheses and plus sign of the literal title must be
    // matched as plain characters.
    const QList<Case> cases{
        {"submenu", ARRANGE(), both},
        {"file menu", ARRANGE(safari.isNested = false), both},
        {"none", ARRANGE(safari.profiles.clear()), ""},
        {"quoted name", ARRANGE(safari.name = "Sa\"fa\\ri"), both},
        {"German", ARRANGE(speakGerman(safari)), both},
        {"literal title", ARRANGE(speak(safari, "fi", "Uusi (%1)+", R"("New %@ Window" = "Uusi (%[tt]@)+";)")), both},
        {"no placeholder", ARRANGE(speak(safari, "sv", "Nytt %1", R"("New %@ Window" = "Nytt";)")),
         "AppleScript execution failed with status 1"},
        {"late menu bar",
         ARRANGE(speakGerman(safari); safari.failsOn = "every menu bar"; safari.failures = 3),
         both,
         {50, 50, 50}},
        {"no menu bar", ARRANGE(safari.failsOn = "every menu bar"), both, QList<int>(9, 50)},
        {"empty menus", ARRANGE(safari.failsOn = "menu"; safari.listingFailure = {}), ""},
        {"slow start", ARRANGE(safari.isRunning = false; safari.startsAfter = 10), both, QList<int>(10, 1000)},
        {"untrusted", ARRANGE(safari.isTrusted = false; safari.isRunning = false),
         "Nadrix Helper needs accessibility permissions to be able to read Safari Profiles. You can enable them in "
         "System Settings > Privacy & Security > Accessibility."},
        {"no start", ARRANGE(safari.isRunning = false; safari.startsAfter = 11),
         "Cannot activate Safari after 10 tries. Try to re-launch Safari manually and try again.",
         QList<int>(10, 1000)},
        {"message", ARRANGE(safari.failsOn = "File"; safari.listingFailure.standardOutput = "\n no \r\n"), " no "},
        {"timeout", ARRANGE(safari.failsOn = "File"; safari.listingFailure.timedOut = true),
         "timeout running AppleScript"},
        {"not text", ARRANGE(safari.failsOn = "File"; safari.listingFailure = {.standardOutput = "a\xC3"}),
         "Cannot list menu items for Safari."},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        SimulatedSafari safari;
        Safari::OpenRequest unused;
        test.arrange(safari, unused);
        // Built after arrange(), which may have renamed the browser.
        const QString path = "/Applications/" + safari.name + ".app";
        QStringList names;
        const QString error = errorOf(
            [&] { names = await(Safari::readSafariProfiles(Safari::Environment::shared(), identifier, path)); });
        // One string covers both outcomes: success adds no error text and failure leaves no names,
        // so "Personal|Work" also shows that nothing was thrown.
        EXPECT_EQ(names.join('|') + error, test.result);
        EXPECT_EQ(safari.pauses, test.pauses);
    }
}

TEST(SafariPrivateWindow, LinksBecomeTabsOrWindows) {
    // New windows open in front, so with a window for each link the last link is listed first.
    // Without links the new window stays on its start page.
    check(Safari::openPrivateWindow,
          {
              {"tabs", ARRANGE(safari.isRunning = false), {"Private: " + a + " *" + b}},
              {"windows", ARRANGE(request.newWindowForEachURL = true), {"Private: *" + b, "Private: *" + a}},
              {"no links",
               ARRANGE(request.urls.clear(); request.appName = safari.name = "\"\\"),
               {"Private: *favorites://"}},
              {"fails", ARRANGE(safari.failsOn = "tell"), {}, {"refused"}},
              {"no script",
               ARRANGE(safari.failsOn = "tell"; safari.failure.isCreated = false),
               {},
               {"Failed to create an Apple Script"}},
          });

    // Only the blocks after the first one follow each other without an empty line.
    SimulatedSafari safari;
    Safari::OpenRequest request = workRequest();
    // Two links give just one block that opens a tab; the third adds another, so that the spacing
    // between two such blocks is checked.
    request.urls.append(url("https://c.example/"));
    await(Safari::openPrivateWindow(Safari::Environment::shared(), request));
    const auto block = [](const QString &lines) {
        return "tell application \"System Events\"\n    tell process \"Safari\"\n" + lines + "    end tell\nend tell";
    };
    const auto typing = [](const QString &link) {
        return "        keystroke \"" + link + "\"\n        keystroke return\n";
    };
    const QString newTab = "        keystroke \"t\" using {command down}\n        delay 0.1\n";
    // The first link is typed into the tab that the private window opens with, so only the later
    // ones press command-T first.
    EXPECT_THAT(safari.scripts, ElementsAre("tell application \"Safari\" to activate\n\n" +
                                            block("        keystroke \"n\" using {shift down, command down}\n") +
                                            "\n\n" + block(typing(a)) + "\n\n" + block(newTab + typing(b)) + '\n' +
                                            block(newTab + typing("https://c.example/"))));
}

// A browser without windows first gets one for the profile "Personal", which is closed again in
// the end. A Personal window that was open beforehand stays.
TEST(SafariProfileWindow, LinksReachTheProfile) {
    // In the "by name" row number 0 would mean Personal, but the name Work wins. "already open"
    // passes over Workshop, whose name merely begins alike, and the Work window without tabs. "by
    // number" cannot list the submenu, so after five pauses number 1 decides. "stays behind" waits
    // 40 times 50 ms, two seconds, for the window to come forward and then delivers the links
    // anyway, without an alert.
    check(Safari::openProfileWindow,
          {
              {"by name", ARRANGE(safari.addWindow("Personal"); request.profileNumber = 0), {tabs, blank}},
              {"already open",
               ARRANGE(safari.addWindow("Work", {"old:"}); safari.addWindow("Work", {}); safari.addWindow("Workshop")),
               {"Work: old: " + a + " *" + b, "Workshop: *favorites://", "Work:"}},
              {"not running", ARRANGE(safari.isRunning = false; safari.startsAfter = 4), {tabs}, {}, {50, 50}},
              {"German, quoted names",
               ARRANGE(speakGerman(safari); request.profileNumber = 0; safari.profiles[0] = "\"Me\" \\";
                       request.appName = safari.name = "Sa\"fari"),
               {tabs}},
              {"by number", ARRANGE(safari.failsOn = "to tell menu item"), {tabs}, {}, QList<int>(5, 200)},
              {"third try", ARRANGE(safari.ignoredOpens = 2; safari.isNested = false), {tabs}},
              {"windows",
               ARRANGE(safari.addWindow("Work"); safari.addWindow("Personal"); request.newWindowForEachURL = true),
               {"Work: *" + b, "Work: *" + a, blank}},
              {"no links", ARRANGE(request.urls.clear()), {"Work: *favorites://"}},
              {"stays behind",
               ARRANGE(safari.addWindow("Work"); safari.addWindow("Personal"); safari.raisesWindows = false),
               {blank, tabs},
               {},
               QList<int>(40, 50)},
          });
}

TEST(SafariProfileWindow, FailuresEndInTheirAlert) {
    // The windows show how far the work got before the alert. Two ignored opens still succeed in
    // the test above, but three end in an alert although the fourth try did open a Work window.
    // Failing to raise or close a window leaves the links delivered, and in the last row b still
    // gets its window after a has failed.
    check(Safari::openProfileWindow,
          {
              {"not installed", ARRANGE(safari.isInstalled = false), {}, {"Could not get access to application"}},
              {"never starts",
               ARRANGE(safari.isRunning = false; safari.startsAfter = 99),
               {},
               {"Could not get windows of application"},
               QList<int>(20 + 9, 50)},
              {"first window", ARRANGE(safari.failsOn = "keystroke"), {}, {"Failed to open Safari Window"}},
              {"click", ARRANGE(safari.failsOn = "click"), {blank}, {"Failed to open Profile Window"}},
              {"no script",
               ARRANGE(safari.failsOn = "click"; safari.failure.isCreated = false),
               {blank},
               {"Failed to create an Apple Script"}},
              {"fourth try",
               ARRANGE(safari.ignoredOpens = 3),
               {"Work: *favorites://", blank},
               {"Failed to open a profile window"}},
              {"raise",
               ARRANGE(safari.failsOn = "set index"),
               {tabs, blank},
               {"Failed to activate Profile Window - refused"}},
              {"close", ARRANGE(safari.failsOn = "close"), {tabs, blank}, {"Failed to close a Window - refused"}},
              {"one link",
               ARRANGE(safari.addWindow("Work", {"old:"}); request.newWindowForEachURL = true; safari.failsOn = a),
               {"Work: *" + b, "Work: *old:"},
               {"Failed to open URL in new window - refused"}},
          });
}

TEST(SafariProfileWindow, ANumberTakesTurnsBetweenShortcutAndMenu) {
    const auto click = [](const QString &item) {
        return "tell application \"Safari\"\n    activate\nend tell\n\ntell application \"System Events\"\n"
               "    tell process \"Safari\"\n        click menu item " +
               item + " of menu 1 of menu bar item \"File\" of menu bar 1\n    end tell\nend tell\n\ndelay 0.1";
    };
    const auto press = [](const QString &keys) {
        return "tell application \"Safari\" to activate\n\ntell application \"System Events\"\n"
               "    tell process \"Safari\"\n        keystroke " +
               keys + "\n    end tell\nend tell\n\ndelay 0.1";
    };
    // Menu items count from one, so number 9 is item 10. Number 0 uses command-N, and 10 has no
    // single digit key, which leaves the menu for both turns.
    const QList<std::tuple<int, QString, QString>> cases{
        {0, press(R"("n" using {command down})"), click("1")},
        {9, press(R"("9" using {shift down, command down, option down})"), click("10")},
        {10, click("11"), click("11")},
    };
    for (const auto &[number, even, odd] : cases) {
        SimulatedSafari safari;
        safari.isNested = false;
        // The request asks for "Work" while these windows are named "work", so no try counts as a
        // success and all four are recorded. The window added next spares the script that would
        // open a first one.
        safari.profiles = QStringList(11, "work");
        safari.addWindow("work");
        Safari::OpenRequest request = workRequest();
        request.profileNumber = number;
        await(Safari::openProfileWindow(Safari::Environment::shared(), request));
        EXPECT_THAT(safari.scripts, ElementsAre(even, odd, even, odd));
    }
}

TEST_F(SafariEntry, ItsRewrittenLinksAreHandedOver) {
    SimulatedSafari safari;
    entry->rewriteURL = true;
    entry->rewriteURLType = NadrixHandlerAppRewriteURLType::regex;
    entry->rewriteURLRegex = "old";
    entry->rewriteURLRegexSubstitution = "a";
    await(::open(entry, request({"https://old.example/", b})));
    EXPECT_TRUE(waitUntil([&] { return safari.windows() == QStringList{tabs}; }));

    entry->browserProfilePrivate = true;
    // Shows up as a separate window for each link, in front of the one from the first half.
    entry->launchCreatesNewApplicationInstance = true;
    await(::open(entry, request({a, b})));
    EXPECT_TRUE(waitUntil([&] { return safari.windows() == QStringList{"Private: *" + b, "Private: *" + a, tabs}; }));
    EXPECT_THAT(alerts.texts(), IsEmpty());
}

TEST_F(SafariEntry, OnLinuxItGivesAClearAlertAndKeepsItsProfiles) {
    installTranslations(Bundle::contentsPath("Resources/translations"));
    {
        // Its destructor puts the previous environment back at the end of this block, so the next
        // refresh() runs without a simulated browser.
        SimulatedSafari safari;
        refresh();
    }
    EXPECT_THAT(errorOf([&] { refresh(); }), Includes("cannot drive Safari on Linux"));
    // The failed refresh must not empty what the first one stored.
    EXPECT_THAT(PlindorApp::cachedProfiles(identifier), ElementsAre(BrowserProfile{.name = "Personal", .index = 0},
                                                                    BrowserProfile{.name = "Work", .index = 1}));
    // The caller hears it too.
    EXPECT_THAT(errorOf([&] { await(::open(entry, request({a}))); }), Includes("cannot drive Safari on Linux"));
    // Exactly one alert: the failed refresh() tells its caller alone, while open() does both.
    EXPECT_THAT(alerts.texts(), ElementsAre(Includes("cannot drive Safari on Linux")));
}
