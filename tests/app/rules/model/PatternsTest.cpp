/*
 * Runs patternProblem() and makeExamples() over tables with one row per pattern and syntax. The
 * first test looks for a fragment of the problem text, and the second compares the match verdicts
 * of the generated examples, then the wording of a few of them. Examples can contain random words,
 * so their text is compared by shape.
 */
#include "app/rules/model/PatternExamples.h"
#include "app/rules/model/PatternValidation.h"
#include "tests/support/Testing.h"

#include <QRegularExpression>

using enum PatternSyntax;

// The verdicts keep the order of the examples, so a character's index is the example's position:
// yes, yes, no gives "++-".
static QString verdictsOf(const QList<PatternExample> &examples) {
    QString verdicts;
    for (const PatternExample &example : examples)
        verdicts += example.matches ? '+' : '-';
    return verdicts;
}

TEST(PatternValidation, TellsTheFirstProblem) {
    const std::tuple<PatternSyntax, QString, QString> cases[] = {
        {web, "", ""},
        {web, "*.example.com/**", ""},
        {web, "HTTP://a b", "should not start with a scheme"},
        {phone, "+1 800", "spaces"},
        {otherScheme, ".a***", "3 wildcards"},
        {none, ".a b", "start with a dot"},
        {web, "example.", "end with a dot"},
        {mail, "*@example.com", ""},
        {mail, "example.com", ""},
        {mail, "@example.com", "must have a domain"},
        {mail, "@", "exactly one"},
        {mail, "a@b@example.com", "exactly one"},
        {web, "a@b@example.com", ""},
        {file, "/My Files/*", ""},
        {file, "/a//b", "double slashes"},
        {file, "~/a//b", ""},
    };
    for (const auto &[syntax, pattern, expected] : cases) {
        const QString problem = patternProblem(pattern, syntax);
        // A string always contains the empty one, so contains("") would accept any message; a row
        // without a problem has to ask for an empty result.
        EXPECT_TRUE(expected.isEmpty() ? problem.isEmpty() : problem.contains(expected))
            << qPrintable(pattern + ": " + problem);
    }
}

TEST(PatternExamples, VariesEachPartAndAsksTheMatcher) {
    const struct {
        PatternSyntax syntax;
        QString pattern;
        QString verdicts;
        /// Some of the examples by position; "~" is a random word.
        std::map<int, QString> samples;
    } cases[] = {
        {web,
         "*.example.com/path/*",
         "--++++----++++++++",
         {{0, "https://~.example.com:8080/path/~"},
          {2, "https://~.example.com/path/"},
          {11, "https://~.example.com/path/~?~=~"},
          {14, "https://example.com/path/~"}}},
        {web, "example.com", "--++++++++++-+", {{12, "https://~.example.com"}, {13, "https://example.com#~"}}},
        {web, "example.com:*", "++++++++++++-+", {}},
        {web, "example.com:8080", "+--++++++++++-+", {{1, "https://example.com:8081"}}},
        {web, "a.test?q=*#top", "--++++--+++++---", {{8, "https://a.test?q=~&~=~#top"}}},
        {web, "a.test/a/*/b", "--+-+-----++++++-+", {{3, "https://a.test/a/~/~/b"}}},
        {web, "a.test/a/**/b", "--++++----++++++-+", {{4, "https://a.test/a/~/~/b"}}},
        {web, "a.test:x", "", {}},
        {mail, "example.com", "+++-", {{2, "mailto:support@example.com?subject=help"}}},
        {mail, "*@example.com", "++--", {{0, "mailto:user@example.com"}}},
        {mail, "user@*.com", "+---", {{1, "mailto:other@~.com"}}},
        {phone, "+1800*", "++-", {{1, "tel:+1800555"}}},
        {phone, "555*", "++--", {}},
        {file, "/home/me/C# notes/*.pdf", "-----++--+--", {{5, "/home/me/C# notes/~.pdf"}}},
        {file, "/a/**/", "-+++++++++", {{3, "/a/~~/~.pdf"}, {4, "/a/~~/~/~.pdf"}}},
        {file, "/", "------", {}},
        {file, "**/*.txt", "+++--+++", {{0, "/~.txt"}}},
        {otherScheme, "example.com", "", {}},
    };
    for (const auto &[syntax, pattern, verdicts, samples] : cases) {
        SCOPED_TRACE(qPrintable(pattern));
        QList<PatternExample> examples = makeExamples(pattern, syntax);
        // A random word can happen to be "www" or "pdf".
        if (verdictsOf(examples) != verdicts)
            examples = makeExamples(pattern, syntax);
        // Stops the test on a mismatch, because the positions below are only known to exist once
        // the list has the expected length.
        ASSERT_EQ(verdictsOf(examples), verdicts);
        for (const auto &[position, sample] : samples) {
            // escape() turns "~" into "\~", so that is the text to replace. "/~.txt" then accepts
            // "/abc.txt" but not "/ab.txt", and "~~" asks for six letters.
            const QRegularExpression shape('^' + QRegularExpression::escape(sample).replace("\\~", "[a-z]{3}") + '$');
            EXPECT_THAT(examples[position].text(), Includes(shape));
        }
    }
}
