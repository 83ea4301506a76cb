#include "tests/support/Testing.h"

TEST(URL, ValidLinksComeBackByteForByte) {
    for (const char *link : {
             "https://bucket.test/a%2fb/%7euser/%41?X-Sig=a%2Bb%3d&empty=&flag#frag/?x",
             "HTTPS://WWW.Example.COM:443/./a/../b//",
             "http://[2001:DB8::1]:8080/",
             "https://us%40er:pa:ss@host.test:/?",
             "mailto:a+b@example.com?subject=Hi%20there&cc=c@d.test",
             "tel:+1-800-555-0123;ext=7",
             "nadrix://launchApplication.nadrix.internal?appid=x",
             "https://*.example.com/**/a*",
             "https://a.test/?q=$(id)&r='x'#",
             "file:///tmp/%FF",
             "magnet:?xt=urn:btih:abc",
             "example.com/no/scheme",
         })
        EXPECT_EQ(url(link).absoluteString(), link);
}

TEST(URL, ForbiddenCharactersAreEncodedOnce) {
    const std::pair<const char *, const char *> cases[] = {
        {"https://a.test/my file%20x?q=a b|c", "https://a.test/my%20file%20x?q=a%20b%7Cc"},
        {"https://a.test/ü\\?100%&a[]=%zz", "https://a.test/%C3%BC%5C?100%25&a%5B%5D=%25zz"},
        {"https://a.test/#one#two%2", "https://a.test/#one%23two%252"},
        {"https://WWW.Bücher.de/", "https://WWW.xn--bcher-kva.de/"},
        {"https://*.bücher.de", "https://*.xn--bcher-kva.de"},
        {"ssh://me@work@host.test", "ssh://me%40work@host.test"},
    };
    for (const auto &[given, expected] : cases) {
        EXPECT_EQ(url(given).absoluteString(), expected);
        EXPECT_EQ(url(expected).absoluteString(), expected);
    }
}

TEST(URL, MalformedSchemeHostOrPortIsNoURL) {
    for (const char *text : {"", "://a.test", "1x://a.test", "ht tp://a.test", "https://a b.test/", "https://[::1/",
                             "https://[nonsense]/", "https://a.test:80a/", "https://a.test:-1/", "https://a%zz/"})
        EXPECT_FALSE(URL::parse(text)) << text;
}

TEST(URLComponents, GivesDecodedPartsAndTellsAbsentFromEmpty) {
    const URL link = url("https://m%C3%A9:@xn--bcher-kva.de:8443/a%20b?x=1+2%26&flag&y=#");
    const URLComponents &parts = link.components();
    EXPECT_EQ(parts.user(), "mé");
    EXPECT_EQ(parts.password(), "");
    EXPECT_EQ(parts.host(), "bücher.de");
    EXPECT_EQ(link.host(), "xn--bcher-kva.de");
    EXPECT_EQ(parts.port(), 8443);
    EXPECT_EQ(parts.path(), "/a b");
    EXPECT_EQ(parts.fragment(), "");
    EXPECT_EQ(parts.queryItems(), (QList<URLQueryItem>{{"x", "1+2&"}, {"flag", std::nullopt}, {"y", ""}}));
    EXPECT_EQ(url("mailto:a@b.test").components().query(), std::nullopt);
    EXPECT_EQ(url("http://[::1]/").host(), "::1");
}

TEST(URLComponents, NoValueSpillsIntoAnotherPart) {
    URLComponents parts = url("https://a.test:1/%7e").components();
    parts.setScheme("bad:");
    parts.setPort(-1);
    parts.setHost("evil.test/#");
    parts.setPercentEncodedQueryItems({{"a&b=", "c&d=%41%#"}});
    EXPECT_EQ(parts.string(), "https://evil.test%2F%23:1/%7e?a%26b%3D=c%26d=%41%25%23");

    const QString inner = "https://b.test/?a=%20&b=+#c";
    parts.setQueryItems({{"url", inner}});
    EXPECT_EQ(url(*parts.string()).components().queryItems()->first().value, inner);

    parts.setPath("relative");
    EXPECT_EQ(parts.string(), std::nullopt);
}

TEST(URL, FilesAreShownAsPaths) {
    const URL file = URL::fromFilePath(homePath("a/../100% #1?.txt"));
    EXPECT_EQ(url(file.absoluteString()).path(), homePath("a/../100% #1?.txt"));
    EXPECT_EQ(file.userFriendlyRepresentation(), "~/100% #1?.txt");
    EXPECT_EQ(URL::fromFilePath(QDir::homePath() + "2/x").userFriendlyRepresentation(), QDir::homePath() + "2/x");
    EXPECT_EQ(url("file:///tmp/%FF").fileSystemPath(), "/tmp/\xff");
}
