/*
 * Pins the pattern language of matches() with tables of links that must and must not fit a
 * pattern. The loop under each table turns every link into a URL and compares the verdict with the
 * list the link came from. What a pattern is held against depends on the link: host, port, path,
 * query and fragment for web links, the address for mailto, the number for tel and the path for
 * files. Further tests cover very long links and the clean-up done by normalizedDomainPattern.
 */
#include "app/routing/Patterns.h"
#include "tests/support/Testing.h"

TEST(Patterns, MatchExactlyTheirLinks) {
    const struct {
        // Surrounding white space is ignored, and a pattern of nothing else matches no link. Each
        // query parameter named must occur, in any order and among others: for "q=*&lang=e?" the
        // link "lang=de&lang=es&q=1" fits through its second lang, while "lang=eng" is one
        // character too long.
        QString pattern;
        // Dot segments are resolved before comparing, also when escaped: /docs/%2e%2e/admin is
        // /admin. An escaped slash does not separate segments, so /docs/..%2fadmin stays below
        // /docs. Without an @ the pattern is held against the domain of a mail address, with one
        // against the whole address.
        QStringList matching, others;
    } cases[] = {
        {" ", {}, {"https://example.com", "file:///", "tel:", "mailto:a@b"}},
        // A default port, in any spelling, is no port at all.
        {" example.com\n",
         {"https://example.com", "http://WWW.Example.COM/a/b?c=d#e", "https://example.com./", "ssh://me@example.com",
          "https://example.com:443", "https://example.com:0443/", "http://example.com:80/", "wss://example.com:443"},
         {"https://a.example.com", "https://www.www.example.com", "https://example.com:8443", "https://com",
          "http://example.com:443", "ssh://example.com:22", "https://notexample.com", "https://example.com.evil.org",
          "https://example.com@evil.org", "zed:example.com"}},
        {"www.example.com", {"https://www.example.com"}, {"https://example.com", "https://www.www.example.com"}},
        {"*.example.com/path/*",
         {"https://a.example.com/path/", "https://www.a.example.com/path/b", "https://example.com/PATH/b/c?d=e#f",
          "https://dark.example.com:443/path/x"},
         {"https://a.example.com:8080/path/b", "https://a.example.com", "https://a.example.com/",
          "https://example.com/a/b"}},
        {"*.*.example.com", {"https://a.example.com"}, {"https://example.com"}},
        {"ex*.com", {"https://example.com"}, {"https://ex.ample.com"}},
        {"bücher.example/ä*", {"https://xn--bcher-kva.example/%C3%84pfel"}, {"https://bucher.example/%C3%A4"}},
        {"example.com:*", {"https://example.com", "https://example.com:8080"}, {"https://example.org:8080"}},
        {"example.com:443",
         {"https://example.com", "http://example.com:443"},
         {"http://example.com", "zed://example.com"}},
        {"example.com:22", {"ssh://example.com"}, {"ssh://example.com:2222"}},
        {"[::1]:8080",
         {"http://[::1]:8080/", "http://[0:0:0:0:0:0:0:1]:8080/"},
         {"http://[::2]:8080/", "http://[::1]/"}},
        // An IPv6 address in any of its spellings.
        {"[::1]", {"http://[0:0:0:0:0:0:0:1]/", "https://[0::1]:443/", "http://[::0.0.0.1]/"}, {"http://[::1]:8080/"}},
        {"[2001:db8::a]:*",
         {"http://[2001:DB8:0:0:0:0:0:A]:81/", "http://[2001:db8::0:a]"},
         {"http://[2001:db8::a:0]"}},
        {"example.com:x", {}, {"https://example.com"}},
        {"e.com/", {"https://e.com", "https://e.com/"}, {"https://e.com/a"}},
        {"e.com/a", {"https://e.com/a/", "https://e.com//a"}, {"https://e.com/a/b", "https://e.com/ab"}},
        {"e.com/a/*/b", {"https://e.com/a/x/b"}, {"https://e.com/a/b", "https://e.com/a/x/y/b"}},
        {"e.com/a/**/b", {"https://e.com/a/b", "https://e.com/a/b/y/b"}, {"https://e.com/a/b/c"}},
        {"e.com/*/b", {"https://e.com", "https://e.com/a/b"}, {"https://e.com/a"}},
        {"e.com?q=*&lang=e?",
         {"https://e.com/a?x=1&LANG=en&q", "https://e.com?lang=de&lang=es&q=1"},
         {"https://e.com", "https://e.com?q=1", "https://e.com?q=1&lang=eng"}},
        {"e.com#top*", {"https://e.com/#Topic"}, {"https://e.com", "https://e.com#stop"}},
        {"example.com", {"MAILTO:a@example.com?subject=x@y"}, {"mailto:example.com", "mailto:a@b.example.com"}},
        {"us?r@*.com", {"mailto:User@a.b.com"}, {"mailto:other@a.com", "mailto:user@a.org"}},
        {"+1800*", {"tel:+1800", "tel:+1800555"}, {"tel:1800555"}},
        // Separators count as written, escaped or not, on either side.
        {"+44 20 *",
         {"tel:+44 20 7946", "tel:+44%2020%207946", "tel:+44%20%32%30%207946"},
         {"tel:+442079460000", "tel:+44-20-7946", "tel:+44%2B20"}},
        {"+44%2020*", {"tel:+44 20 7946"}, {"tel:+4420"}},
        {"ann bee@*.org",
         {"mailto:ann bee@x.org", "mailto:Ann%20Bee@x.org?subject=a b"},
         {"mailto:annbee@x.org", "mailto:ann%2Bbee@x.org"}},
        {"bücher.example", {"mailto:a@bücher.example", "mailto:a@b%C3%BCcher.example"}, {"mailto:a@bucher.example"}},
        // A rule sees the path that the browser requests.
        {"e.com/admin/*",
         {"https://e.com/docs/../admin/x", "https://e.com/docs/%2E%2e/admin", "https://e.com/docs/.%2e/admin",
          "https://e.com/docs/%2e./admin/", "http://e.com/a/b/../../admin/./x/..", "wss://e.com/x/%2e%2e/admin",
          "ftp://e.com/../admin/f"},
         {"https://e.com/docs/..%2fadmin", "https://e.com/docs/.../admin", "https://e.com/a?x=/../admin"}},
        {"e.com/docs/*", {"https://e.com/docs/a/./b"}, {"https://e.com/docs/../admin", "https://e.com/docs/%2e%2E/x"}},
        {"/home/me/Downloads/*", {"file:///home/me/x/../Downloads/a.pdf"}, {"file:///home/me/Downloads/%2e%2e/a"}},
        {"/home/me/My Files/*.pdf",
         {"file:///home/me/my%20files/a.PDF", "file:///home/me/My%20Files/.pdf"},
         {"file:///home/me/a.pdf", "file:///home/me/My%20Files/a/b.pdf"}},
        {"/home/*", {"file:///home/a"}, {"file:///home", "file:///home/a/b"}},
        {"**/?.txt", {"file:///a.txt", "file:///a/b/%F0%9F%99%82.txt"}, {"file:///ab.txt"}},
        {"*", {"file:///a/b", "https://a.b.c/d", "mailto:a@b.c", "tel:1"}, {"https://a.b.c:1"}},
    };
    for (const auto &[pattern, matching, others] : cases) {
        // A link expects a match exactly when it stands in the first list, so one entered in both
        // by mistake would have to match both times.
        for (const QString &link : matching + others)
            EXPECT_EQ(matches(url(link), pattern), matching.contains(link)) << qPrintable(pattern + " on " + link);
    }
}

