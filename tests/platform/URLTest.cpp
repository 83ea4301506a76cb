#include "tests/support/Testing.h"

#include "platform/url/PercentEncoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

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
        {"https://a.test/ü\\?100%&a[]=%zz", "https://a.test/%C3%BC/?100%25&a%5B%5D=%25zz"},
        {"git://a.test/a\\b?c\\", "git://a.test/a%5Cb?c%5C"},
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
    };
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
        if (browser[index].isNull())
            continue;
        ++compared;
        const std::string context = "given " + QJsonDocument(QJsonArray{givens[index]}).toJson().toStdString() +
                                    "arrived " + arrived[index].toStdString();
        if (again[index].isNull()) {
            ADD_FAILURE() << "refused or unreadable: " << context;
            continue;
        }
        for (const char *part : {"scheme", "hostname", "port"})
            EXPECT_EQ(read[part].toString(), meant[part].toString()) << part << ' ' << context;
        const std::pair<const char *, std::string_view> parts[] = {
            {"username", ":@/"}, {"password", ":@/"}, {"path", "/?#;"}, {"query", "&=+#;"}, {"fragment", ""}};
        for (const auto &[part, structural] : parts) {
            EXPECT_EQ(meaning(read[part].toString(), structural), meaning(meant[part].toString(), structural))
                << part << ' ' << context;
        }
        // A file's host means nothing to the rules, which look at its path.
        const QString host = meant["hostname"].toString();
        if (meant["scheme"] != "file:") {
            EXPECT_EQ(url(arrived[index]).host().toLower(),
                      percentDecoded(host.startsWith('[') ? host.mid(1, host.size() - 2) : host).toLower())
                << context;
        }
    }
    EXPECT_GT(compared, givens.size() * 3 / 4);
}
