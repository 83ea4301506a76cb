#include "platform/pasteboard/LinkDetector.h"

#include <QRegularExpression>

#include <map>

namespace {

// A bare host needs "www." or a well-known ending, or every "notes.md" and "setup.py" would be a link.
constexpr char linkPattern[] = R"re(
    (?<![\w@./+-]) (?:
        (?<link> (?: [a-z][a-z0-9+.-]*:// | mailto: ) [^\s<>"]+ )
      | (?<mail> [\w.+-]+ @ [\w-]+ (?:\.[\w-]+)+ )
      | (?: www (?:\.[\w-]+){2,}
          | (?:[\w-]+\.)+ (?: com|org|net|edu|gov|int|info|biz|io|dev|co|me|tv|eu|us|uk|de|fr|es|it|nl|ch|at|se|no|dk
                             |fi|cz|ru|ua|jp|cn|kr|br|ca|au|nz ) (?![\w-]|\.\w)
        ) (?::\d+)? (?:[/?\#][^\s<>"]*)?
    ))re";

// The quotes of every language, either way round: "»…«" is as common as "«…»", and "„…“" closes with "“".
constexpr char16_t quotes[] = u"\"'‘’‚‛“”„‟«»‹›「」『』〝〞〟＂＇";

/// A closing bracket belongs to the link only when the link opened it.
QString withoutTrailingPunctuation(QString link) {
    const auto closesNothing = [&](QChar opening, QChar closing) {
        return link.endsWith(closing) && link.count(closing) > link.count(opening);
    };
    while (!link.isEmpty() &&
           ((QStringView(u".,;:!?…").contains(link.back()) || QStringView(quotes).contains(link.back())) ||
            closesNothing('(', ')') || closesNothing('[', ']') || closesNothing('{', '}')))
        link.chop(1);
    return link;
}

} // namespace

QList<URL> detectLinks(const QString &text, const SchemeTest &isOpenable) {
    static const QRegularExpression pattern(linkPattern, QRegularExpression::CaseInsensitiveOption |
                                                             QRegularExpression::ExtendedPatternSyntaxOption |
                                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression words(R"(\S+)", QRegularExpression::UseUnicodePropertiesOption);
    std::map<qsizetype, URL> links;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        const char *prefix = match.hasCaptured("link") ? "" : match.hasCaptured("mail") ? "mailto:" : "http://";
        if (const auto url = URL::parse(prefix + withoutTrailingPunctuation(match.captured())))
            links.emplace(match.capturedStart(), *url);
    }
    // A word with a scheme of its own, such as "tel:123", unless it holds a link found above.
    for (const QRegularExpressionMatch &match : words.globalMatch(text)) {
        const auto next = links.lower_bound(match.capturedStart());
        if (next != links.end() && next->first < match.capturedEnd())
            continue;
        QStringView word = match.capturedView();
        while (!word.isEmpty() &&
               (QStringView(u"([{<").contains(word.front()) || QStringView(quotes).contains(word.front())))
            word = word.mid(1);
        const QString candidate = withoutTrailingPunctuation(word.toString());
        // "Note:" or "Re:Meeting" reads as a scheme that nothing handles, which would raise an alert for prose.
        const auto url = URL::parse(candidate);
        if (!url || url->scheme().isEmpty() || candidate.size() == url->scheme().size() + 1)
            continue;
        if (QStringView(candidate).sliced(url->scheme().size() + 1).startsWith(u"//") ||
            (isOpenable && isOpenable(url->scheme())))
            links.emplace(match.capturedStart(), *url);
    }
    QList<URL> result;
    for (const auto &[position, url] : links)
        result.append(url);
    return result;
}