// No time is measured; a matcher that backtracks over every star shows itself by not finishing.
// The links hold no "b", so each pattern fails only at its end, after all the ways to place the
// stars have been ruled out.
TEST(Patterns, HostileLinksDoNotHangTheMatcher) {
    const QString run(100'000, 'a');
    EXPECT_FALSE(matches(url("https://e.com/" + run), "e.com/*a*a*a*a*a*a*a*a*b"));
    // Query values need the same bound as paths.
    EXPECT_FALSE(matches(url("https://e.com/?q=" + run), "e.com?q=*a*a*a*a*a*a*a*a*b"));
    // Here the repetition lies in 50,000 short segments, which puts the load on "**" and not on
    // stars within a segment.
    EXPECT_FALSE(matches(url("file://" + QString("/a").repeated(50'000)), "**/a/**/**/a/**/a/**/a/**/b"));
}

TEST(Patterns, NormalisingDropsOneLowerCaseWebScheme) {
    // Only the outer scheme goes; the second one stays in the pattern.
    EXPECT_EQ(normalizedDomainPattern(" https://http://e.com/\n"), "http://e.com/");
    // The comparison is case-sensitive, so this pattern is left as it was.
    EXPECT_EQ(normalizedDomainPattern("HTTP://e.com"), "HTTP://e.com");
}

// These are the simple cases a user is likely to try. A change to the matcher that breaks a row
// here also changes what users have been told.
TEST(Patterns, TheHelpPageTellsTheTruth) {
    const struct {
        QString pattern;
        // An empty list means that the row checks one side only.
        QStringList matching, others;
    } cases[] = {
        {"example.com",
         {"https://example.com/a/b", "https://www.example.com/", "http://EXAMPLE.com"},
         {"https://mail.example.com/"}},
        {"*.example.com", {"https://example.com", "https://a.b.example.com/x"}, {"https://example.com.au"}},
        {"example.*", {"https://example.com", "https://example.org"}, {"https://example.co.uk"}},
        {"example.com/docs",
         {"https://example.com/docs", "https://example.com/docs/"},
         {"https://example.com/docs/intro"}},
        {"example.com/docs/*",
         {"https://example.com/docs", "https://example.com/docs/a/b"},
         {"https://example.com/documents"}},
        {"example.com/*/issues", {"https://example.com/nadrix/issues"}, {"https://example.com/a/b/issues"}},
        {"example.com/**/issues",
         {"https://example.com/issues", "https://example.com/a/b/issues"},
         {"https://example.com/issues/4"}},
        {"example.com?team=*", {"https://example.com/?x=1&team=a"}, {"https://example.com/?x=1"}},
        {"example.com#inbox*",
         {"https://example.com/#inbox", "https://example.com/#inbox/42"},
         {"https://example.com/"}},
        {"localhost", {"http://localhost/"}, {"http://localhost:3000/"}},
        {"localhost:3000", {"http://localhost:3000/"}, {"http://localhost/", "http://localhost:3001/"}},
        {"localhost:*", {"http://localhost:3000/", "http://localhost/"}, {}},
        {"example.com:443", {"https://example.com/", "https://example.com:443/"}, {"http://example.com/"}},
        {"example.com",
         {"https://example.com:443/", "https://example.com:0443/", "http://example.com:80/"},
         {"ssh://example.com:22/"}},
        {"[::1]", {"http://[0:0:0:0:0:0:0:1]/"}, {}},
        {"127.0.0.1", {"http://0x7f.1/"}, {}},
        {"example.com", {"https://ｅｘａｍｐｌｅ.com/"}, {"irc://ｅｘａｍｐｌｅ.com"}},
        {"example.com", {"mailto:a@example.com"}, {"mailto:a@b.example.com"}},
        {"*@example.com", {"mailto:a@example.com"}, {"mailto:a@b.example.com"}},
        {"*@*.example.com", {"mailto:a@example.com", "mailto:a@b.example.com"}, {"mailto:a@example.org"}},
        {"support@*", {"mailto:support@x.org"}, {"mailto:help@x.org"}},
        {"+1800*", {"tel:+18005550123"}, {"tel:18005550123", "tel:+1-800-555-0123"}},
        {"+44 20*", {"tel:+44 20 7946 0000", "tel:+44%2020%207946%200000"}, {}},
        {"ann bee@*", {"mailto:ann bee@x.org", "mailto:ann%20bee@x.org"}, {}},
        {"example.com/admin",
         {"https://example.com/docs/../admin", "https://example.com/docs/%2e%2e/admin", "https://example.com/./admin"},
         {"https://example.com/docs/..%2fadmin"}},
        {"example.com/docs/*", {}, {"https://example.com/docs/../admin"}},
        {"/home/me/Downloads/*", {"file:///home/me/Downloads/a.pdf"}, {"file:///home/me/Downloads/a/b.pdf"}},
        {"/home/me/Projects/**", {"file:///home/me/Projects", "file:///home/me/Projects/a/b"}, {}},
        {"/home/me/Projects/**/*.md",
         {"file:///home/me/Projects/a.md", "file:///home/me/Projects/a/b/c.md"},
         {"file:///home/me/Projects/a.txt"}},
        {"**/invoice-????.pdf", {"file:///x/y/invoice-2026.pdf"}, {"file:///x/invoice-26.pdf"}},
        {"~/Downloads/*", {}, {"file:///home/me/Downloads/a"}},
    };
    for (const auto &[pattern, matching, others] : cases) {
        for (const QString &link : matching + others)
            EXPECT_EQ(matches(url(link), pattern), matching.contains(link)) << qPrintable(pattern + " on " + link);
    }
}
