#include "platform/pasteboard/LinkDetector.h"

#include <QRegularExpression>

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

/// A closing bracket belongs to the link only when the link opened it.
QString withoutTrailingPunctuation(QString link) {
    const auto closesNothing = [&](QChar opening, QChar closing) {
        return link.endsWith(closing) && link.count(closing) > link.count(opening);
    };
    while (!link.isEmpty() && (QStringView(u".,;:!?'’”»…").contains(link.back()) || closesNothing('(', ')') ||
                               closesNothing('[', ']') || closesNothing('{', '}')))
        link.chop(1);
    return link;
}

} // namespace

QList<URL> detectLinks(const QString &text) {
    static const QRegularExpression pattern(linkPattern, QRegularExpression::CaseInsensitiveOption |
                                                             QRegularExpression::ExtendedPatternSyntaxOption |
                                                             QRegularExpression::UseUnicodePropertiesOption);
    QList<URL> links;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        const char *prefix = match.hasCaptured("link") ? "" : match.hasCaptured("mail") ? "mailto:" : "http://";
        if (const auto url = URL::parse(prefix + withoutTrailingPunctuation(match.captured())))
            links.append(*url);
    }
    return links;
}
