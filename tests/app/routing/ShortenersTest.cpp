/*
 * Checks how short links are resolved over the network and which hosts count as shorteners. The
 * first two tests let a loopback server play the shortener and compare the resolved address, the
 * requests it saw and the log. The last one works on the store alone: it removes the built-in
 * domains, reopens the store and then tries its own wildcard entries.
 */
#include "app/routing/Shorteners.h"
#include "app/routing/RoutingSetup.h"
#include "core/model/NadrixURLShortener.h"
#include "tests/app/routing/RoutingFixture.h"
#include "tests/support/LoopbackServer.h"

using ShortLinks = StoreFixture;

TEST_F(ShortLinks, RedirectsAreFollowedToTheLastWebAddress) {
    const std::pair<const char *, const char *> answers[] = {{"/x/a", "301 Moved\r\nLocation: ../y/b?c"},
                                                             {"/y/b?c", "307 Moved\r\nLocation: /end"},
                                                             {"/end", "200 OK\r\nLocation: /loop"},
                                                             {"HEAD /shy", "405 No"},
                                                             {"GET /shy", "302 Found\r\nLocation: /%7eKept\xE9"},
                                                             {"/~Kept%E9", "404 No"},
                                                             {"/file", "302 Found\r\nLocation: file:///etc/passwd"},
                                                             {"/command", "302 Found\r\nLocation: nadrix://open?url=x"},
                                                             {"/loop", "302 Found\r\nLocation: /loop"}};
    LoopbackServer server;
    // A cookie goes out with each answer, so that the check for cookies in later requests means
    // something.
    for (const auto &[target, head] : answers)
        server.answer(target, head + QByteArray("\r\nSet-Cookie: id=1"));
    auto &settings = ConfigurationManager::shared();
    settings.redirectsTimeout = 600;
    // The first case goes from /x/a over /y/b?c to /end, where status 200 stops it despite the
    // Location header, and keeps the fragment. A redirect to a file or to a command of the
    // application is not followed.
    const std::pair<QString, QString> cases[] = {{"/x/a#part", "/end#part"},
                                                 {"/shy", "/%7eKept%E9"},
                                                 {"/file", "/file"},
                                                 {"/command", "/command"},
                                                 {"/loop", "/loop"}};
    for (const auto &[from, to] : cases)
        EXPECT_EQ(await(Shorteners::resolve(server.url(from), settings)), server.url(to));
    // The loop is given up after 30 requests, and the link stays what it was.
    EXPECT_EQ(server.requests.join().count("HEAD /loop "), 30);
    // GET is a fallback for a refused HEAD, as with /shy; /end answered HEAD.
    EXPECT_FALSE(server.requests.join().contains("GET /end"));
    EXPECT_FALSE(server.requests.join().toLower().contains("cookie"));
}

TEST_F(ShortLinks, ASilentOrAbsentServerLeavesTheLinkAsItIs) {
    LoopbackServer server;
    auto &settings = ConfigurationManager::shared();
    // Even a negative timeout has to end the wait for a server that never answers.
    settings.redirectsTimeout = -5;
    const URL link = server.url("/secret");
    EXPECT_EQ(await(Shorteners::resolve(link, settings)), link);
    server.close();
    EXPECT_EQ(await(Shorteners::resolve(link, settings)), link);
    EXPECT_THAT(logText(), Includes("timed out"));
    EXPECT_THAT(logText(), Includes("ConnectionRefused"));
    // Failures are logged without the path of the link.
    EXPECT_FALSE(logText().contains("secret"));
}

TEST_F(ShortLinks, TheBuiltInDomainsComeOnceAndWildcardsCoverSubdomains) {
    setUpRouting(*container, ConfigurationManager::shared());
    // The setup has already added the domains, so nothing is left to add.
    EXPECT_EQ(Shorteners::addDefaults(context()), 0);
    EXPECT_TRUE(Shorteners::shouldResolve(context(), url("https://BIT.ly/a")));
    EXPECT_TRUE(Shorteners::shouldResolve(context(), url("http://bit.ly./x")));
    EXPECT_FALSE(Shorteners::shouldResolve(context(), url("https://www.bit.ly/a")));
    for (auto *shortener : context().fetch<NadrixURLShortener>())
        context().remove(shortener);
    context().save();
    reopen();
    setUpRouting(*container, ConfigurationManager::shared());
    // All 81 are still absent after the second setup: domains that the user removed come back on
    // request, not at the next start.
    EXPECT_EQ(Shorteners::addDefaults(context()), 81);

    // A wildcard stands for subdomains and not for the domain itself, and one over a whole
    // top-level domain matches nothing. The trailing dot is ignored in a stored domain as it is in
    // a link.
    for (const char *domain : {"*.short.org", "*.net", "dot.test."})
        context().insert<NadrixURLShortener>()->domain = domain;
    EXPECT_TRUE(Shorteners::isShortener(context(), "a.b.short.org"));
    EXPECT_TRUE(Shorteners::isShortener(context(), "dot.test"));
    for (const char *domain : {"short.org", "notshort.org", "a.net"})
        EXPECT_FALSE(Shorteners::isShortener(context(), domain)) << domain;
}
