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
