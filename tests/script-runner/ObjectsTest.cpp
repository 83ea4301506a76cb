#include "tests/script-runner/Trindle.h"

TEST(ScriptURL, ReadsItsParts) {
    const QString parts = "url.protocol, url.username, url.password, url.host, url.hostname, url.port, url.pathname, "
                          "url.search, url.fragment, url.fragement";
    const QString items = "...['a', 'flag', 'A'].flatMap((n) => [p.get(n), p.getAll(n), p.has(n)]), p.keys()";
    const std::array<QString, 3> cases[] = {
        {"https://a%40b:p%20w@h.test:80/a%20b?q=%26+#f%20", parts,
         "'https' 'a@b' 'p w' 'h.test:80' 'h.test' '80' '/a%20b' 'q=&+' 'f ' 'f '"},
        {"mailto:a@b.test", parts, "'mailto' - - - - - 'a@b.test' - - -"},
        {"x://@h?#", parts, "'x' '' - 'h' 'h' - '' '' '' ''"},
        {"https://h:443", "url.host, url.port", "'h' -"},
        {"HTTP://h:80", "url.host, url.protocol", "'h' 'HTTP'"},
        {"//h:8", "url.host", "'h'"},
        {"x://h:8", "(url.hostname = null, url.host)", "':8'"},
        {"x://h/a", "url.href, (url.pathname = 'b', url.href), (url.pathname = '/b', url.href)",
         "'x://h/a' - 'x://h/b'"},
        {"x:?a=%26+&flag&a=2", items, "'%26+' ['%26+','2'] true - [] true - [] false ['a','flag']"},
        {"x:?a&a=2", "p.get('a'), p === url.searchParams", "- false"},
        {"x:y", items, "- - false - - false - - false []"},
        // Names read as the chooser reads them, and the path that the browser requests.
        {"ssh://XN--bcher-kva.example/", "url.hostname", "'b\u00FCcher.example'"},
        {"https://xn--a.test/", "url.hostname", "'xn--a.test'"},
        {"https://h.test/a/%2e%2E/b/.", "url.pathname, (url.pathname = '/x/../y/.%2e/z', url.href)",
         "'/b/' 'https://h.test/z'"},
    };
    for (const auto &[link, expressions, values] : cases)
        EXPECT_EQ(perform(urlTask("const p = url.searchParams;" + logging(expressions), link)).consoleLog, values);
}

TEST(ScriptURL, ChangesItsParts) {
    const std::pair<QString, QString> cases[] = {
        {"url.href = 'x:y z'", "x:y%20z"},
        {"url.protocol = 'FTP'", "FTP://u:p@h:8/a?q#f"},
        {"url.protocol = ''", "//u:p@h:8/a?q#f"},
        {"url.host = ':n:+9'", "http://u:p@n:9/a?q#f"},
        {"url.host = 'n:'", "http://u:p@n:8/a?q#f"},
        {"url.host = ':99'", "http://u:p@99:8/a?q#f"},
        {"url.host = 'n:9:9'", "http://u:p@n/a?q#f"},
        {"url.host = '[::1]:9'; url.host = url.host", "http://u:p@[::1]:9/a?q#f"},
        {"url.host = null", "http://u:p@:8/a?q#f"},
        {"url.hostname = 'n/@x'", "http://u:p@n%2F%40x:8/a?q#f"},
        {"url.port = 443", "http://u:p@h:443/a?q#f"},
        {"url.port = ' 9'", "http://u:p@h/a?q#f"},
        {"url.port = '9223372036854775808'", "http://u:p@h/a?q#f"},
        {"url.port = -1; url.protocol = 'x:'; url.host = '::'; url.searchParams = {}", "http://u:p@h:8/a?q#f"},
        {R"(url.pathname = '/%41%?\0\ud800')", "http://u:p@h:8/%41%25%3F%00%EF%BF%BD?q#f"},
        {"url.search = '?a b#%'; url.fragement = 'ü'; url.username = 'a@'; url.password = '/'",
         "http://a%40:%2F@h:8/a??a%20b%23%25#%C3%BC"},
        {"url.search = url.fragment = url.username = url.password = url.port = url.pathname = ''", "http://:@h?#"},
        {"url.search = url.username = url.port = null; url.fragment = url.password = url.pathname = undefined",
         "http://h"},
    };
    for (const auto &[script, link] : cases)
        EXPECT_EQ(rewritten(script, "http://u:p@h:8/a?q#f"), link) << qPrintable(script);
}

