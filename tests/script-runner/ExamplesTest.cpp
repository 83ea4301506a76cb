#include "core/model/ScriptExamples.h"
#include "tests/script-runner/Trindle.h"

#include <QRegularExpression>

TEST(ScriptExamples, RemoveTrackingParametersAndNothingElse) {
    const std::pair<QString, QString> cases[] = {
        {"https://a.test/?UTM_Source=x&q=a%26b+c&fbclid=1&flag&_hsenc=2#top", "https://a.test/?q=a%26b+c&flag#top"},
        {"https://a.test/?gclid=1&gclid=2#top", "https://a.test/#top"},
        {"https://a.test/?", "https://a.test/?"},
        {"https://a.test/utm_x", "https://a.test/utm_x"},
    };
    for (const auto &[link, expected] : cases)
        EXPECT_EQ(cleanedUp(ScriptExamples::webCleanUp().first().script, link), expected);
}

TEST(ScriptExamples, ComposeInWebmail) {
    const QList<ScriptExample> examples = ScriptExamples::mailRewrites();
    const QString mail = "mailto:a%2Bb@c.test?subject=Q%26A&body=one%0Atwo";
    EXPECT_EQ(rewritten(examples[0].script, mail),
              "https://mail.google.com/mail/?view=cm&to=a%2Bb%40c.test&su=Q%26A&body=one%0Atwo");
    EXPECT_EQ(rewritten(examples[1].script, mail),
              "https://outlook.live.com/mail/0/deeplink/compose?to=a%2Bb%40c.test&subject=Q%26A&body=one%0Atwo");
    EXPECT_EQ(rewritten(examples[0].script, "tel:1"), "tel:1");
}

// The paragraph before an example says what it does: "`link` becomes `link`" or "offers only `name` for `link`".
TEST(ScriptExamples, TheHelpPageTellsTheTruth) {
    const QString page = readFile(sourcePath("docs/scripts.md"));
    const QRegularExpression example(R"(`([^`\n]+)`\s(becomes|for)\s`([^`\n]+)`:\n\n```js\n([^`]+)```)");
    int checked = 0;
    for (const QRegularExpressionMatch &match : example.globalMatch(page)) {
        const QString first = match.captured(1), second = match.captured(3), script = match.captured(4);
        if (match.captured(2) == "becomes") {
            EXPECT_EQ((script.contains("ctx.") ? cleanedUp : rewritten)(script, first), second);
        } else {
            const TrindleTaskResult result = perform(ruleTask(script, {second}));
            for (const TrindleTaskRuleApp &app : result.taskRule->apps)
                EXPECT_EQ(app.visible, app.name == first);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(checked, page.count("```js"));
}
