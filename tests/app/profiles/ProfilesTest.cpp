/*
 * Writes browser folders as Chromium and Firefox lay them out under the test's home and checks
 * which profiles are read from them. ProfileReader finds names, folders and pictures, with a
 * fallback for each source that is missing or broken. PlindorApp keeps the result in a file for
 * each browser, merges in the profiles added by hand and asks for access when a folder is denied.
 */
#include "app/profiles/PlindorApp.h"
#include "app/profiles/ProfileReader.h"
#include "tests/support/Testing.h"
#include "tests/support/WithoutPrivileges.h"

#include <QDir>

#include <sys/stat.h>

namespace {

// Cleaning drops the slash that an empty path leaves at the end, so the folder itself compares
// equal to the one in messages.
QString chromium(const QString &path = {}) {
    return QDir::cleanPath(homePath(".config/chromium/" + path));
}

QString firefox(const QString &path = {}) {
    return QDir::cleanPath(homePath(".mozilla/firefox/" + path));
}

/// "name@folder" for each.
QStringList summary(const QList<BrowserProfile> &profiles) {
    // A profile without a folder shows nothing after the "@". The Firefox folder is shortened to
    // "~", while paths outside it stay whole.
    QStringList lines;
    for (const BrowserProfile &profile : profiles)
        lines.append(profile.name + '@' + profile.folder.value_or("").replace(firefox(), "~"));
    return lines;
}

QStringList found(const QString &identifier) {
    return summary(await(ProfileReader::readProfiles(identifier)));
}

// Starts from an empty file, which SQLite takes as a new database. The full path lets a name begin
// with a dash without being read as an option.
void writeDatabase(const QString &name, const QString &rows) {
    const QString path = writeFile(firefox("Profile Groups/" + name), "");
    run({"sqlite3", path, "pragma journal_mode=wal; create table Profiles(path, name); " + rows});
}

} // namespace

TEST(ChromiumProfiles, NamesFallBackFromLocalStateToPreferencesToTheFolder) {
    EXPECT_EQ(found("chromium"), QStringList());
    writeFile(chromium("Default/Preferences"), R"({"profile":{"name":"Own"}})");
    // A name that is not a string does not count, so this profile falls back to its folder.
    writeFile(chromium("Profile 1/Preferences"), R"({"profile":{"name":7}})");
    // A plain file and the system profile must not be listed, whatever their names.
    writeFile(chromium("Profile 2"), "a file");
    writeFile(chromium("System Profile/Preferences"), "{}");
    // An empty name sends only its own profile to the next source. An entry with no name at all
    // discards the whole of Local State, so "Default" becomes "Own" although its entry says
    // "Home". The same happens with cut off JSON and with an array.
    const struct {
        const char *localState;
        QStringList expected;
    } cases[] = {
        {R"({"profile":{"info_cache":{"Default":{"name":"Home"},"Profile 1":{"name":"Work"}}}})",
         {"Home@Default", "Work@Profile 1"}},
        {R"({"profile":{"info_cache":{"Default":{"name":""},"Profile 1":{"name":"Work"}}}})",
         {"Own@Default", "Work@Profile 1"}},
        {R"({"profile":{"info_cache":{"Default":{"name":"Home"},"Profile 1":{"avatar_icon":3}}}})",
         {"Own@Default", "Profile 1@Profile 1"}},
        {R"({"profile":)", {"Own@Default", "Profile 1@Profile 1"}},
        {"[]", {"Own@Default", "Profile 1@Profile 1"}},
    };
    for (const auto &[localState, expected] : cases) {
        writeFile(chromium("Local State"), localState);
        EXPECT_EQ(found("chromium"), expected) << localState;
    }
}

