/*
 * Puts mutated links and patterns through the code that parses, matches and launches them, and
 * compares results that must agree. Links are parsed a second time from their own text; patterns
 * are checked against the examples made for them. Both tests draw on the same list of delimiters,
 * so mutations often move the borders between the parts of a link.
 */
#include "app/routing/Patterns.h"
#include "app/rules/model/PatternExamples.h"
#include "app/rules/model/PatternValidation.h"
#include "platform/launch/ExecLine.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/support/Testing.h"

namespace {

const QByteArrayList links{"https://me:pw@www.example.com:8443/a/%7eb/c?q=1&r#top",
                           "mailto:a@b.example?subject=Hi",
                           "tel:+1-800",
                           "file:///home/me/a%20b.txt",
                           "ssh://[::1]:22/",
                           "https://bücher.de/ü",
                           "http:\\\\0x7f.1\\a\t?b\\",
                           "http://[0:0::FFFF:1.2.3.4]:080/",
                           "irc://ｅｘ。a\u200B/",
                           "https://FAẞ.≠.de:0443/"};
const QByteArrayList delimiters{"*", "**", "/**/", ":*", "?",         "#",      "%",     "%u", "%00",
                                "@", "[",  "]",    "//", ".",         "xn--",   "\\",    "。", "\t",
                                " ", "0x", ":0",   "::", "%EF%BC%8E", "\u00AD", "\u0627"};

} // namespace

TEST(Fuzz, Links) {
    const ExecLine viewer = ExecLine::parse("viewer %u");
    const auto parseTwice = [&](const QByteArray &text) {
        // Text that is no link at all is a proper answer and not a find.
        const auto link = URL::parse(text);
        if (!link)
            return;
        // Whatever was repaired once stays as it is from then on, all the way to the application.
        EXPECT_EQ(URL::parse(link->absoluteString()), link);
        // Argument 0 is the program "viewer", so the link that replaces %u is argument 1.
        EXPECT_EQ(viewer.arguments({.urls = {*link}}).value(1), link->absoluteString());
        // The results of these calls are not looked at; they only have to get by without a crash
        // or an exception.
        link->userFriendlyRepresentation();
        link->components().host();
        link->host();
        link->components().queryItems();
    };
    fuzz({.seeds = links, .words = delimiters, .run = parseTwice, .runs = 10'000});
}

TEST(Fuzz, Patterns) {
    const auto matchAndPreview = [](const QByteArray &text) {
        const QString pattern = normalizedDomainPattern(text);
        // Nothing is expected of the answers here, since a mutated pattern may match or not. The
        // examples below bring their own answers.
        for (const QByteArray &link : links)
            matches(url(link), pattern);
        for (const PatternSyntax syntax :
             {PatternSyntax::web, PatternSyntax::mail, PatternSyntax::phone, PatternSyntax::file}) {
            // A pattern may be fine for one syntax and faulty for another. Examples are made only
            // where no problem is reported.
            if (!patternProblem(pattern, syntax).isEmpty())
                continue;
            // Here two parts check each other: what makeExamples() claims of a link must be what
            // matches() finds.
            for (const PatternExample &example : makeExamples(pattern, syntax))
                EXPECT_EQ(matches(url(example.url.absoluteString()), pattern), example.matches);
        }
    };
    fuzz({.seeds = {"*.example.com:*/a/**/c?q=*#t*", "*@*.example", "+1?800*", "/home/**/*.txt"},
          .words = delimiters,
          .run = matchAndPreview});
}