TEST(ScriptURL, ChangesItsQuery) {
    const std::array<QString, 3> cases[] = {
        {"x:y", "p.delete('a')", "x:y"},
        {"x:y", "p.set('a', 1); p.append('a', '%20'); p.append('b')", "x:y?a=1&a=%20&b="},
        {"x:y?a=1&b=%7e+&a&c", "p.set('a', 2)", "x:y?b=%7e+&c&a=2"},
        {"x:y?a=1", "p.delete('a')", "x:y?"},
        {"x:y", "p.append('a&b=', 'c&d=#%')", "x:y?a%26b%3D=c%26d=%23%25"},
        {"x:y", "p.set('a b', 1); p.set('a b', 2)", "x:y?a%20b=2"},
        {"x:y?a=1&b=2&c&a=3", "url.searchParams = p", "x:y?a=1&a=3&b=2"},
        {"x:y?a=1", "url.href = 'n:m?b=2'; p.append('c', 3)", "n:m?b=2&c=3"},
    };
    for (const auto &[link, script, expected] : cases)
        EXPECT_EQ(rewritten("const p = url.searchParams;" + script, link), expected) << qPrintable(script);
}

TEST(ScriptURL, AnUntouchedLinkComesBackByteForByte) {
    QStringList links{"HTTPS://Us%65r@EXAMPLE.test:08443/a/.../%7e%2f//?b=%ff+&&=&a#%2F",
                      "https://xn--bcher-kva.test?#", "file:///tmp/%E4%20x", "http://[::1]:8080", "tel:+1-555;ext=2"};
    for (const QString &link : links)
        EXPECT_EQ(rewritten("url.host + url.search + url.searchParams.keys()", link), link);
    links << ""
          << "http://[x";
    EXPECT_EQ(perform(ruleTask("", links)).taskRule->urls, links);
}

TEST(ScriptContext, ShowsTheRequest) {
    const std::pair<QString, QString> cases[] = {
        {"ctx.getURLs().map((u) => u.href), ctx.isForPrinting(), ctx.isShareMenu(), ctx.isHandoff(), ctx.getFocusHint()",
         "['https://a.test/','https://b.test/'] false true false 'deep'"},
        {"ctx.getSourceApp().path, ctx.getSourceApp().isShareMenu", "'/usr/bin/mail' false"},
        {"...ctx.getApps().flatMap((a) => [a.name, a.running, a.bundleIdentifier, a.profile, a.privateMode, a.visible])",
         "'Home' true 'test.home' - false true 'Work' false 'test.work' 'Work' true false"},
        {"...['shift', 'option', 'command', 'function', 'control'].map((key) => ctx.getModifiers()[key])",
         "true false false false -"},
        {"ctx.url === ctx.getURLs()[0], ctx.getApps()[1] === ctx.getApps()[1], ctx.getApps() === ctx.getApps(), "
         "ctx.getModifiers() === ctx.getModifiers(), ctx.getSourceApp() === ctx.getSourceApp()",
         "true true false true true"},
        {"(ctx.getModifiers().shift = false, ctx.getModifiers().shift)", "true"},
    };
    for (const auto &[expressions, values] : cases)
        EXPECT_EQ(perform(ruleTask(logging(expressions))).consoleLog, values);

    TrindleTask opposite = ruleTask(logging("ctx.isForPrinting(), ctx.isHandoff(), ctx.getModifiers().option, "
                                            "ctx.getModifiers().command, ctx.getModifiers().function"));
    opposite.taskRule->isForPrinting = true;
    opposite.taskRule->optionPressed = true;
    EXPECT_EQ(perform(opposite).consoleLog, "true false true false false");
}

TEST(ScriptContext, OnlyLinksAndVisibilityChange) {
    const TrindleTask task = ruleTask(R"(
        const [first, second, third] = ctx.getURLs(), [home, work] = ctx.getApps();
        ctx.url.host = "n.test";
        second.searchParams = first.searchParams;
        third.pathname = "no slash";
        home.visible = 0;
        work.visible = "yes";
        work.name = ctx.getSourceApp().path = ctx.url = "x:y";
        ctx.getURLs().push(first);
        ctx.getApps().pop();)",
                                      {"https://a.test/?a=1", "https://b.test/?b=2", "https://c.test/"});
    TrindleTaskRule expected = *task.taskRule;
    expected.urls = QStringList{"https://n.test/?a=1", "https://b.test/?a=1", "https://c.test/"};
    expected.apps[0].visible = false;
    expected.apps[1].visible = true;
    EXPECT_EQ(perform(task).taskRule, expected);
}

TEST(ScriptContext, WithoutLinksEachReadIsDetachedAndViewsKeepItAlive) {
    const TrindleTaskResult result = perform(ruleTask(R"(
        ctx.url.href = "x:y";
        const view = ctx.url.searchParams;
        view.append("a", "1");
        for (let i = 0; i < 50000; ++i) [ctx.url.searchParams, new ArrayBuffer(4096)];)" +
                                                          logging("ctx.url.href, ctx.url.pathname, view.get('a')"),
                                                      {}));
    EXPECT_EQ(result.consoleLog, "- '' '1'");
    EXPECT_EQ(result.taskRule->urls, QStringList());
}
