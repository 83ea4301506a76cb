#include "tests/support/Testing.h"

#include "platform/url/Host.h"
#include "platform/url/PercentEncoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

TEST(URL, ValidLinksComeBackByteForByte) {
    for (const char *link : {
             "https://bucket.test/a%2fb/%7euser/%41?X-Sig=a%2Bb%3d&empty=&flag#frag/?x",
             "HTTPS://WWW.Example.COM:8443/a/...//",
             "http://[2001:db8::1]:8080/",
             "https://us%40er:pa:ss@host.test/?",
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
        {"https://a.test/ü\\?100%&a[]=%zz", "https://a.test/%C3%BC/?100%25&a%5B%5D=%25zz"},
        {"git://a.test/a\\b?c\\", "git://a.test/a%5Cb?c%5C"},
        {"https://a.test/#one#two%2", "https://a.test/#one%23two%252"},
        {"https://WWW.Bücher.de/", "https://www.xn--bcher-kva.de/"},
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

// What arrives and what the rules see are the browser's reading, where a browser would write the link otherwise.
TEST(URL, ArrivesWithTheHostAndPortThatTheBrowserConnectsTo) {
    const struct {
        QString given, arrived, host;
    } cases[] = {
        {"https://example.com:0443/", "https://example.com/", "example.com"},
        {"HTTP://Example.COM:80", "HTTP://Example.COM", "example.com"},
        {"https://h.test:8443/", "https://h.test:8443/", "h.test"},
        {"ssh://h.test:22/", "ssh://h.test:22/", "h.test"},
        {"http://[0:0:0:0:0:0:0:1]:80/", "http://[::1]/", "::1"},
        {"http://[::FFFF:127.0.0.1]/", "http://[::ffff:7f00:1]/", "::ffff:7f00:1"},
        {"http://[1:0:0:2:0:0:0:3]/", "http://[1:0:0:2::3]/", "1:0:0:2::3"},
        // Newer Unicode keeps the capital sharp s a sharp s: another domain than "fass.de".
        {"https://FA\u1E9E.de/", "https://xn--fa-hia.de/", "xn--fa-hia.de"},
        {"https://a%EF%BC%8E.b/", "https://a..b/", "a..b"},
        {"https://a\u3002.b\uFF61/", "https://a..b./", "a..b."},
        {"https://\u2260.test/", "https://xn--1ch.test/", "xn--1ch.test"},
        {"https://-a-.test/", "https://-a-.test/", "-a-.test"},
        {"https://" + QString(70, 'a') + "\u00FC.test/", "https://xn--" + QString(70, 'a') + "-tih.test/",
         "xn--" + QString(70, 'a') + "-tih.test"},
        // Another scheme's host is text: never mapped, and a character the browser keeps is kept.
        {"irc://\uFF45\uFF58.com/", "irc://%EF%BD%85%EF%BD%98.com/", "\uFF45\uFF58.com"},
        {"irc://a\u200Bb\u00ADc\u3002d/", "irc://a%E2%80%8Bb%C2%ADc%E3%80%82d/", "a\u200Bb\u00ADc\u3002d"},
        {"foo://H.Test:0021/", "foo://H.Test:0021/", "H.Test"},
        // An ASCII label that only looks like Punycode is a name like any other.
        {"https://XN--A.test/", "https://xn--a.test/", "xn--a.test"},
        {"https://xn--.test/", "https://xn--.test/", "xn--.test"},
        {"http://0x00000000000000001/", "http://0x00000000000000001/", "0.0.0.1"},
        // What a browser sends as it is in another scheme's host.
        {"sc://a\"b`c{d}%/", "sc://a\"b`c{d}%/", "a\"b`c{d}%"},
        {"sc://a%zz/", "sc://a%zz/", "a%zz"},
        {"foo://a\x01"
         "b/",
         "foo://a%01b/",
         "a\x01"
         "b"},
    };
    for (const auto &[given, arrived, host] : cases) {
        const URL link = url(given);
        EXPECT_EQ(link.absoluteString(), arrived) << qPrintable(given);
        EXPECT_EQ(link.host(), host) << qPrintable(given);
        EXPECT_EQ(url(arrived).host(), host) << qPrintable(given);
    }
    EXPECT_EQ(url("https://h.test:443/").port(), std::nullopt);
    EXPECT_EQ(url("foo://h.test:0021/").port(), 21);
    // What a browser refuses: a bidirectional label that breaks its rule, a joiner out of place, a broken escape,
    // a zone, a port past the last, a name that ends in a number but is no address, however long the number, and
    // credentials or a port without a host.
    for (const char *text :
         {"https://a\u0627.test/", "https://a\u200Db.test/", "https://a%C3.test/", "https://a\uFF1Fb.test/",
          "http://[::1%25eth0]/", "http://[1:2:3:4:5:6:7:8:9]/", "https://h.test:65536/", "https://:443/", "foo://a b/",
          "https://a.999999999999/", "https://a.0x1.1.1.1/", "http://0x1000000000/", "http://example.0x1000000000/",
          "http://1.0xFFFFFFFFFFFFFFFFFFFF/", "sc://@/", "sc://:12/", "javascript://:443", "sc://u:p@:1/x",
          "file://@/tmp"})
        EXPECT_FALSE(URL::parse(text)) << text;
}

TEST(URL, ShowsNamesAsAnAddressBarDoes) {
    const std::pair<const char *, QString> cases[] = {
        {"xn--bcher-kva.de", "b\u00FCcher.de"},
        {"www.xn--fa-hia.de", "www.fa\u00DF.de"},
        {"xn--wgv71a119e.jp", "\u65E5\u672C\u8A9E.jp"},
        {"xn--hxajbheg2az3al.test", "\u03C0\u03B1\u03C1\u03AC\u03B4\u03B5\u03B9\u03B3\u03BC\u03B1.test"},
        // Cyrillic "а" among Latin letters passes for "apple", and a Cyrillic word of Latin look-alikes for "scope".
        {"xn--pple-43d.com", "xn--pple-43d.com"},
        {"xn--e1argc3h.com", "xn--e1argc3h.com"},
        {"xn--80ak6aa92e.com", "xn--80ak6aa92e.com"},
        {"XN--e1afmkfd.xn--p1ai", "\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444"},
        {"xn--a.test", "xn--a.test"},
        {"example.com", "example.com"},
        {"[::1]", "[::1]"},
    };
    for (const auto &[host, shown] : cases)
        EXPECT_EQ(displayedHost(host), shown) << host;
}

// The browser requests the path with its dot segments resolved, in every spelling; nothing else changes.
TEST(URL, ReadsDotSegmentsAsTheBrowserDoes) {
    const std::pair<const char *, const char *> cases[] = {
        {"https://example.com/docs/../admin", "https://example.com/admin"},
        {"https://example.com/docs/%2e%2e/admin", "https://example.com/admin"},
        {"https://example.com/docs/.%2E/admin", "https://example.com/admin"},
        {"https://example.com/docs/%2E./admin", "https://example.com/admin"},
        {"https://example.com/./docs/%2e/.././admin", "https://example.com/admin"},
        {"https://example.com/../../admin?next=/../x#/../y", "https://example.com/admin?next=/../x#/../y"},
        {"http://example.com\\docs\\..\\admin", "http://example.com/admin"},
        {"https://example.com/a/b/..", "https://example.com/a/"},
        {"https://example.com/a/%2e", "https://example.com/a/"},
        {"https://example.com/a//../b", "https://example.com/a/b"},
        {"ws://h.test/a/../b", "ws://h.test/b"},
        {"ftp://h.test/a/%2e%2e/b", "ftp://h.test/b"},
        {"file:///tmp/a/.%2E/b", "file:///tmp/b"},
        // Not dot segments.
        {"https://h.test/a/..%2fb/.../c/.d", "https://h.test/a/..%2fb/.../c/.d"},
    };
    for (const auto &[given, arrived] : cases) {
        EXPECT_EQ(url(given).absoluteString(), arrived) << given;
        EXPECT_EQ(url(given).path(), url(arrived).path()) << given;
    }
}

TEST(URL, ShowsTheLinkWithItsNameAsAnAddressBarDoes) {
    EXPECT_EQ(url("https://me@xn--bcher-kva.de:8443/xn--a?q=xn--b").displayString(),
              "https://me@b\u00FCcher.de:8443/xn--a?q=xn--b");
    EXPECT_EQ(url("https://xn--e1argc3h.com/").displayString(), "https://xn--e1argc3h.com/");
    EXPECT_EQ(url("mailto:a@xn--bcher-kva.de").displayString(), "mailto:a@xn--bcher-kva.de");
}

TEST(URLComponents, GivesDecodedPartsAndTellsAbsentFromEmpty) {
    const URL link = url("https://m%C3%A9:@xn--bcher-kva.de:8443/a%20b?x=1+2%26&flag&y=#");
    const URLComponents &parts = link.components();
    EXPECT_EQ(parts.user(), "mé");
    EXPECT_EQ(parts.password(), "");
    EXPECT_EQ(parts.host(), "bücher.de");
    // One reader of names for scripts and the chooser, whatever the letter case of the prefix.
    EXPECT_EQ(url("ssh://XN--bcher-kva.de").components().host(), "bücher.de");
    EXPECT_EQ(url("https://xn--fa-hia.de").components().host(), "fa\u00DF.de");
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
    parts.setHost("a.test");
    parts.setQueryItems({{"url", inner}});
    EXPECT_EQ(url(*parts.string()).components().queryItems()->first().value, inner);

    parts.setPath("relative");
    EXPECT_EQ(parts.string(), std::nullopt);
}

TEST(URL, FilesAreShownAsPaths) {
    const URL file = URL::fromFilePath(homePath("a/../100% #1?.txt"));
    EXPECT_EQ(url(file.absoluteString()).path(), homePath("100% #1?.txt"));
    EXPECT_EQ(file.userFriendlyRepresentation(), "~/100% #1?.txt");
    EXPECT_EQ(URL::fromFilePath(QDir::homePath() + "2/x").userFriendlyRepresentation(), QDir::homePath() + "2/x");
    EXPECT_EQ(url("file:///tmp/%FF").fileSystemPath(), "/tmp/\xff");
}

namespace {

/// A browser's own URL parser, in Node.js: the parts it reads in each text, or null where it refuses one.
QJsonArray readByBrowser(const QStringList &texts) {
    // Escaped, so that half a surrogate pair reaches it as it is.
    QString list;
    for (const QString &text : texts) {
        QString escaped;
        for (const QChar character : text)
            escaped += QString("\\u%1").arg(character.unicode(), 4, 16, QChar('0'));
        list += (list.isEmpty() ? "[\"" : ",\"") + escaped + '"';
    }
    const ProcessResult result = run({"node", sourcePath("tests/support/browser/read-urls.js")}, (list + ']').toUtf8());
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return QJsonDocument::fromJson(result.standardOutput).array();
}

/// The part with every escape decoded that stands for a character without structure there, and a stray "%"
/// escaped, so that two spellings of one meaning compare equal.
QByteArray meaning(const QString &part, std::string_view structural) {
    const QByteArray bytes = part.toUtf8();
    QByteArray result;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (!isEscapeAt(bytes, index)) {
            result += bytes[index] == '%' ? QByteArray("%25") : QByteArray(1, bytes[index]);
            continue;
        }
        const char byte = char(bytes.mid(index + 1, 2).toInt(nullptr, 16));
        const bool isStructure = byte == '%' || structural.find(byte) != std::string_view::npos;
        result += isStructure ? '%' + bytes.mid(index + 1, 2).toUpper() : QByteArray(1, byte);
        index += 2;
    }
    return result;
}

} // namespace

TEST(URL, MeansToTheRulesAndTheBrowserWhatItMeansToABrowser) {
    if (QStandardPaths::findExecutable("node").isEmpty())
        GTEST_SKIP() << "Node.js is not installed, so there is no browser's URL parser to compare with";
    const QStringList givens{
        "https://example.com\\@evil.test/",
        "https://u@h.test\\x@evil.test",
        "https://h.test/a\tb",
        "https://h.test/a\n",
        "http://ho\tst/",
        " https://h.test/",
        "\n\thttps://h.test/lead",
        "https://h.test/\t",
        QString::fromUtf8("\x01\x1f https://h.test/x \x7f"),
        "https://h.test/?q=a\r\nb#f\tg",
        "ht\ttp://h.test/",
        "http:\\\\www.example.com\\foo",
        "HTTPS:/h.test/one",
        "https:h.test/none",
        "https:////h.test/many",
        "http:/\\/h.test/mixed",
        "https:\\\\h.test",
        "https://h.test:8080\\path",
        "https://h.test/a\\b?c\\d#e\\f",
        "ftp://h.test\\dir\\file",
        "ws://h.test\\socket",
        "wss://h.test:444/x",
        "file:\\\\\\tmp\\x",
        "file:///tmp/a b",
        "file://localhost/etc/hosts",
        "file:/tmp/x",
        // Hosts
        "https://a{b}.test/",
        "https://a\"b`c.test/",
        "https://*.example.com/",
        "https://h_t.test./",
        "https://ex%61mple.com/",
        "https://b%C3%BCcher.de/",
        QString::fromUtf8("https://BÜCHER.de/"),
        QString::fromUtf8("https://ｅｘａｍｐｌｅ.com/"),
        QString::fromUtf8("https://a。test/"),
        QString::fromUtf8("https://ex\u00ADample.com/"),
        QString::fromUtf8("https://faß.de/"),
        "https://xn--bcher-kva.de/",
        "http://[2001:db8::1]:8080/p",
        "HTTP://H.TEST/UPPER",
        "http://0x7f.1/",
        "http://2130706433/",
        "http://127.1/",
        "http://127.0.0.1./",
        "http://0x100000000/",
        "http://0x1000000000/",
        "http://example.0x1000000000/",
        "http://0x00000000000000001/",
        "http://1.0x00000000000000ff/",
        "https://XN--bcher-KVA.de/",
        "https://xn--a.test/",
        "https://%68.test/",
        "http://example.com:80\\@evil.test",
        "HtTpS:\\\\h.test\\x",
        "https://0300.0250.1.1/",
        "https://1.2.3.4.5/",
        "https://h.1/",
        "https://a b.test/",
        "https://a%zz/",
        "https://a^b.test/",
        "https://a|b.test/",
        // Authority
        "https://user:pa ss@h.test/",
        "https://a@b@h.test/",
        "https://user%40x:p%3Aw@h.test/",
        "https://h.test:0443/",
        "https://h.test:/",
        "http://h.test:80/",
        "https://h.test:65535/",
        "https://h.test?x",
        "ssh://me@work@host.test",
        // Path, query and fragment
        "https://h.test/a b|c^d`e{f}g\"h<i>j",
        QString::fromUtf8("https://h.test/ü/%zz/100%"),
        QString::fromUtf8("https://h.test/?a=b c&d=ü&e=%&f=\\|'"),
        "https://h.test/#a b#c\\d`",
        "https://h.test/a/../b/./c",
        "https://h.test/a/%2e%2e/b",
        "https://h.test/docs/%2E%2e/admin",
        "https://h.test/docs/.%2e/admin?x=/../y#/../z",
        "https://h.test/docs/%2e./x/%2E",
        "http://h.test/a/b/..",
        "HTTP://h.test\\a\\.\\..\\b",
        "ws://h.test/a/./../b",
        "ftp://h.test/../../b",
        "file:///tmp/a/%2e%2e/b",
        "https://h.test/a/..%2fb/.../c",
        "https://h.test/a?b?c#d#e",
        "https://h.test/%41%2F",
        QString::fromUtf8("https://h.test/\xF0\x9F\x98\x80"),
        QString("https://h.test/") + QChar(0xD800) + "x",
        "https://h.test/a%09b",
        // Other schemes
        "mailto:a b@example.com?subject=hi there",
        "tel:+1 800 555",
        "magnet:?xt=urn:btih:abc&dn=a b",
        "nadrix://open?url=https%3A%2F%2Fa.test%2F",
        "javascript:alert(1)",
        "data:text/plain,a b#x",
        "about:blank",
        "sms:+123?body=a b",
        "foo://h.test\\x/y",
        "foo://H.Test/a\\b",
        // Ports: a default one in any spelling is none
        "https://example.com:443/",
        "https://example.com:0443/",
        "https://dark.example.com:443/x",
        "HTTP://example.com:0080",
        "ws://h.test:80/",
        "wss://h.test:00443/",
        "ftp://h.test:21/",
        "https://h.test:80/",
        "https://h.test:08443/",
        "https://h.test:65536/",
        "https://h.test:1a/",
        "foo://h.test:80/",
        "foo://h.test:0021/x",
        "foo://h.test:/x",
        // IPv6 addresses in their one form
        "http://[0:0:0:0:0:0:0:1]/",
        "http://[0:0::1]:8080/",
        "http://[2001:DB8:0:0:1:0:0:1]/",
        "http://[1:0:0:2:0:0:0:3]/",
        "http://[::FFFF:127.0.0.1]/",
        "http://[::]/",
        "http://[1::]/",
        "foo://[0:0:0:0:0:0:0:1]/",
        "http://[::1%25eth0]/",
        "http://[1:2:3:4:5:6:7:8:9]/",
        "http://[::1.2.3]/",
        "http://[::1]x/",
        // Hosts of other schemes are kept, never mapped
        QString::fromUtf8("irc://ｅｘａｍｐｌｅ.com/"),
        QString::fromUtf8("irc://a\u200Bb.test/"),
        QString::fromUtf8("irc://a\u00ADb.test/"),
        QString::fromUtf8("irc://a。b/"),
        QString::fromUtf8("foo://BÜCHER.de/"),
        "foo://a\"b{c}`d/",
        "sc://a%/",
        "sc://a{b}%41/",
        "sc://@/",
        "sc://u@/",
        "sc://:12/",
        "sc://u:p@:1/x",
        "javascript://:443",
        "foo://a%zz/",
        "foo://a\x01"
        "b\x7f/",
        "foo://ex%61mple/",
        "foo://a b/",
        "foo://a<b/",
        // International names
        QString::fromUtf8("https://≠.test/"),
        QString::fromUtf8("https://a≠b.test/"),
        QString::fromUtf8("https://") + QString(70, QChar(u'a')) + QString::fromUtf8("ü.test/"),
        "https://a..b/",
        "https://.a.test/",
        "https://a%EF%BC%8E.b/",
        "https://a%EF%BC%8E%EF%BC%8Eb/",
        QString::fromUtf8("https://a。.b/"),
        QString::fromUtf8("https://。a/"),
        QString::fromUtf8("https://a．b。c｡d/"),
        QString::fromUtf8("https://Ｂücher.de/"),
        "https://xn--1ch.test/",
        "https://xn--a.test/",
        "https://-a-.test/",
        "https://ab--c.test/",
        QString::fromUtf8("https://a\u200Db.test/"),
        QString::fromUtf8("https://\u0627\u0644\u0639\u0631\u0628\u064A\u0629.test/"),
        QString::fromUtf8("https://a\uFFFDb.test/"),
        "https://a%C3.test/",
        QString::fromUtf8("https://a？b.test/"),
    };
    // A browser refuses these, where the Standard passes them as they are.
    const QStringList laterStandard{"https://xn--a.test/"};
    QStringList arrived;
    for (const QString &given : givens) {
        const auto link = URL::parse(given);
        arrived.append(link ? link->absoluteString() : QString());
    }
    const QJsonArray browser = readByBrowser(givens), again = readByBrowser(arrived);
    ASSERT_EQ(browser.size(), givens.size());

    int compared = 0;
    for (qsizetype index = 0; index < givens.size(); ++index) {
        const QJsonObject meant = browser[index].toObject(), read = again[index].toObject();
        if (browser[index].isNull()) {
            if (!laterStandard.contains(givens[index])) {
                EXPECT_EQ(arrived[index], QString()) << "refused by the browser: " << qPrintable(givens[index]);
            }
            continue;
        }
        ++compared;
        const std::string context = "given " + QJsonDocument(QJsonArray{givens[index]}).toJson().toStdString() +
                                    "arrived " + arrived[index].toStdString();
        if (again[index].isNull()) {
            ADD_FAILURE() << "refused or unreadable: " << context;
            continue;
        }
        for (const char *part : {"scheme", "port"})
            EXPECT_EQ(read[part].toString(), meant[part].toString()) << part << ' ' << context;
        // Another scheme's host is text, in which an escape means what it stands for.
        const bool isSpecial = QStringList{"http:", "https:", "ws:", "wss:", "ftp:", "file:"}.contains(meant["scheme"]);
        const QString readHost = read["hostname"].toString(), meantHost = meant["hostname"].toString();
        EXPECT_EQ(readHost, meantHost) << "hostname " << context;
        const auto port = url(arrived[index]).port();
        EXPECT_EQ(port ? QString::number(*port) : QString(), meant["port"].toString()) << context;
        const std::pair<const char *, std::string_view> parts[] = {
            {"username", ":@/"}, {"password", ":@/"}, {"path", "/?#;"}, {"query", "&=+#;"}, {"fragment", ""}};
        for (const auto &[part, structural] : parts) {
            EXPECT_EQ(meaning(read[part].toString(), structural), meaning(meant[part].toString(), structural))
                << part << ' ' << context;
        }
        // What the rules see: the very host in a special scheme, the decoded text in another. A file's host means
        // nothing to them, as they look at its path.
        const QString host = meantHost.startsWith('[') ? meantHost.mid(1, meantHost.size() - 2) : meantHost;
        if (meant["scheme"] != "file:") {
            EXPECT_EQ(url(arrived[index]).host(), isSpecial ? host : percentDecoded(host)) << context;
        }
        // And the path that the browser requests, dot segments resolved.
        if (isSpecial) {
            const QString path = url(arrived[index]).path();
            EXPECT_EQ(path.isEmpty() ? "/" : path, percentDecoded(meant["path"].toString())) << context;
        }
    }
    EXPECT_GT(compared, givens.size() * 3 / 4);
}
