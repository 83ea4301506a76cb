#include "platform/pasteboard/LinkDetector.h"

#include <QRegularExpression>

#include <map>
#include <string_view>

namespace {

// A bare host needs "www." or a well-known ending, or every "notes.md" and "setup.py" would be a link. Scripts that
// are written without blanks between words end a name, as they cannot belong to it; WORD is a letter of any other.
// A scheme starts where its letters start, whatever stands before them.
constexpr char linkPattern[] = R"re(
    (?<link> (?<![a-z0-9_@./+-]) (?: [a-z][a-z0-9+.-]*:// | mailto: ) [^\s<>"]+ )
  | (?<!WORD)(?<![@./+-]) (?:
        (?<mail> (?:WORD|[.+-])+ @ (?:WORD|-)+ (?:\.(?:WORD|-)+)+ )
      | (?: www (?:\.(?:WORD|-)+){2,}
          | (?:(?:WORD|-)+\.)+ (?: com|org|net|edu|gov|int|info|biz|io|dev|co|me|tv|eu|us|uk|de|fr|es|it|nl|ch|at|se
                                   |no|dk|fi|cz|ru|ua|jp|cn|kr|br|ca|au|nz ) (?!WORD|-|\.WORD)
        ) (?::\d+)? (?:[/?\#][^\s<>"]*)?
    ))re";

// The letters and marks of the scripts written without blanks between words, as a character class body.
constexpr char blankless[] = R"(\p{Han}\p{Hiragana}\p{Katakana}\p{Hangul}\p{Bopomofo}\p{Thai}\p{Lao}\p{Khmer})"
                             R"(\p{Myanmar}\x{3000}-\x{303F}\x{30FB}\x{30FC}\x{FF00}-\x{FFEF})";

// The quotes of every language, either way round: "»…«" is as common as "«…»", and "„…“" closes with "“".
constexpr char16_t quotes[] = u"\"'‘’‚‛“”„‟«»‹›「」『』〝〞〟＂＇";

bool isWrittenWithoutBlanks(char32_t character) {
    switch (QChar::script(character)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return true;
    default:
        return (character >= 0x3000 && character <= 0x303F) || character == 0x30FB || character == 0x30FC ||
               (character >= 0xFF00 && character <= 0xFFEF);
    }
}

/// The marks that end a sentence or a quote in scripts other than Latin; no link holds one.
bool isSentenceMark(char32_t character) {
    if (std::u32string_view(U"\u060C\u061B\u061F\u06D4\u0964\u0965").find(character) != std::u32string_view::npos)
        return true;
    const auto category = QChar::category(character);
    const bool isPunctuation = category >= QChar::Punctuation_Connector && category <= QChar::Punctuation_Other &&
                               category != QChar::Punctuation_Open;
    return isPunctuation && isWrittenWithoutBlanks(character) && QChar::script(character) == QChar::Script_Common;
}

bool closesWhatItOpened(const std::u32string &text, size_t end, char32_t closing) {
    const char32_t opening = QChar::mirroredChar(closing);
    if (opening == closing || QChar::category(closing) != QChar::Punctuation_Close)
        return false;
    const std::u32string_view before = std::u32string_view(text).substr(0, end);
    return std::ranges::count(before, opening) > std::ranges::count(before, closing);
}

/// Where a reader sees the link end: at a sentence mark of another script, or where such a script follows a letter
/// of the link, as in "詳細はhttps://a.test/xを参照". After "/" or "=" it may start a part of the link.
QString cutWhereTheScriptChanges(const QString &link) {
    if (std::ranges::all_of(link, [](QChar c) { return c.unicode() < 0x80; }))
        return link;
    const std::u32string text = link.toStdU32String();
    for (size_t index = 1; index < text.size(); ++index) {
        const char32_t character = text[index], previous = text[index - 1];
        const bool followsLetter =
            (previous < 0x80 && std::u32string_view(U"/?#&=.").find(previous) == std::u32string_view::npos) ||
            QChar::category(previous) == QChar::Punctuation_Close;
        if ((isSentenceMark(character) && !closesWhatItOpened(text, index, character)) ||
            (followsLetter && isWrittenWithoutBlanks(character)))
            return QString::fromStdU32String(text.substr(0, index));
    }
    return link;
}

/// A closing bracket belongs to the link only when the link opened it.
QString withoutTrailingPunctuation(QString link) {
    const auto closesNothing = [&] {
        const QChar closing = link.back();
        return closing.category() == QChar::Punctuation_Close &&
               link.count(closing) > link.count(closing.mirroredChar());
    };
    while (!link.isEmpty() && (QStringView(u".,;:!?…").contains(link.back()) ||
                               QStringView(quotes).contains(link.back()) || closesNothing()))
        link.chop(1);
    return link;
}

} // namespace

QList<URL> detectLinks(const QString &text, const SchemeTest &isOpenable) {
    static const QRegularExpression pattern(QString(linkPattern).replace("WORD", QString(R"([^\W%1])").arg(blankless)),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::ExtendedPatternSyntaxOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    // Prose of a script without blanks is no part of a word either: "电话tel:123".
    static const QRegularExpression words(QString(R"([^\s%1]+)").arg(blankless),
                                          QRegularExpression::UseUnicodePropertiesOption);
    std::map<qsizetype, URL> links;
    // A link that ends where the script changes leaves the rest of the run to the next.
    for (QRegularExpressionMatch match = pattern.match(text); match.hasMatch();) {
        const char *prefix = match.hasCaptured("link") ? "" : match.hasCaptured("mail") ? "mailto:" : "http://";
        const QString link = cutWhereTheScriptChanges(match.captured());
        if (const auto url = URL::parse(prefix + withoutTrailingPunctuation(link)))
            links.emplace(match.capturedStart(), *url);
        match = pattern.match(text, match.capturedStart() + std::max(link.size(), qsizetype(1)));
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