TEST(ChromiumProfiles, TheFirstPictureThatLoadsCounts) {
    // Each picture is told by its width.
    const QStringList places{"own.png", "Default/Avatar Icons/26", "Default/Account Avatar",
                             "Default/Accounts/Avatar Images/10", "Default/Accounts/Avatar Images/9"};
    // The widths run from 1 for own.png to 5 for the last place, so the number returned names the
    // file that was used.
    for (int width = 1; const QString &place : places)
        writeFile(chromium(place), PngImage(QImage(width++, 1, QImage::Format_Mono)).bytes());
    const auto widthFor = [](const QByteArray &icon) {
        writeFile(chromium("Local State"), R"({"profile":{"info_cache":{"Default":{"avatar_icon":")" + icon + "\"}}}}");
        return ProfileReader::readChromiumProfiles(chromium()).first().image.image().width();
    };
    EXPECT_EQ(widthFor("own.png"), 1);
    // "+026" is read as the number 26 and leads to that icon. "26x" is no number, so the account's
    // picture comes next.
    EXPECT_EQ(widthFor("chrome://theme/IDR_PROFILE_AVATAR_+026"), 2);
    EXPECT_EQ(widthFor("chrome://theme/IDR_PROFILE_AVATAR_26x"), 3);
    writeFile(chromium("Default/Account Avatar"), "no picture");
    // With the account's picture unreadable, the numbered ones are left, and "10" comes before "9"
    // as it does in text order.
    EXPECT_EQ(widthFor("missing.png"), 4);
}

TEST(FirefoxProfiles, ProfilesIniIsReadForgivingly) {
    // The first case keeps only the section with a proper heading and a path, and names it after
    // the last folder. The others show that the first "=" divides a line, that a later key wins,
    // that a broken heading does not end its section, and that a byte that is not UTF-8 voids the
    // file.
    const struct {
        const char *text;
        QStringList expected;
    } cases[] = {
        {"Path=lost\n[General]\nPath=no\n[Profile1]\nName=No path\n[profile2]\nPath=no\n[Profile0]\nPath=a/b",
         {"b@~/a/b"}},
        {"[Profile0]\r\n Name = My = Own \r\nIsRelative=0\r\nPath=/srv/p\r\n[ProfileX]\r\nName=\r\nPath=x\r\n",
         {"My = Own@/srv/p", "x@~/x"}},
        {"[Profile0]\nPath=old\nPath=new\n ;Path=no\n#Name=no\n[Broken\nName=Kept", {"Kept@~/new"}},
        {"[Profile0]\nPath=a\nName=\xff", {}},
    };
    for (const auto &[text, expected] : cases) {
        writeFile(firefox("profiles.ini"), text);
        EXPECT_EQ(found("firefox-esr"), expected) << text;
    }
}

// Each new database is tried first, so every broken one has to be passed over to reach the ini
// file or a later database.
TEST(FirefoxProfiles, TheFirstUsableGroupDatabaseWinsAndIsLeftAsItWas) {
    writeFile(firefox("profiles.ini"), "[Profile0]\nPath=ini");
    const QStringList fallback{"ini@~/ini"};
    // Each new database sorts before the earlier ones.
    writeDatabase("z.sqlite", "");
    EXPECT_EQ(found("firefox"), fallback);
    // One row without a path makes the whole database unusable, even though the other row is
    // complete.
    writeDatabase("y.sqlite", "insert into Profiles values ('a', 'A'), (null, 'No path')");
    EXPECT_EQ(found("firefox"), fallback);
    writeFile(firefox("Profile Groups/x.sqlite"), "no database");
    EXPECT_EQ(found("firefox"), fallback);
    // Opening a pipe that has no writer would block, so the reader must not simply open whatever
    // bears the right ending.
    mkfifo(qPrintable(firefox("Profile Groups/never answers.sqlite")), 0600);
    EXPECT_EQ(found("firefox"), fallback);

    // The name has a leading dash, a space and characters with a meaning in URIs; "%41" must not
    // turn into "A". The ending counts in capitals too.
    writeDatabase("-cmd ?#%41.SQLite", "insert into Profiles values ('w.work', 'Work'), ('p/home', '')");
    const auto before = ProfileReader::listDirectory(firefox("Profile Groups"));
    EXPECT_EQ(found("firefox"), (QStringList{"Work@~/w.work", "home@~/p/home"}));
    // Reading a database in this journal mode can leave files beside it, which the listing would
    // show.
    EXPECT_EQ(ProfileReader::listDirectory(firefox("Profile Groups")), before);
}

