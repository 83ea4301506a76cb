#include "platform/pasteboard/Pasteboard.h"

#include "tests/support/Testing.h"

#include <QClipboard>

namespace {

/// Another program takes the selection.
void offer(const QString &selection, const QString &type, const QByteArray &contents) {
    const QString file = writeFile(homePath("offered"), contents);
    bool changed = false;
    const QObject guard;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &guard, [&] { changed = true; });
    run({"sh", "-c", R"(xclip -selection "$0" -t "$1" "$2" >/dev/null 2>&1)", selection, type, file});
    ASSERT_TRUE(waitUntil([&] { return changed; }));
}

QByteArray pasted(const QString &type) {
    return run({"xclip", "-selection", "clipboard", "-o", "-t", type}).standardOutput;
}

/// Stands for the applications of the desktop.
bool isOpenable(const QString &scheme) {
    return QStringList{"tel", "magnet", "nadrix"}.contains(scheme.toLower());
}

QStringList read(Pasteboard::Kind kind = Pasteboard::Kind::general) {
    QStringList texts;
    for (const URL &link : Pasteboard::readURLs(kind, isOpenable))
        texts.append(link.absoluteString());
    return texts;
}

TEST(Pasteboard, FindsLinksInText) {
    const std::pair<const char *, QStringList> cases[] = {
        {"nothing in notes.md or setup.py", {}},
        {"https://b.test/%7e \n https://a.test https://b.test/%7e", {"https://b.test/%7e", "https://a.test"}},
        {"(https://a.test/x_(y)), or <https://b.test>", {"https://a.test/x_(y)", "https://b.test"}},
        {"Slides: https://a.test", {"https://a.test"}},
        {"tel:123, then https://a.test/x.", {"tel:123", "https://a.test/x"}},
        {"see https://sel.test/x, and www.example.com.", {"https://sel.test/x", "http://www.example.com"}},
        {"(magnet:?xt=urn:a) or nadrix://open?url=b;", {"magnet:?xt=urn:a", "nadrix://open?url=b"}},
        {"www.a.test/p, example.com! me@example.org",
         {"http://www.a.test/p", "http://example.com", "mailto:me@example.org"}},
        // A word before a colon is prose unless something opens its scheme or "//" follows.
        {"Re:Meeting notes at https://a.test/agenda", {"https://a.test/agenda"}},
        {"Status:done TODO:fix key:value Note: TEL:+1 ftp://x.test", {"TEL:+1", "ftp://x.test"}},
        {"odd://h.test/a, Odd:thing", {"odd://h.test/a"}},
        // Quotes of every language, either way round.
        {"„https://a.test/y“ «https://b.test/» »https://c.test/« 「https://d.test/」 ‚tel:1‘",
         {"https://a.test/y", "https://b.test/", "https://c.test/", "https://d.test/", "tel:1"}},
        {"“https://e.test/x”. ‹https://f.test›", {"https://e.test/x", "https://f.test"}},
    };
    for (const auto &[text, links] : cases) {
        QGuiApplication::clipboard()->setText(text);
        EXPECT_EQ(read(), links) << text;
    }
}

// A link starts where its scheme starts and ends where a reader of the script around it sees it end.
TEST(Pasteboard, FindsLinksInProseOfEveryScript) {
    const std::pair<const char *, QStringList> cases[] = {
        {"请访问https://a.test/agenda。", {"https://a.test/agenda"}},
        {"詳細はhttps://a.test/xを参照", {"https://a.test/x"}},
        {"자세한 내용은https://a.test/x 참조", {"https://a.test/x"}},
        {"詳しくは「https://a.test/agenda」をご覧ください。", {"https://a.test/agenda"}},
        {"见https://a.test/a、https://a.test/b，或https://a.test/c！好吗？https://a.test/d？",
         {"https://a.test/a", "https://a.test/b", "https://a.test/c", "https://a.test/d"}},
        {"地址：https://a.test/x：（https://a.test/y）《https://a.test/z》【https://a.test/w】〈https://a.test/v〉",
         {"https://a.test/x", "https://a.test/y", "https://a.test/z", "https://a.test/w", "https://a.test/v"}},
        {"راجع https://a.test/ar، ثم https://a.test/q؟", {"https://a.test/ar", "https://a.test/q"}},
        {"देखें https://a.test/hi। फिर https://a.test/x॥", {"https://a.test/hi", "https://a.test/x"}},
        {"ดูที่https://a.test/thครับ", {"https://a.test/th"}},
        // What stands after "/" or "=" may belong to the link, and a bracket that the link opened is its own.
        {"见https://a.test/wiki/日本語 和 https://a.test/?q=東京。",
         {"https://a.test/wiki/%E6%97%A5%E6%9C%AC%E8%AA%9E", "https://a.test/?q=%E6%9D%B1%E4%BA%AC"}},
        {"https://a.test/（注）と https://例え.テスト/ です",
         {"https://a.test/%EF%BC%88%E6%B3%A8%EF%BC%89", "https://xn--r8jz45g.xn--zckzah/"}},
        {"邮件ann@example.com或www.example.com的网站，电话tel:+861012345678。",
         {"mailto:ann@example.com", "http://www.example.com", "tel:+861012345678"}},
        {"⟨https://a.test/m⟩ 〈https://a.test/n〉 ‹https://a.test/o›",
         {"https://a.test/m", "https://a.test/n", "https://a.test/o"}},
        // No scheme begins inside a word of Latin letters.
        {"xhttps://a.test/x caféhttps://b.test/", {"xhttps://a.test/x", "https://b.test/"}},
    };
    for (const auto &[text, links] : cases) {
        QGuiApplication::clipboard()->setText(text);
        EXPECT_EQ(read(), links) << text;
    }
}

TEST(Pasteboard, ReadsWhatOtherProgramsOfferUnaltered) {
    EXPECT_EQ(read(), QStringList());
    offer("clipboard", "text/uri-list", "# comment\r\nhttps://A.test/%7e%41\r\nfile:///a%20b\r\n");
    offer("primary", "UTF8_STRING", "go to https://b.test");
    EXPECT_EQ(read(), (QStringList{"https://A.test/%7e%41", "file:///a%20b"}));
    EXPECT_EQ(read(Pasteboard::Kind::primarySelection), QStringList{"https://b.test"});
}

TEST(Pasteboard, OffersLinksUnalteredAndFilesAsPaths) {
    const URL link = url("https://A.test/%7e%41"), file = URL::fromFilePath("/ä b");
    Pasteboard::copy(link);
    EXPECT_EQ(pasted("text/uri-list"), "https://A.test/%7e%41\r\n");
    EXPECT_EQ(pasted("UTF8_STRING"), "https://A.test/%7e%41");

    Pasteboard::copy(file);
    EXPECT_EQ(pasted("UTF8_STRING"), "/ä b");
    EXPECT_FALSE(pasted("TARGETS").contains("uri-list"));

    Pasteboard::copy({file, link});
    EXPECT_EQ(pasted("text/uri-list"), "file:///%C3%A4%20b\r\nhttps://A.test/%7e%41\r\n");
    EXPECT_EQ(pasted("UTF8_STRING"), "/ä b\nhttps://A.test/%7e%41");
}

} // namespace
