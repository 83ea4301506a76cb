#include "tests/script-runner/Trindle.h"

using namespace Qt::StringLiterals;

namespace {

/// The description of a failure, once the rest of the failure contract is checked.
QByteArray failureOf(const ProcessResult &result) {
    const QByteArray prefix = "trindle failed.\n ";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError.left(prefix.size()), prefix);
    return result.standardError.mid(prefix.size());
}

} // namespace

TEST(TrindleProcess, WritesOneCompactResultAndNothingElse) {
    const ProcessResult result = run({"env", "JSC_dumpOptions=1", "LC_ALL=C", trindlePath()},
                                     R"({"script":"'ignored'","taskApp":{"url":"a:b"},"unknown":1})");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, R"({"consoleLog":"","taskApp":{"url":"a:b"}})");
    EXPECT_EQ(result.standardError, "");
}

TEST(TrindleProcess, PrefersTheRuleAndReturnsItWhole) {
    TrindleTask task = ruleTask("console.log(typeof url)");
    task.taskApp = TrindleTaskApp{""};
    const TrindleTaskResult result = perform(task);
    EXPECT_EQ(result.taskRule, task.taskRule);
    EXPECT_FALSE(result.taskApp);
    EXPECT_EQ(result.consoleLog, "undefined");
}

TEST(TrindleProcess, DescribesEachFailure) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", "cannot read input from stdin"},
        {R"({"script":""})", "task has neither taskRule nor taskApp"},
        {urlTask("throw 1", "").encode(), "cannot construct URL"},
        {urlTask("", "http://[x").encode(), "cannot construct URL"},
        {ruleTask("console.log('lost'); throw new Error('boom')").encode(), "Error: boom"},
        {urlTask("throw 'bö\\0m\\ud800'").encode(), "bö\0m\uFFFD"_ba},
        {urlTask("throw null").encode(), "null"},
        {urlTask("throw undefined").encode(), "undefined"},
        {urlTask("throw Symbol()").encode(), "Unknown error"},
        {urlTask("throw { toString() { throw this } }").encode(), "Unknown error"},
        {urlTask("url.host = { toString() { throw 'inner' } }").encode(), "inner"},
        {urlTask("url.pathname = 'x'").encode(), "URL is not valid"},
        {urlTask("url.href = null").encode(), "URL is not valid"},
        {urlTask("url.href = 'http://[x'; throw 'late'").encode(), "URL is not valid\nlate"},
    };
    for (const auto &[input, description] : cases) {
        SCOPED_TRACE(input.constData());
        EXPECT_EQ(failureOf(run({trindlePath()}, input)), description);
    }
}

TEST(TrindleProcess, BadInputAndBadScriptsNeverEndInASignal) {
    const std::pair<QByteArray, const char *> cases[] = {
        {ruleTask("").encode().chopped(9), "not valid JSON"},
        {QByteArray(200000, '['), "not valid JSON"},
        {"{\"script\":\"\xff\xfe\"}", "not valid JSON"},
        {"[]", "expected a JSON object"},
        {"{}", "\"script\" is missing"},
        {R"({"script":"","taskApp":{"url":7}})", "\"url\" has the wrong type"},
        {urlTask("if (").encode(), "SyntaxError"},
        {urlTask(u"1;\0 2"_s).encode(), "SyntaxError"},
        {urlTask(QString(200000, '(')).encode(), "RangeError"},
        {urlTask("(function f() { f() })()").encode(), "RangeError"},
        {urlTask("const o = { toString() { console.log(o) } }; console.log(o)").encode(), "RangeError"},
        {urlTask("console.error('x')").encode(), "TypeError"},
        {urlTask("console.log(Symbol())").encode(), "TypeError"},
        {urlTask("url.searchParams.get.call(url, 'a')").encode(), "TypeError"},
        {urlTask("Object.create(url).href").encode(), "TypeError"},
        {ruleTask("const { getApps } = ctx; getApps()").encode(), "TypeError"},
        {ruleTask("'use strict'; ctx.url = 'a:b'").encode(), "TypeError"},
        {ruleTask("'use strict'; ctx.getApps()[0].name = 'x'").encode(), "TypeError"},
    };
    for (const auto &[input, description] : cases) {
        SCOPED_TRACE(input.left(200).toStdString());
        EXPECT_THAT(failureOf(run({trindlePath()}, input)), Includes(description));
    }
    EXPECT_THAT(failureOf(run({"sh", "-c", "\"$0\" </", trindlePath()})), Includes("directory"));
    EXPECT_THAT(failureOf(run({"sh", "-c", "\"$0\" >/dev/full", trindlePath()}, urlTask("").encode())),
                Includes("space"));
}

TEST(TrindleProcess, CollectsTheConsoleText) {
    const std::pair<QString, QString> cases[] = {
        {"console.log('a'); console.log('b', 'ignored')", "a\nb"},
        {R"(console.log('\u2028\r\n a\n\nb \u0085\v'))", " a\n\nb "},
        {"[1.5, {}, null].forEach((v) => console.log(v)); console.log()", "1.5\n[object Object]\nnull\nundefined"},
        {u"console.log('a\0😀\\udc00b')"_s, u"a\0😀\uFFFDb"_s},
        {"console.log('x'.repeat(300000))", QString(300000, 'x')},
        {"Promise.resolve().then(() => console.log('b')); console.log('a'); console.log('a')", "a\na\nb"},
    };
    for (const auto &[script, text] : cases)
        EXPECT_EQ(perform(urlTask(script)).consoleLog, text);
}

TEST(TrindleProcess, OffersNothingBeyondItsObjects) {
    const QString script = logging("Object.keys(globalThis).filter((name) => name !== 'console'), "
                                   "Object.getOwnPropertyNames(Object.getPrototypeOf(console)), "
                                   "['setTimeout', 'fetch', 'require', 'load', 'print', 'URL'].some((n) => n in this)");
    EXPECT_EQ(perform(urlTask(script)).consoleLog, "['url'] ['log'] false");
    EXPECT_EQ(perform(ruleTask(script)).consoleLog, "['ctx'] ['log'] false");
}
