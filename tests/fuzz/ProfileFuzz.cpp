/*
 * Checks that damaged profile files of Chromium and Firefox never make the reader throw, and that
 * the cache of profiles keeps its length when it is written and read again. The files are written
 * below the test's home folder and overwritten by each input.
 */
#include "app/profiles/ProfileReader.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/support/Testing.h"

namespace {

const QByteArrayList jsonWords{"null", "[]", "{}", "true", "1e400", "-99999999999", "\\u0000", "../"};

} // namespace

TEST(Fuzz, ChromiumProfileFiles) {
    const auto read = [](const QByteArray &contents) {
        // Both files get the same bytes, so the one seed holds the keys of both.
        for (const char *file : {"chromium/Local State", "chromium/Default/Preferences"})
            writeFile(homePath(file), contents);
        EXPECT_NO_THROW(ProfileReader::readChromiumProfiles(homePath("chromium")));
    };
    fuzz(
        {.seeds =
             {R"({"profile":{"name":"Work","info_cache":{"Default":{"name":"Home","gaia_picture_file_name":"a.png"}}}})"},
         .words = jsonWords,
         .run = read,
         .runs = 1000});
}

TEST(Fuzz, FirefoxProfileFiles) {
    const auto read = [](const QByteArray &contents) {
        writeFile(homePath("firefox/profiles.ini"), contents);
        // The reader hands back its result later, so it is awaited inside the check, where an
        // exception from it is noticed too.
        EXPECT_NO_THROW(await(ProfileReader::readFirefoxProfiles(homePath("firefox"))));
    };
    // The profiles differ in their line endings, and only the first says that its path is
    // relative.
    fuzz(
        {.seeds =
             {"[General]\nVersion=2\n\n[Profile0]\nName=Home\nIsRelative=1\nPath=a.home\n[Profile1]\r\nName=B\r\nPath=/b\r\n"},
         .words = {"[Profile", "]", "=", "\n", "Path=", "99999999999999999999"},
         .run = read,
         .runs = 1000});
}

TEST(Fuzz, ProfileCache) {
    const auto readAndWrite = [](const QByteArray &json) {
        const QList<BrowserProfile> profiles = BrowserProfile::decode(json);
        // decode() may refuse the input, but what it accepted once must come back with as many
        // profiles.
        EXPECT_EQ(BrowserProfile::decode(BrowserProfile::encode(profiles)).size(), profiles.size());
    };
    fuzz({.seeds = {R"([{"name":"A","folder":"Default","index":1,"manual":true,"imageData":"iVBORw0KGgo="}])"},
          .words = jsonWords,
          .run = readAndWrite});
}