TEST(FirefoxProfiles, RowsThatAreStillInTheLogAreReadWithoutACheckpoint) {
    writeDatabase("-a.sqlite", "");
    const QString path = firefox("Profile Groups/-a.sqlite");
    // Without this setting, closing the last connection would move the row into the main file and
    // there would be no log left to read.
    run({"sqlite3", path, ".dbconfig no_ckpt_on_close on", "insert into Profiles values ('w', 'Work')"});
    const QByteArray before = readFile(path) + readFile(path + "-wal");
    EXPECT_EQ(found("firefox"), QStringList{"Work@~/w"});
    EXPECT_TRUE(readFile(path) + readFile(path + "-wal") == before);
}

TEST(ProfileCache, ARefreshKeepsOnlyTheManualProfilesThatWereNotDiscovered) {
    // Discovers anew and reads back the cache, so each check sees what was stored and not just
    // what was found.
    const auto refreshed = [] {
        await(PlindorApp::discoverProfiles("chromium", {}));
        return summary(PlindorApp::cachedProfiles("chromium"));
    };
    // Starts from a cache with an entry that holds nothing; it must neither stop the refresh nor
    // survive it.
    writeFile(PlindorApp::profilesFileURL("chromium"), "[{}]");
    PlindorApp::addManualProfile({.name = "First", .folder = "Own", .manual = true}, "chromium");
    PlindorApp::addManualProfile({.name = "By hand", .folder = "Profile 1", .manual = true}, "chromium");
    // The same folder as "First", so it takes that one's place.
    PlindorApp::addManualProfile({.name = "Second", .folder = "Own", .manual = true}, "chromium");
    EXPECT_EQ(refreshed(), (QStringList{"By hand@Profile 1", "Second@Own"}));
    // Now the folder is discovered, and its profile replaces the one made by hand. It has no name
    // of its own, so it is called after the folder.
    writeFile(chromium("Profile 1/Preferences"), "");
    EXPECT_EQ(refreshed(), (QStringList{"Profile 1@Profile 1", "Second@Own"}));
    QDir(chromium()).removeRecursively();
    // The replaced profile does not come back when its folder is gone.
    EXPECT_EQ(refreshed(), QStringList{"Second@Own"});

    // The identifier goes into the path of the cache file, so one with path parts is refused.
    EXPECT_THAT(errorOf([] { PlindorApp::addManualProfile({}, "/../../x"); }), Includes("not the identifier"));
}

TEST(ProfileCache, OnlyADeniedFolderIsAskedForAndOnlyOnce) {
    // Mode 0 does not keep root out, so the denied folder needs an ordinary user.
    const WithoutPrivileges ordinaryUser;
    QStringList asked;
    const auto refresh = [&](const std::function<bool()> &answer) {
        const auto ask = [&](const QString &folder) {
            asked.append(folder);
            // The answer is passed as a parameter because a coroutine keeps its parameters, while
            // captures would end with this temporary lambda.
            return [](bool isGranted) -> Task<bool> { co_return isGranted; }(answer());
        };
        return errorOf([&] { await(PlindorApp::refreshProfiles("chromium", {}, ask)); });
    };
    writeFile(chromium(), "no folder");
    // Fails because it is no folder, not because access is denied, so nobody is asked.
    EXPECT_THAT(refresh([] { return true; }), Includes("Failed to read “" + chromium()));
    QFile::remove(chromium());

    writeFile(chromium("Default/Preferences"), "");
    chmod(qPrintable(chromium()), 0);
    // The second answer claims access while the mode is still 0. The refresh has to fail again
    // rather than ask over and over.
    for (const bool isGranted : {false, true})
        EXPECT_THAT(refresh([=] { return isGranted; }), Includes("profiles cannot be discovered"));
    // A failed refresh must not leave an empty cache behind.
    EXPECT_FALSE(QFile::exists(PlindorApp::profilesFileURL("chromium")));
    // Here the answer really opens the folder before it says yes, so the same refresh can go on
    // and succeed.
    EXPECT_EQ(refresh([] { return chmod(qPrintable(chromium()), 0700) == 0; }), "");
    // One question for each of the three refreshes that met the denied folder, and none for the
    // plain file.
    EXPECT_EQ(asked, QStringList(3, chromium()));
    EXPECT_EQ(summary(PlindorApp::cachedProfiles("chromium")), QStringList{"Default@Default"});
}
